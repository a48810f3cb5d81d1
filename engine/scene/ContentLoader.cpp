/*
 * Turns JSON nodes into hierarchies of scene objects and copies finished ones. BuildTemplate and
 * BuildScene both go through BuildNode, which creates or clones an object, applies its keys and
 * components, then its overrides, then calls itself for the children. References are resolved only
 * once the whole template or scene is built, since a path may name an object that comes later.
 * Code after ctx.Fail relies on it not returning, and the cleanup here relies on failures arriving
 * as exceptions.
 */
#include "engine/scene/ContentLoader.h"

#include "engine/core/Error.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Layers.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

// Reads the bytes untranslated and parses them in one go. An unreadable file and a syntax error
// both surface as ContentError carrying shownName.
nlohmann::json ContentLoader::ReadJsonFile(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(shownName + ": not valid JSON: " + e.what());
    }
}

namespace {

// "template" and "overrides" pass only for an instance, so a plain node with overrides is refused
// instead of having them ignored.
bool IsAllowedKey(std::string_view key, bool instance) {
    static constexpr std::string_view common[] = {"name",     "tag",   "layer",      "active",   "position",
                                                  "rotation", "scale", "components", "children", "comment"};
    for (std::string_view k : common)
        if (k == key) return true;
    return instance && (key == "template" || key == "overrides");
}

// Takes a name or an index below Layers::kCount. A number written as 3.0 is floating point to the
// JSON library, so it counts as neither and fails.
int ParseLayer(const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_number_integer()) {
        const int layer = value.get<int>();
        if (layer < 0 || layer >= Layers::kCount) ctx.Fail("layer must be 0..31");
        return layer;
    }
    if (!value.is_string()) ctx.Fail("layer must be a layer name or number");
    const int layer = Layers::NameToLayer(value.get<std::string>());
    if (layer < 0) ctx.Fail("unknown layer '" + value.get<std::string>() + "'");
    return layer;
}

// Abstract types pass, because an instance's entry may name a base type to reach an existing
// component; LoadComponents refuses them only when it has to create one. A type that is not a
// component, such as Sprite, gets the same message as an unknown name.
const TypeInfo& ComponentType(const nlohmann::json& entry, LoadContext& ctx) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        ctx.Fail("a component entry needs \"type\"");
    const std::string name = entry["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type || !type->IsA(Component::StaticType())) ctx.Fail("unknown component type '" + name + "'");
    return *type;
}

} // namespace

// Only the keys present change the object, so an instance keeps its template's other values. Every
// key is checked before the first is applied, so a misspelt one such as "postion" fails with the
// object untouched.
void ContentLoader::ApplyObjectKeys(SceneObject& object, const nlohmann::json& node, LoadContext& ctx,
                                    bool instance) {
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsAllowedKey(it.key(), instance)) {
            // Held in a local so that the key's scope still stands when Fail is called.
            auto f = ctx.Field(it.key());
            ctx.Fail("unknown key");
        }
    if (auto it = node.find("name"); it != node.end()) {
        auto f = ctx.Field("name");
        std::string name;
        FieldTraits<std::string>::Load(name, *it, ctx);
        object.SetName(name);
    }
    if (auto it = node.find("tag"); it != node.end()) {
        auto f = ctx.Field("tag");
        std::string tag;
        FieldTraits<std::string>::Load(tag, *it, ctx);
        object.SetTag(tag);
    }
    if (auto it = node.find("layer"); it != node.end()) {
        auto f = ctx.Field("layer");
        object.SetLayer(ParseLayer(*it, ctx));
    }
    if (auto it = node.find("active"); it != node.end()) {
        auto f = ctx.Field("active");
        bool active = true;
        FieldTraits<bool>::Load(active, *it, ctx);
        object.activeSelf_ = active;
    }
    if (auto it = node.find("position"); it != node.end()) {
        auto f = ctx.Field("position");
        Vector3 p;
        FieldTraits<Vector3>::Load(p, *it, ctx);
        object.SetLocalPosition(p);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        auto f = ctx.Field("rotation");
        Quaternion q;
        FieldTraits<Quaternion>::Load(q, *it, ctx);
        object.SetLocalRotation(q);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        auto f = ctx.Field("scale");
        Vector3 s;
        FieldTraits<Vector3>::Load(s, *it, ctx);
        object.SetLocalScale(s);
    }
    if (auto it = node.find("components"); it != node.end()) LoadComponents(object, *it, ctx, instance);
}

void ContentLoader::LoadComponents(SceneObject& object, const nlohmann::json& list, LoadContext& ctx,
                                   bool instance) {
    if (!list.is_array()) {
        auto f = ctx.Field("components");
        ctx.Fail("components must be an array");
    }
    // Counts the entries so far by the type they name, which tells which existing component the
    // next one means.
    std::map<const TypeInfo*, int> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        auto f = ctx.Field("components[" + std::to_string(i) + "]");
        const TypeInfo& type = ComponentType(entry, ctx);
        auto typeScope = ctx.Field(type.Name());
        Component* target = nullptr;
        if (instance) {
            // The second entry of a type gets wanted = 1: the first match lowers it to 0 and the
            // second match is taken. If the object has just one match, the loop ends without a
            // target and a component is added.
            int wanted = seen[&type]++;
            for (const auto& c : object.Components()) {
                if (c->GetType().IsA(type) && wanted-- == 0) {
                    target = c.get();
                    break;
                }
            }
        }
        if (!target) {
            if (type.IsAbstract()) ctx.Fail("component type cannot be created");
            target = object.AddComponent(type);
        }
        if (auto e = entry.find("enabled"); e != entry.end()) {
            bool enabled = true;
            FieldTraits<bool>::Load(enabled, *e, ctx);
            // Set directly, not through SetEnabled, so World is not involved while building.
            target->enabled_ = enabled;
        }
        // Uses the target's own type, which may derive from the type the entry names and have more
        // fields.
        target->GetType().LoadFields(target, entry, ctx, {"type", "enabled", "comment", "fields"});
        // "fields" holds values whose names the entry's own keys take ("type", "enabled").
        if (auto fields = entry.find("fields"); fields != entry.end()) {
            auto f = ctx.Field("fields");
            target->GetType().LoadFields(target, *fields, ctx);
        }
    }
}

// With a parent, the new object is linked under it; without one, the caller receives a root it
// must own.
SceneObject* ContentLoader::BuildNode(const nlohmann::json& node, LoadContext& ctx, SceneObject* parent) {
    if (!node.is_object()) ctx.Fail("an object node must be a JSON object");
    std::string shownName = node.contains("name") && node["name"].is_string()
                                ? node["name"].get<std::string>()
                                : std::string("?");
    SceneObject* object = nullptr;
    const bool instance = node.contains("template");
    if (instance) {
        auto f = ctx.Field("template");
        if (!node["template"].is_string()) ctx.Fail("template must be a resource path");
        const std::string path = node["template"].get<std::string>();
        std::shared_ptr<Template> t = Resources::Load<Template>(path);
        if (!t || !t->Root()) ctx.Fail("no template at resource path '" + path + "'");
        // The loaded template is shared by all its users, so the node's changes go to a copy.
        object = Clone(*t->Root());
        if (!node.contains("name")) shownName = object->Name();
    } else {
        // The name is provisional: ApplyObjectKeys then sets the "name" key, or goes through its
        // checks if it is not a string.
        object = SceneObject::CreateTemplateObject(shownName == "?" ? std::string("New Object") : shownName);
    }
    if (parent) {
        parent->children_.push_back(object);
        object->parent_ = parent;
    }
    // A child gets no guard, as its parent's list already points at it and deleting it here would
    // leave that pointer dangling.
    std::unique_ptr<SceneObject> guard(parent ? nullptr : object); // a root is freed if building fails
    auto scope = ctx.Object(shownName);
    ApplyObjectKeys(*object, node, ctx, instance);
    // Runs before the children are built, so a path reaches objects that came with the template,
    // not nodes added by this one.
    if (auto it = node.find("overrides"); it != node.end()) {
        if (!it->is_array()) ctx.Fail("overrides must be an array");
        for (const nlohmann::json& o : *it) {
            if (!o.is_object() || !o.contains("path") || !o["path"].is_string())
                ctx.Fail("an override needs \"path\"");
            const std::string path = o["path"].get<std::string>();
            SceneObject* target = object->Find(path);
            if (!target) ctx.Fail("override path '" + path + "' is not in the template");
            auto s = ctx.Object(path);
            // Works on a copy because "path" has to go before ApplyObjectKeys checks the keys.
            nlohmann::json keys = o;
            keys.erase("path");
            ApplyObjectKeys(*target, keys, ctx, true);
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) ctx.Fail("children must be an array");
        // Each child links itself under object, so the returned pointer is not needed.
        for (const nlohmann::json& child : *it) BuildNode(child, ctx, object);
    }
    guard.release();
    return object;
}

SceneObject* ContentLoader::BuildTemplate(const nlohmann::json& node, LoadContext& ctx) {
    SceneObject* root = BuildNode(node, ctx, nullptr);
    try {
        ctx.ResolveReferences([root](std::string_view path) -> SceneObject* { return root->Find(path); });
    } catch (...) {
        // BuildNode has already released its guard, so a reference that fails to resolve must free
        // the tree here.
        delete root;
        throw;
    }
    return root;
}

std::vector<SceneObject*> ContentLoader::BuildScene(const nlohmann::json& scene, LoadContext& ctx) {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        ctx.Fail("a scene needs \"objects\": [...]");
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "objects" && it.key() != "name" && it.key() != "comment") {
            auto f = ctx.Field(it.key());
            ctx.Fail("unknown key");
        }
    std::vector<SceneObject*> roots;
    try {
        // Finished roots wait in the list, so a failure in a later node frees them below; the
        // failing root is freed by its own guard.
        for (const nlohmann::json& node : scene["objects"]) roots.push_back(BuildNode(node, ctx, nullptr));
        ctx.ResolveReferences([&roots](std::string_view path) -> SceneObject* {
            // "Base/Gun/Tip" looks for a root named "Base" and asks it for "Gun/Tip". Root names
            // may repeat: a longer path moves on to the next root of that name if the first lacks
            // the rest, while a bare name takes the first match.
            const std::size_t slash = path.find('/');
            const std::string_view first = path.substr(0, slash);
            for (SceneObject* r : roots) {
                if (r->Name() != first) continue;
                if (slash == std::string_view::npos) return r;
                if (SceneObject* o = r->Find(path.substr(slash + 1))) return o;
            }
            return nullptr;
        });
    } catch (...) {
        for (SceneObject* r : roots) delete r;
        throw;
    }
    return roots;
}

// Works in two passes: the first creates all objects and components and records each pair in the
// map, the second copies the component fields. The caller owns the returned root.
SceneObject* ContentLoader::Clone(const SceneObject& original, CopyContext* mapOut) {
    CopyContext local;
    CopyContext& map = mapOut ? *mapOut : local;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // A lambda cannot call itself by name, so it receives itself as self.
    auto build = [&](auto& self, const SceneObject& src, SceneObject* parent) -> SceneObject* {
        SceneObject* o = SceneObject::CreateTemplateObject(src.name_);
        o->tag_ = src.tag_;
        o->layer_ = src.layer_;
        o->activeSelf_ = src.activeSelf_;
        o->localPosition_ = src.localPosition_;
        o->localRotation_ = src.localRotation_;
        o->localScale_ = src.localScale_;
        if (parent) {
            parent->children_.push_back(o);
            o->parent_ = parent;
        }
        map.Add(&src, o);
        for (const auto& c : src.components_) {
            if (!c || c->destroyed_) continue;
            std::unique_ptr<EngineObject> made = c->GetType().Create();
            // The list takes ownership below; the cast holds because the type came from a
            // component.
            auto* copy = static_cast<Component*>(made.release());
            copy->object_ = o;
            // The other lifecycle flags keep their defaults, so the copy counts as not yet awoken
            // or started even if the source has been.
            copy->enabled_ = c->enabled_;
            o->components_.emplace_back(copy);
            map.Add(c.get(), copy);
            pairs.emplace_back(c.get(), copy);
        }
        for (const SceneObject* child : src.children_) self(self, *child, o);
        return o;
    };
    SceneObject* root = build(build, original, nullptr);
    // Has to wait until the map is complete: a field on the root may point at a component in a
    // child, whose copy is made later.
    for (auto& [src, dst] : pairs) src->GetType().CopyFields(src, dst, map);
    return root;
}

} // namespace engine
