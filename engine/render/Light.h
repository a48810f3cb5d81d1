/*
 * Holds the settings of a light as plain values with getters and setters, and gives its two enums
 * the names used for their values. The setters store what they are given without clamping, so a
 * reader must cope with values outside a sensible range. Reflection reaches the private fields by
 * member pointer and so bypasses the setters.
 */
#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Layers.h"

#include <memory>

namespace engine {

// The numbers are fixed explicitly. Zero is Spot, while a new light starts as Point, so a zeroed
// value is not the default.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// Pairs names with enumerators by hand. A new LightType needs an entry here as well, or it has no
// name.
template <>
struct EnumNames<LightType> {
    static constexpr std::pair<const char*, LightType> values[] = {{"Spot", LightType::Spot},
                                                                   {"Directional", LightType::Directional},
                                                                   {"Point", LightType::Point},
                                                                   {"Area", LightType::Area}};
};
template <>
struct EnumNames<LightShadows> {
    static constexpr std::pair<const char*, LightShadows> values[] = {
        {"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}};
};

// A light. It shines along its object's forward axis; nothing is lit, the
// values are what the game sets and tests read.
class Light : public Component {
    ENGINE_TYPE(Light, Component)
public:
    LightType Type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float Range() const { return range_; }
    void SetRange(float r) { range_ = r; }
    float SpotAngle() const { return spotAngle_; }
    void SetSpotAngle(float a) { spotAngle_ = a; }
    // Null until a cookie is set. The light shares ownership, so the texture lives at least as
    // long as the light refers to it.
    const std::shared_ptr<Texture>& Cookie() const { return cookie_; }
    void SetCookie(std::shared_ptr<Texture> t) { cookie_ = std::move(t); }
    LightShadows Shadows() const { return shadows_; }
    void SetShadows(LightShadows s) { shadows_ = s; }
    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float s) { shadowStrength_ = s; }
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask m) { cullingMask_ = m; }
    // The direction the light shines in (its object's forward axis).
    Vector3 Direction() const;

    static void Reflect(TypeBuilder<Light>& t);

private:
    // These initialisers are the values of a light on which nothing else has been set.
    LightType type_ = LightType::Point;
    float intensity_ = 1.0f;
    Color color_ = Color::White();
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    std::shared_ptr<Texture> cookie_;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
    LayerMask cullingMask_{LayerMask::Everything()};
};

} // namespace engine
