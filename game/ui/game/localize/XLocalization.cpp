/*
 * A language file is parsed into an ordered table, and a separate index maps each key to its
 * position there; lookups go through the index, so both must change together. Changing the
 * language reloads the table and then calls back into the objects that have asked for keys. The
 * loaded flag gates lookups and keeps a loaded table from being read again.
 */
#include "game/ui/game/localize/XLocalization.h"

#include "engine/core/Log.h"
#include "engine/core/RunValues.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/game/localize/XLocalize.h"

#include <algorithm>

// These definitions give no starting values; ResetRunValues assigns them.
std::string XLocalization::filePath;
std::vector<std::pair<std::string, std::string>> XLocalization::dictionary;
bool XLocalization::localizationLoaded;
std::string XLocalization::currentLanguage;
std::vector<engine::Ref<engine::SceneObject>> XLocalization::localizeObjects;

ENGINE_RUN_VALUES(XLocalization::ResetRunValues)

void XLocalization::ResetRunValues() {
    filePath = "Localization/";
    dictionary.clear();
    Index().clear();
    localizationLoaded = false;
    currentLanguage = "Example";
    localizeObjects.clear();
}

// The index is a function-local static, so it is built on first use, whatever order the other
// statics are initialised in.
std::unordered_map<std::string, std::size_t>& XLocalization::Index() {
    static std::unordered_map<std::string, std::size_t> index;
    return index;
}

namespace {

// The parts are views into the text, which must outlive them. The separator must not be empty, or
// the search would never advance.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    // The remainder is added even when empty, so there is at least one part and reading parts[0]
    // is valid.
    parts.push_back(text.substr(start));
    return parts;
}

std::string UnescapeLineBreaks(std::string value) {
    // The two characters shrink to one, so stepping by one resumes just after the new line break.
    for (std::size_t at = 0; (at = value.find("\\n", at)) != std::string::npos; ++at) value.replace(at, 2, "\n");
    return value;
}

} // namespace

std::vector<std::pair<std::string, std::string>> XLocalization::Parse(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> table;
    std::unordered_map<std::string, std::size_t> seen;
    for (std::string_view line : SplitAt(text, "\n")) {
        const auto parts = SplitAt(line, " = ");
        if (parts.size() < 2) continue;
        std::string key(parts[0]);
        std::string value(parts[1]);
        // For "A = B = C = A" the value starts as "B", grows to "B = C", and the last part is
        // dropped because it equals the key.
        for (std::size_t i = 2; i < parts.size(); ++i)
            if (parts[i] != key && parts[i] != value) value += " = " + std::string(parts[i]);
        if (seen.count(key)) {
            engine::Log::Warning("[Localization] Identical keys (" + key + ") found while loading localization");
            continue;
        }
        seen.emplace(key, table.size());
        // The line breaks are converted only now, so the comparisons above see the text as written
        // in the file. The key is moved last, after the seen map has taken its copy.
        table.emplace_back(std::move(key), UnescapeLineBreaks(std::move(value)));
    }
    return table;
}

void XLocalization::language(std::string value) {
    currentLanguage = std::move(value);
    // The flag must be cleared first, or the load would return at once and keep the old language's
    // table.
    localizationLoaded = false;
    Load();
    // Loops over a copy because LoadKey calls Get with its object, which can erase from and append
    // to the registered list.
    const auto objects = localizeObjects;
    for (const auto& ref : objects)
        if (engine::SceneObject* o = ref.Get())
            if (XLocalize* localize = o->GetComponent<XLocalize>()) localize->LoadKey();
}

void XLocalization::LoadLocalization() {
    if (localizationLoaded) return;
    dictionary.clear();
    Index().clear();
    const std::string path = filePath + currentLanguage;
    std::shared_ptr<engine::TextAsset> file =
        engine::Resources::Exists(path) ? engine::Resources::Load<engine::TextAsset>(path) : nullptr;
    // With no file the table stays empty and the flag false, so lookups echo their keys and the
    // next load call tries again.
    if (!file) {
        engine::Log::Warning("[Localization] Localization not found: " + path);
        return;
    }
    dictionary = Parse(file->text);
    for (std::size_t i = 0; i < dictionary.size(); ++i) Index().emplace(dictionary[i].first, i);
    localizationLoaded = true;
}

std::string XLocalization::Get(std::string_view key) {
    if (!localizationLoaded) {
        engine::Log::Warning("[Localization] Localization hasn't been loaded yet.");
        return std::string(key);
    }
    const auto found = Index().find(std::string(key));
    if (found == Index().end()) {
        engine::Log::Warning("[Localization] Could not find the key " + std::string(key));
        return std::string(key);
    }
    return dictionary[found->second].second;
}

std::string XLocalization::Get(engine::SceneObject& object, std::string_view key) {
    // Dead references are dropped before the search, so the list does not keep growing as objects
    // come and go.
    std::erase_if(localizeObjects, [](const auto& ref) { return !ref; });
    if (std::none_of(localizeObjects.begin(), localizeObjects.end(), [&](const auto& ref) { return ref == &object; }))
        localizeObjects.emplace_back(object);
    return Get(key);
}

void XLocalization::Set(std::string_view key, std::string value) {
    // Loads first, because a load that came later would clear the table and lose the new value.
    LoadLocalization();
    const auto found = Index().find(std::string(key));
    if (found != Index().end()) {
        dictionary[found->second].second = std::move(value);
        return;
    }
    // The size is read before the append, so it is the new entry's position.
    Index().emplace(std::string(key), dictionary.size());
    dictionary.emplace_back(std::string(key), std::move(value));
}
