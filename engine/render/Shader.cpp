/*
 * Keeps a registry of shaders by name, the set of global keywords and a global detail limit, all
 * in one shared state. Find creates a shader the first time its name is asked for, so any name
 * yields a shader and a misspelt one gives no error. ResetAll empties everything at once.
 */
#include "engine/render/Shader.h"

#include "engine/core/RunValues.h"
#include "engine/scene/TypeRegistration.h"

#include <map>
#include <set>

namespace engine {

ENGINE_REGISTER(Shader)
ENGINE_RUN_VALUES(Shader::ResetAll)

namespace {

struct ShaderState {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::set<std::string, std::less<>> keywords;
    int globalMaximumLOD = -1;
};

// Never destroyed: shaders are engine objects, which must not outlive the object registry at exit.
ShaderState& State() {
    static ShaderState* s = new ShaderState;
    return *s;
}

} // namespace

void Shader::Reflect(TypeBuilder<Shader>& t) {
    t.Field("maximumLOD", &Shader::maximumLOD_);
    t.Field("renderQueue", &Shader::renderQueue_);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& shaders = State().shaders;
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>();
    shader->SetName(std::string(name));
    shaders.emplace(std::string(name), shader);
    return shader;
}

void Shader::EnableKeyword(std::string_view keyword) {
    // Keywords are a set, not a count: enabling one twice still takes a single disable to switch
    // it off.
    State().keywords.emplace(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
    auto& k = State().keywords;
    if (auto it = k.find(keyword); it != k.end()) k.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    return State().keywords.find(keyword) != State().keywords.end();
}

int Shader::GlobalMaximumLOD() {
    return State().globalMaximumLOD;
}

void Shader::SetGlobalMaximumLOD(int lod) {
    State().globalMaximumLOD = lod;
}

void Shader::ResetAll() {
    // Shaders still held elsewhere live on, but Find then makes a new object for the same name, so
    // pointers from before and after differ.
    State() = ShaderState();
}

} // namespace engine
