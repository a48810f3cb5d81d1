#pragma once

#include "engine/core/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

class RectTransform;

// The root of a user-interface hierarchy. A root canvas on the screen
// (overlay, or in front of a camera) sizes its own rectangle to the screen
// divided by its scale factor, so its children lay out in canvas units; an
// overlay canvas's world space is screen pixels. A world-space canvas is a
// rectangle placed in the scene like any object. A canvas nested in another
// shares the root's scale and, unless it overrides sorting, its sort order.
class Canvas final : public Component {
    ENGINE_TYPE(Canvas, Component)
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // Canvas units to screen pixels: set by the canvas scaler, or directly; 1 in world space.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }
    // Higher sort orders are drawn later, on top, and are hit first.
    int SortingOrder() const;
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // The area of the screen the canvas covers, in pixels.
    Rect PixelRect() const;

    // Sizes every root canvas to the screen now (the UI does it before each frame's updates)
    // and rebuilds the meshes waiting for a rebuild.
    static void ForceUpdateCanvases();
    // Sizes and places this root canvas for the current screen and scale.
    void UpdateLayout();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Canvas>& t);

private:
    friend class CanvasScaler;
    Canvas* ParentCanvas() const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float planeDistance_ = 100.0f;
};

template <>
struct EnumNames<Canvas::RenderMode> {
    static constexpr std::pair<const char*, Canvas::RenderMode> values[] = {
        {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera},
        {"WorldSpace", Canvas::RenderMode::WorldSpace},
    };
};

} // namespace engine
