/*
 * Keeps the project's layer names and its table of layer pairs that do not collide, and turns
 * layer names into bit masks. Both tables are function-local statics created on first use and
 * shared by all callers. Layer numbers outside 0 to 31 are ignored by the setters and give an
 * empty name or mask from the getters.
 */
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

std::array<std::uint32_t, Layers::kCount>& IgnoredPairs() {
    static std::array<std::uint32_t, Layers::kCount> ignored{};
    return ignored;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // A static, so the returned reference stays valid for an out-of-range layer.
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

// Clears layer 3 and layers 6 to 31. Layers 0, 1, 2, 4 and 5 are not touched and keep the name
// they hold.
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
        // "Water" and "UI" give 16 | 32 = 48. The check also prevents a shift by -1.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void Layers::SetCollisionIgnored(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= kCount || layer2 < 0 || layer2 >= kCount) return;
    auto& ignored = IgnoredPairs();
    // Each pair is stored in both rows, so either layer can be looked up alone: ignoring 4 and 8
    // sets bit 8 in row 4 and bit 4 in row 8.
    const auto set = [&](int a, int b) {
        if (ignore)
            ignored[a] |= 1u << b;
        else
            ignored[a] &= ~(1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

std::uint32_t Layers::IgnoredCollisions(int layer) {
    return layer >= 0 && layer < kCount ? IgnoredPairs()[layer] : 0u;
}

void Layers::ResetCollisions() {
    IgnoredPairs().fill(0u);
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
        // Unlike GetMask, content with an unknown name fails to load. `out` is written only after
        // the loop, so it then keeps its old mask.
        if (layer < 0) ctx.Fail("unknown layer '" + n.get<std::string>() + "'");
        mask |= 1 << layer;
    }
    out.value = mask;
}

} // namespace engine
