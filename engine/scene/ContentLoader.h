#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class LoadContext;
class CopyContext;

// Builds object hierarchies from content and copies them.
//
// A node is an object:
//   {"name": "Troo", "tag": "Creature", "layer": "Default", "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Rigidbody", "enabled": true, "mass": 10}, ...],
//    "children": [ ...nodes... ]}
// or an instance of a template, with overrides:
//   {"template": "Dinos/Troo", "name": "Troo 1", "position": [...],
//    "components": [{"type": "Creature", "MaxHealth": 50}],        // fields of the root's components
//    "overrides": [{"path": "Body/Head", "active": false, "components": [...]}],
//    "children": [ ...nodes added under the instance's root... ]}
// A component entry of an instance changes the n-th component of that type
// on its object (n counting the entries of that type), or adds one.
// A component field whose name is one of the entry's own keys ("type", "enabled") goes in
// "fields": {"type": "Image", "fields": {"type": 3}}.
// References ({"ref": "path"}) are resolved once the whole file is built: in a
// template, from its root ("." is the root); in a scene, from the scene's roots.
class ContentLoader {
public:
    // Parses a JSON file; ContentError naming the file on failure.
    static nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& shownName);

    // A template file's root node, built in template state, references resolved.
    static SceneObject* BuildTemplate(const nlohmann::json& node, LoadContext& ctx);
    // A scene file ({"objects": [...nodes...]}), built in template state, references resolved.
    static std::vector<SceneObject*> BuildScene(const nlohmann::json& scene, LoadContext& ctx);

    // A copy of `original`'s hierarchy in template state. Handles inside the
    // hierarchy point at the copies; others are kept. `map` receives the pairs.
    static SceneObject* Clone(const SceneObject& original, CopyContext* map = nullptr);

private:
    static SceneObject* BuildNode(const nlohmann::json& node, LoadContext& ctx, SceneObject* parent);
    static void ApplyObjectKeys(SceneObject& object, const nlohmann::json& node, LoadContext& ctx,
                                bool instance);
    static void LoadComponents(SceneObject& object, const nlohmann::json& list, LoadContext& ctx,
                               bool instance);
};

} // namespace engine
