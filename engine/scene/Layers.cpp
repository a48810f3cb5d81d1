#include "engine/scene/Layers.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

void Layers::ResetNames() {
    auto& names = Names();
    for (int i = 6; i < kCount; ++i)
        if (i != 0) names[i].clear();
    names[3].clear();
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void FieldTraits<LayerMask>::Load(LayerMask& out, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_number_integer()) {
        out.value = value.get<int>();
        return;
    }
    if (!value.is_array()) detail::FailType(ctx, value, "a layer mask (number or array of layer names)");
    int mask = 0;
    for (const auto& n : value) {
        if (!n.is_string()) detail::FailType(ctx, n, "a layer name");
        const int layer = Layers::NameToLayer(n.get<std::string>());
        if (layer < 0) ctx.Fail("unknown layer '" + n.get<std::string>() + "'");
        mask |= 1 << layer;
    }
    out.value = mask;
}

} // namespace engine
