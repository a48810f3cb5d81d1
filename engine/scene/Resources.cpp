/*
 * Turns resource paths into shared assets: a path is normalised, looked up in a cache and, on a
 * miss, read from the content folder as JSON or text and then cached. Asset references inside JSON
 * come back through LoadAssetField into LoadAsset, so loading can recurse, and a stack of paths in
 * progress exposes cycles. All of it shares one static state. Reset picks the folder and has to
 * run before files are loaded or LoadProjectSettings applies the layer names, ignored collisions
 * and first scene.
 */
#include "engine/scene/Resources.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentLoader.h"
#include "engine/scene/Layers.h"
#include "engine/scene/LoadContext.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

struct ResourceState {
    std::filesystem::path folder;
    // Keyed by normalised path without extension. The shared pointers keep loaded assets alive
    // until Reset or until Add replaces them.
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache;
    std::vector<std::string> loading; // paths being loaded, to report cycles
    std::string firstScene;
};

ResourceState& State() {
    static ResourceState s;
    return s;
}

std::string NormalisePath(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p;
}

// Rejects an empty path and one with a segment that is exactly "..": "a/../b" fails at its second
// segment, while "a..b" passes. Only '/' separates segments, so the path must be normalised first.
bool SafePath(const std::string& p) {
    if (p.empty()) return false;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        if (p.compare(start, end - start, "..") == 0) return false;
        // After the last segment this is size + 1, which ends the loop: for "ab", end is 2 and
        // start becomes 3.
        start = end + 1;
    }
    return true;
}

std::string LastPart(const std::string& p) {
    const std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Reads one file without touching the cache or the loading stack, which LoadAsset manages around
// it. JSON without an "asset" key is loaded as a Template.
std::shared_ptr<Asset> LoadFile(const std::string& path, const std::filesystem::path& file) {
    const std::string shown = file.string(); // the real path, whatever the content folder is
    std::shared_ptr<Asset> asset;
    if (file.extension() == ".json") {
        nlohmann::json json = ContentLoader::ReadJsonFile(file, shown);
        LoadContext ctx(shown);
        const TypeInfo* type = &Template::StaticType();
        if (json.is_object() && json.contains("asset")) {
            auto f = ctx.Field("asset");
            if (!json["asset"].is_string()) ctx.Fail("must be an asset type name");
            // Find answers null for an unknown name. The check below also turns away abstract
            // types, for which Create would return null, and types outside Asset, for which the
            // static_cast would be invalid.
            type = TypeRegistry::Find(json["asset"].get<std::string>());
            if (!type || !type->IsA(Asset::StaticType()) || type->IsAbstract())
                ctx.Fail("unknown asset type '" + json["asset"].get<std::string>() + "'");
        }
        std::unique_ptr<EngineObject> made = type->Create();
        // Ownership moves from the EngineObject pointer to the shared Asset pointer.
        asset.reset(static_cast<Asset*>(made.release()));
        asset->SetName(LastPart(path));
        asset->LoadFromJson(json, ctx);
    } else {
        // Binary mode keeps the bytes as they are, with no line-ending translation on Windows.
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ContentError(shown + ": cannot be read");
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto text = std::make_shared<TextAsset>();
        text->SetName(LastPart(path));
        text->text = buffer.str();
        asset = text;
    }
    return asset;
}

} // namespace

// Answers an empty path when nothing matches. If both files exist, ".json" wins because it is
// tried first.
std::filesystem::path Resources::FileOf(std::string_view rawPath) {
    const std::string path = NormalisePath(rawPath);
    if (!SafePath(path)) return {};
    const std::filesystem::path base = State().folder / path;
    for (const char* ext : {".json", ".txt"}) {
        std::filesystem::path f = base;
        // Appends instead of replacing an extension, so "data/v1.2" becomes "data/v1.2.json" and
        // keeps its ".2".
        f += ext;
        if (std::filesystem::is_regular_file(f)) return f;
    }
    return {};
}

bool Resources::Exists(std::string_view path) {
    const std::string p = NormalisePath(path);
    // The cache is asked first because assets put in by Add may have no file.
    return State().cache.count(p) || !FileOf(p).empty();
}

// A missing file or a wrong type gives a warning and null, whereas a cycle or a failed load
// throws.
std::shared_ptr<Asset> Resources::LoadAsset(std::string_view rawPath, const TypeInfo& type) {
    ResourceState& s = State();
    const std::string path = NormalisePath(rawPath);
    std::shared_ptr<Asset> asset;
    if (auto it = s.cache.find(path); it != s.cache.end()) {
        asset = it->second;
    } else {
        const std::filesystem::path file = FileOf(path);
        if (file.empty()) {
            Log::Warning("Resources: nothing at '" + path + "'");
            return nullptr;
        }
        // An asset enters the cache only once it is fully loaded, so a path still on the stack
        // means a cycle. If a refers to b and b to a, the stack is [a, b] when a is asked for
        // again.
        if (std::find(s.loading.begin(), s.loading.end(), path) != s.loading.end())
            throw ContentError(file.string() + ": refers to itself through its references");
        s.loading.push_back(path);
        try {
            asset = LoadFile(path, file);
        } catch (...) {
            // Without this pop, a later attempt at the same path would be reported as a cycle
            // instead of its real error.
            s.loading.pop_back();
            throw;
        }
        s.loading.pop_back();
        asset->path_ = path;
        s.cache.emplace(path, asset);
    }
    // Checked after caching, so an asset asked for under the wrong type stays cached, and a later
    // request with the right type finds it without reading the file again.
    if (!asset->GetType().IsA(type)) {
        Log::Warning("Resources: '" + path + "' is a " + asset->GetType().Name() + ", not a " + type.Name());
        return nullptr;
    }
    return asset;
}

// Collects paths from disk and cache first, then loads them, because LoadAsset adds to the cache.
// A file that fails to load throws out of the whole call.
std::vector<std::shared_ptr<Asset>> Resources::LoadAllAssets(std::string_view rawFolder,
                                                             const TypeInfo& type) {
    std::vector<std::shared_ptr<Asset>> out;
    const std::string folder = NormalisePath(rawFolder);
    // An empty folder means the whole content folder, so it has to bypass SafePath, which rejects
    // empty paths.
    if (!folder.empty() && !SafePath(folder)) return out;
    const std::filesystem::path dir = State().folder / folder;
    std::vector<std::string> paths;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
        for (auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            const auto ext = entry.path().extension();
            if (ext != ".json" && ext != ".txt") continue;
            // Made relative, stripped of its extension and written with forward slashes, the path
            // has the same form as the cache keys: "ui/a.json" under the content folder becomes
            // "ui/a".
            std::filesystem::path rel = std::filesystem::relative(entry.path(), State().folder);
            rel.replace_extension();
            paths.push_back(rel.generic_string());
        }
    }
    // Assets added in code under the folder count too.
    for (auto& entry : State().cache) {
        const std::string& p = entry.first;
        // The added slash makes this a match on whole folder names, so "ui" takes "ui/a" but not
        // "uikit/a". Paths already found on disk are skipped.
        if ((folder.empty() || p.rfind(folder + "/", 0) == 0) &&
            std::find(paths.begin(), paths.end(), p) == paths.end())
            paths.push_back(p);
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    for (const std::string& p : paths) {
        std::shared_ptr<Asset> a;
        if (auto it = State().cache.find(p); it != State().cache.end())
            a = it->second;
        else
            a = LoadAsset(p, Asset::StaticType());
        // Loading as plain Asset and filtering here passes over other types quietly, where
        // LoadAsset would log a warning for each.
        if (a && a->GetType().IsA(type)) out.push_back(a);
    }
    return out;
}

// The asset must not be null. It replaces a cached asset at the same path and takes precedence
// over a file there, since LoadAsset looks in the cache first; a name it already has is kept.
void Resources::Add(std::string path, std::shared_ptr<Asset> asset) {
    path = NormalisePath(path);
    asset->path_ = path;
    if (asset->Name().empty()) asset->SetName(LastPart(path));
    State().cache[path] = std::move(asset);
}

const std::filesystem::path& Resources::ContentFolder() {
    return State().folder;
}

// Assets still held elsewhere survive the clearing. The first scene and the layer settings stay
// until LoadProjectSettings runs.
void Resources::Reset(std::filesystem::path contentFolder) {
    State().cache.clear();
    State().loading.clear();
    State().folder = std::move(contentFolder);
}

namespace detail {

// Null or an empty string means no asset and is accepted. A path that finds nothing of the right
// type is a content error here, not just the warning LoadAsset gives.
std::shared_ptr<Asset> LoadAssetField(const nlohmann::json& value, LoadContext& ctx, const TypeInfo& type) {
    if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) return nullptr;
    if (!value.is_string()) FailType(ctx, value, "a resource path");
    const std::string& path = value.get_ref<const std::string&>();
    std::shared_ptr<Asset> asset = Resources::LoadAsset(path, type);
    if (!asset) ctx.Fail("no " + type.Name() + " at resource path '" + path + "'");
    return asset;
}

// The counterpart of LoadAssetField: no asset is saved as null, which loads back as no asset.
nlohmann::json AssetPath(const Asset* asset) {
    return asset ? nlohmann::json(asset->Path()) : nlohmann::json(nullptr);
}

} // namespace detail

const std::string& Resources::FirstScene() {
    return State().firstScene;
}

void Resources::LoadProjectSettings() {
    // Resetting before looking for the file means a project without settings gets the defaults,
    // not values left from an earlier one.
    Layers::ResetNames();
    Layers::ResetCollisions();
    State().firstScene.clear();
    const std::filesystem::path file = State().folder / "ProjectSettings.json";
    if (!std::filesystem::is_regular_file(file)) return;
    nlohmann::json json = ContentLoader::ReadJsonFile(file, file.string());
    LoadContext ctx(file.string());
    if (auto it = json.find("layers"); it != json.end()) {
        auto f = ctx.Field("layers");
        if (!it->is_object()) ctx.Fail("must map layer numbers to names");
        for (auto l = it->begin(); l != it->end(); ++l) {
            // Stays -1 when stoi throws, so a key such as "x" ends in the same failure as a number
            // out of range.
            int layer = -1;
            try {
                layer = std::stoi(l.key());
            } catch (...) {
            }
            if (layer < 0 || layer >= Layers::kCount || !l->is_string())
                ctx.Fail("bad layer entry '" + l.key() + "'");
            Layers::SetName(layer, l->get<std::string>());
        }
    }
    // After the names: the pairs name layers.
    if (auto it = json.find("ignoredLayerCollisions"); it != json.end()) {
        auto f = ctx.Field("ignoredLayerCollisions");
        if (!it->is_array()) ctx.Fail("must list pairs of layer names");
        for (const auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                ctx.Fail("each entry must be a pair of layer names");
            int layers[2];
            for (int i = 0; i < 2; ++i) {
                layers[i] = Layers::NameToLayer(pair[i].get<std::string>());
                if (layers[i] < 0) ctx.Fail("unknown layer '" + pair[i].get<std::string>() + "'");
            }
            Layers::SetCollisionIgnored(layers[0], layers[1], true);
        }
    }
    if (auto it = json.find("firstScene"); it != json.end()) {
        auto f = ctx.Field("firstScene");
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) ctx.Fail("must be a scene name");
        State().firstScene = it->get<std::string>();
    }
}

} // namespace engine
