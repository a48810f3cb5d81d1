#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

class Canvas;

// Chooses the scale factor of the root canvas on its object from the area it
// covers (the screen, or its camera's part of it) and the screen's density:
//   ConstantPixelSize: the scaler's own scale factor;
//   ScaleWithScreenSize: from the screen against a reference resolution: with
//     MatchWidthOrHeight the base-2 logarithms of the width and height ratios
//     are blended by the match value (0 width, 1 height) and raised again;
//     Expand takes the smaller ratio, Shrink the larger;
//   ConstantPhysicalSize: the screen's dots per inch (or the fallback when it
//     reports none) over the dots per inch of the physical unit.
class CanvasScaler final : public Component {
    ENGINE_TYPE(CanvasScaler, Component)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode UiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) {
        uiScaleMode_ = mode;
        Refresh();
    }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) {
        scaleFactor_ = factor;
        Refresh();
    }
    const Vector2& ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& resolution) {
        referenceResolution_ = resolution;
        Refresh();
    }
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) {
        screenMatchMode_ = mode;
        Refresh();
    }
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match) {
        matchWidthOrHeight_ = match;
        Refresh();
    }
    Unit PhysicalUnit() const { return physicalUnit_; }
    void SetPhysicalUnit(Unit unit) {
        physicalUnit_ = unit;
        Refresh();
    }
    float FallbackScreenDPI() const { return fallbackScreenDPI_; }
    void SetFallbackScreenDPI(float dpi) {
        fallbackScreenDPI_ = dpi;
        Refresh();
    }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) {
        referencePixelsPerUnit_ = ppu;
        Refresh();
    }

    // The scale factor for a screen of this size and density (dpi 0 or less: unknown).
    float ComputeScaleFactor(const Vector2& screen, float dpi) const;
    // Gives the canvas the scale factor for its pixel rectangle and the screen's dots per inch.
    void Apply(Canvas& canvas) const;

    void OnEnable() override;
    static void Reflect(TypeBuilder<CanvasScaler>& t);

private:
    // Lays the canvas out again after a setting changed.
    void Refresh() const;

    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    Unit physicalUnit_ = Unit::Points;
    float fallbackScreenDPI_ = 96.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    static constexpr std::pair<const char*, CanvasScaler::ScaleMode> values[] = {
        {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
        {"ConstantPhysicalSize", CanvasScaler::ScaleMode::ConstantPhysicalSize},
    };
};

template <>
struct EnumNames<CanvasScaler::ScreenMatchMode> {
    static constexpr std::pair<const char*, CanvasScaler::ScreenMatchMode> values[] = {
        {"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
        {"Expand", CanvasScaler::ScreenMatchMode::Expand},
        {"Shrink", CanvasScaler::ScreenMatchMode::Shrink},
    };
};

template <>
struct EnumNames<CanvasScaler::Unit> {
    static constexpr std::pair<const char*, CanvasScaler::Unit> values[] = {
        {"Centimeters", CanvasScaler::Unit::Centimeters},
        {"Millimeters", CanvasScaler::Unit::Millimeters},
        {"Inches", CanvasScaler::Unit::Inches},
        {"Points", CanvasScaler::Unit::Points},
        {"Picas", CanvasScaler::Unit::Picas},
    };
};

} // namespace engine
