#pragma once

#include "engine/scene/EngineObject.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class LoadContext;
class SceneObject;

// Base of every asset loaded from content (audio clips, materials, animator
// graphs, templates, item and skill definitions...). An asset file is JSON
// with "asset" naming its type and the type's fields beside it:
//   {"asset": "AudioClip", "length": 0.4}
// Each resource path loads once per run; every load returns the same object.
class Asset : public EngineObject {
    ENGINE_TYPE(Asset, EngineObject)
public:
    // The resource path it was loaded from ("Effect/LevelUpEffect"), empty when made at run time.
    const std::string& Path() const { return path_; }
    // The last part of the path, or the name given at run time.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Loads the asset's data. The default loads the reflected fields (every key
    // but "asset"); types with another layout override it.
    virtual void LoadFromJson(const nlohmann::json& json, LoadContext& ctx);

    static void Reflect(TypeBuilder<Asset>&) {}

private:
    friend class Resources;
    std::string path_;
    std::string name_;
};

// Plain text loaded from a .txt file (or {"asset": "TextAsset", "text": ...}).
class TextAsset : public Asset {
    ENGINE_TYPE(TextAsset, Asset)
public:
    std::string text;
    static void Reflect(TypeBuilder<TextAsset>& t) { t.Field("text", &TextAsset::text); }
};

// A template (prefab): a hierarchy of objects that belongs to no scene and is
// copied into the scene by Instantiate. A JSON file without "asset" is a template.
class Template : public Asset {
    ENGINE_TYPE(Template, Asset)
public:
    Template() = default;
    ~Template() override;
    SceneObject* Root() const { return root_; }
    void LoadFromJson(const nlohmann::json& json, LoadContext& ctx) override;
    // Takes ownership of a hierarchy in template state (for templates built in code).
    void SetRoot(SceneObject* root);

private:
    SceneObject* root_ = nullptr;
};

} // namespace engine
