#pragma once

#include "engine/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers of the project. Built-in names: "Default" 0,
// "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5; the project's
// own names (for example "WalkLayer" 8) come from content/ProjectSettings.json.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    // The layer of this name, or -1.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static void ResetNames();
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);

    // The project's layer collision matrix (content/ProjectSettings.json): pairs of layers whose
    // colliders never meet, neither in contacts nor in trigger calls. Each physics world starts
    // from it; Physics::IgnoreLayerCollision then changes that world's own copy.
    static void SetCollisionIgnored(int layer1, int layer2, bool ignore);
    // Bit l set: `layer` and l never meet.
    static std::uint32_t IgnoredCollisions(int layer);
    static void ResetCollisions();
};

// A bit mask of layers. In content: a number, or an array of layer names.
struct LayerMask {
    int value = 0;
    LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    operator int() const { return value; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
    static constexpr int Everything() { return ~0; }
};

template <>
struct FieldTraits<LayerMask> {
    static std::string Name() { return "LayerMask"; }
    static void Load(LayerMask& out, const nlohmann::json& value, LoadContext& ctx);
    static void Copy(const LayerMask& s, LayerMask& d, const CopyContext&) { d = s; }
    static nlohmann::json Save(const LayerMask& m) { return m.value; }
};

} // namespace engine
