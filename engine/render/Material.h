#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A material: a shader and named properties (colours, numbers, vectors and
// textures) with shader keywords and a render queue. Nothing is drawn; what
// the game sets is what tests read.
//   {"asset": "Material", "shader": "Creature", "renderQueue": 2450,
//    "colors": {"_Color": [1, 1, 1, 1]}, "floats": {"_Glossiness": 0.5},
//    "vectors": {"_DirectionalLightDir": [0, -1, 0, 0]},
//    "textures": {"_MainTex": "Textures/Troo"}, "keywords": ["WATER_EDGEBLEND_ON"]}
// A property exists once content or code has set it; reading one that does not
// exists gives black (0, 0, 0, 0), 0, the zero vector or no texture.
// Copies (Material::Instantiate, Renderer::GetMaterial) share nothing with their source.
class Material : public Asset {
    ENGINE_TYPE(Material, Asset)
public:
    Material();
    explicit Material(std::shared_ptr<Shader> shader);
    // A new material with the source's shader, properties, keywords and render queue, named `name`
    // (the source's name when empty).
    static std::shared_ptr<Material> Instantiate(const Material& source, std::string name = {});

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    bool HasProperty(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    // "_Color" and "_MainTex".
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    // The queue set on the material, or the shader's when none is set (-1).
    int RenderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> ShaderKeywords() const;

    // Takes the shader's properties, keywords and render queue of `other`.
    void CopyPropertiesFromMaterial(const Material& other);

    void LoadFromJson(const nlohmann::json& json, LoadContext& ctx) override;
    static void Reflect(TypeBuilder<Material>&) {}

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
    int renderQueue_ = -1;
};

} // namespace engine
