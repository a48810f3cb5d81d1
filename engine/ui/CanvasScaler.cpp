/*
 * Turns a pixel area, a screen density and the scaler's settings into one scale factor for a
 * Canvas. ComputeScaleFactor only calculates; Apply feeds it the canvas's current pixel rectangle
 * and writes the result into the canvas. Enabling the scaler goes through Refresh, which asks the
 * canvas to lay itself out and does not write the factor itself.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(CanvasScaler)

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode_);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor_);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution_);
    t.Field("screenMatchMode", &CanvasScaler::screenMatchMode_);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
    t.Field("physicalUnit", &CanvasScaler::physicalUnit_);
    t.Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI_);
    t.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_);
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screen, float dpi) const {
    switch (uiScaleMode_) {
    case ScaleMode::ConstantPixelSize:
        return scaleFactor_;
    case ScaleMode::ScaleWithScreenSize: {
        // Written as a negated comparison so that NaN is turned away along with zero and negative
        // sizes, before the divisions below.
        if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f)) return 1.0f;
        const float widthRatio = screen.x / referenceResolution_.x;
        const float heightRatio = screen.y / referenceResolution_.y;
        switch (screenMatchMode_) {
        case ScreenMatchMode::Expand:
            return Mathf::Min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
        }
        // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5
        // at match 0.5 give logs 1 and -1, blended to 0, so the factor is 1, where a plain average
        // would give 1.25.
        const float logWidth = std::log2(widthRatio);
        const float logHeight = std::log2(heightRatio);
        return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
    }
    case ScaleMode::ConstantPhysicalSize: {
        const float current = dpi > 0.0f ? dpi : fallbackScreenDPI_;
        float target = 72.0f;
        switch (physicalUnit_) {
        case Unit::Centimeters:
            target = 2.54f;
            break;
        case Unit::Millimeters:
            target = 25.4f;
            break;
        case Unit::Inches:
            target = 1.0f;
            break;
        case Unit::Points:
            target = 72.0f;
            break;
        case Unit::Picas:
            target = 6.0f;
            break;
        }
        // The targets count units per inch, so this is pixels per unit: 96 dots per inch with
        // Points gives 96 / 72 = 1.33.
        return current / target;
    }
    }
    return 1.0f;
}

void CanvasScaler::Apply(Canvas& canvas) const {
    const float factor = ComputeScaleFactor(canvas.PixelRect().size(), Screen::Dpi());
    // A zero, negative, infinite or NaN factor is dropped and the canvas keeps its previous one;
    // the pixels per unit are still passed on.
    if (factor > 0.0f && std::isfinite(factor)) canvas.scaleFactor_ = factor;
    canvas.SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::OnEnable() {
    Refresh();
}

void CanvasScaler::Refresh() const {
    // A setting changed while the scaler is disabled is just stored; OnEnable comes back here to
    // put it into effect.
    if (!IsActiveAndEnabled()) return;
    if (Canvas* canvas = Object().GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
        canvas->UpdateLayout();
}

} // namespace engine
