/*
 * Stores a material's properties in one map per kind, keyed by name, and fills them from setters,
 * from another material or from JSON. Reads go through Lookup, which never inserts, and the typed
 * setters go through Store, so a property exists only after something wrote it. The shader is held
 * apart from the properties: CopyPropertiesFromMaterial leaves it alone, and Instantiate passes it
 * to the new material first and then copies the rest.
 */
#include "engine/render/Material.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

#include <nlohmann/json.hpp>

namespace engine {

ENGINE_REGISTER(Material)

namespace {
constexpr const char* kDefaultShader = "Standard";

// Takes a string_view without building a std::string, which works because the maps compare with
// std::less<>. The fallback must have the map's value type, since V is deduced from it.
template <class Map, class V>
V Lookup(const Map& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

// Searches first so that a std::string key is built only for a new name; an existing entry is
// overwritten in place.
template <class Map, class V>
void Store(Map& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it == map.end())
        map.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}
} // namespace

Material::Material() : shader_(Shader::Find(kDefaultShader)) {}

// A null shader is replaced by the default one, as in SetShader, because RenderQueue dereferences
// shader_ without a check.
Material::Material(std::shared_ptr<Shader> shader)
    : shader_(shader ? std::move(shader) : Shader::Find(kDefaultShader)) {}

// The maps are copied, so later sets on either material do not show in the other. Texture entries
// are shared pointers, so both materials refer to the same Texture objects.
std::shared_ptr<Material> Material::Instantiate(const Material& source, std::string name) {
    auto copy = std::make_shared<Material>(source.shader_);
    copy->CopyPropertiesFromMaterial(source);
    copy->SetName(name.empty() ? source.Name() : std::move(name));
    return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = shader ? std::move(shader) : Shader::Find(kDefaultShader);
}

// The four maps are independent: one name may hold a colour and a float at once. A texture set to
// null still counts as present.
bool Material::HasProperty(std::string_view name) const {
    return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

Color Material::GetColor(std::string_view name) const {
    return Lookup(colors_, name, Color::Clear());
}

void Material::SetColor(std::string_view name, const Color& color) {
    Store(colors_, name, color);
}

float Material::GetFloat(std::string_view name) const {
    return Lookup(floats_, name, 0.0f);
}

void Material::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
}

Vector4 Material::GetVector(std::string_view name) const {
    return Lookup(vectors_, name, Vector4::Zero());
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    Store(vectors_, name, value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return Lookup(textures_, name, std::shared_ptr<Texture>());
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Store(textures_, name, std::move(texture));
}

// Any negative value means unset, not just -1, and 0 is a real queue. With 2450 set the result is
// 2450; with -1 it is whatever the shader says at the time of the call.
int Material::RenderQueue() const {
    return renderQueue_ >= 0 ? renderQueue_ : shader_->RenderQueue();
}

void Material::EnableKeyword(std::string_view keyword) {
    keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

// The keywords come out sorted and without duplicates, because they are kept in a std::set.
std::vector<std::string> Material::ShaderKeywords() const {
    return {keywords_.begin(), keywords_.end()};
}

// Replaces whole maps rather than merging, so a property that only this material had is gone
// afterwards.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    colors_ = other.colors_;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
}

// Loads on top of the current state: named properties are added or overwritten one by one, while a
// "keywords" entry replaces the whole set. Keys left out of the JSON keep their present values.
void Material::LoadFromJson(const nlohmann::json& json, LoadContext& ctx) {
    if (!json.is_object()) detail::FailType(ctx, json, "an object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        auto f = ctx.Field(key);
        if (key == "asset" || key == "comment") continue;
        if (key == "shader") {
            if (!value.is_string()) detail::FailType(ctx, value, "a shader name");
            shader_ = Shader::Find(value.get<std::string>());
        } else if (key == "renderQueue") {
            FieldTraits<int>::Load(renderQueue_, value, ctx);
        } else if (key == "keywords") {
            std::vector<std::string> words;
            FieldTraits<std::vector<std::string>>::Load(words, value, ctx);
            keywords_ = {words.begin(), words.end()};
        } else if (key == "colors" || key == "floats" || key == "vectors" || key == "textures") {
            if (!value.is_object()) detail::FailType(ctx, value, "an object of named properties");
            for (auto p = value.begin(); p != value.end(); ++p) {
                auto pf = ctx.Field(p.key());
                if (key == "colors") {
                    Color c;
                    FieldTraits<Color>::Load(c, p.value(), ctx);
                    colors_[p.key()] = c;
                } else if (key == "floats") {
                    floats_[p.key()] = detail::LoadFloat(p.value(), ctx);
                } else if (key == "vectors") {
                    Vector4 v;
                    FieldTraits<Vector4>::Load(v, p.value(), ctx);
                    vectors_[p.key()] = v;
                } else {
                    std::shared_ptr<Texture> t;
                    FieldTraits<std::shared_ptr<Texture>>::Load(t, p.value(), ctx);
                    textures_[p.key()] = t;
                }
            }
        } else {
            // A misspelt key is reported as a failure instead of being silently ignored.
            ctx.Fail("unknown field");
        }
    }
}

} // namespace engine
