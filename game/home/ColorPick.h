#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

#include <array>
#include <memory>

class UISkin;
class ColorPickClick;

// The colour picker of the skin panel: a hue strip and a saturation-value
// square, both generated pictures, each with a marker. Opening it on a swatch
// places the markers at the swatch's colour; a tap or drag on the strip or the
// square (and the two reset buttons) gives the swatch a new colour, which the
// skin panel applies and stores at once.
class ColorPick : public engine::Component {
    ENGINE_TYPE(ColorPick, engine::Component)
public:
    static constexpr int kHueSize = 50;
    static constexpr const char* kNoCamera = "The UI Camera is null";
    // The hue strip from y = 0 to 1 in six segments: the colour each starts
    // from and the channel (0 red, 1 green, 2 blue) the segment moves.
    static constexpr std::array<int, 6> hues{2, 0, 1, 2, 0, 1};
    static constexpr std::array<engine::Color, 6> colors{engine::Color::Red(),   engine::Color::Blue(),
                                                         engine::Color::Blue(),  engine::Color::Green(),
                                                         engine::Color::Green(), engine::Color::Red()};
    static constexpr float c = 1.0f / static_cast<float>(hues.size());

    engine::Ref<UISkin> SkinSet;
    engine::Ref<engine::Camera> UiCamera;
    engine::Ref<engine::Image> Saturation;
    engine::Ref<engine::Image> Hue;
    engine::Ref<engine::Image> Image_ColorInit;
    engine::Ref<engine::Image> Image_ColorReset;
    engine::Ref<engine::Image> Image_ColorPre;
    engine::Ref<engine::SceneObject> Point_Stauration;
    engine::Ref<engine::SceneObject> Point_Hue;
    std::shared_ptr<engine::Sprite> Saturation_Sprite;
    std::shared_ptr<engine::Sprite> Hue_Sprite;
    // Kept in 8 bits per channel.
    engine::Color currentHue = engine::Color::Red();
    float sWidth = 200.0f;
    float sHeight = 200.0f;
    engine::Vector2 clickPoint;
    engine::Vector2 staurationPos;
    engine::Vector2 huePos;

    // Opens on Image_ColorInit's colour: markers, pictures and the earlier
    // colour's swatch. Shows the colour without storing it.
    void Init();
    void OnHueClick(ColorPickClick& sender);
    void OnStaurationClick(ColorPickClick& sender);
    // Back to the default colour, or to the colour before this edit; both store it.
    void ResetColor();
    void ResetPreviousColor();

    void InitHue(float h);
    void UpdateHue();
    void UpdateStauration();
    void InitStauration(float s, float v);
    // The square's colour at clickPoint onto the swatch, then applied and stored by the skin panel.
    void UpdateColor();
    // The fully saturated colour at y (0..1) of the strip: red, magenta, blue, cyan, green, yellow, red.
    static engine::Color GetHue(float y);
    // The colour at (x, y) of the square of a hue: x the saturation, 1 - y the value.
    static engine::Color GetSaturation(const engine::Color& colour, float x, float y);

    static void Reflect(engine::TypeBuilder<ColorPick>& t);

private:
    void OnHueClickFrom(engine::Ref<engine::SceneObject> sender);
    void OnStaurationClickFrom(engine::Ref<engine::SceneObject> sender);
    void ResetTo(const engine::Color& colour);
    // InitStauration's placement of the square's marker.
    void PlaceStauration(float s, float v);
    // The square's colour at clickPoint, shown on the swatch.
    engine::Color ShowColor();
    engine::Vector2 LocalPoint(const engine::Image& area, const ColorPickClick& sender) const;
    static engine::Vector2 SizeOf(const engine::Image& image);
    static void Anchor(engine::SceneObject& marker, const engine::Vector2& at);
};
