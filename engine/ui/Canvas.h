#pragma once

#include "engine/core/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class RectTransform;

// The root of a user-interface hierarchy. A root canvas on the screen sizes
// its own rectangle to its pixel rectangle divided by its scale factor, so its
// children lay out in canvas units:
//   ScreenSpaceOverlay: drawn over everything; its world space is screen
//     pixels, the origin at the lower-left corner of the screen;
//   ScreenSpaceCamera: placed PlaneDistance() in front of its world camera,
//     facing the same way and scaled so that a canvas unit covers ScaleFactor()
//     pixels of that camera's view; without a camera it is drawn as an overlay;
//   WorldSpace: a rectangle placed in the scene like any object, seen by
//     pointers through its world camera, or else the main camera.
// The layout follows the screen and the camera before each frame's updates
// and again at the end of the frame. A canvas nested in another shares the
// root's render mode, camera and scale and, unless it overrides sorting, its
// sort order.
class Canvas final : public Component {
    ENGINE_TYPE(Canvas, Component)
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode GetRenderMode() const;
    void SetRenderMode(RenderMode mode);
    // The camera that draws a screen-camera canvas, or through which pointers see a world-space one.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    // The camera through which screen points reach the canvas: the world camera in screen-camera
    // mode, the world camera or else the main camera in world space; none on an overlay.
    Camera* EventCamera() const;
    // Drawn over everything in screen pixels: overlay mode, or screen-camera mode without a camera.
    bool IsDrawnAsOverlay() const;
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
    const Canvas& RootCanvas() const;
    // The area of the screen the canvas covers, in pixels: its camera's pixel rectangle in
    // screen-camera mode, else the whole screen.
    Rect PixelRect() const;

    // Sizes every root canvas to the screen now (the UI does it before each frame's updates)
    // and rebuilds the meshes waiting for a rebuild.
    static void ForceUpdateCanvases();
    // Sizes and places this root canvas for the current screen, camera and scale.
    void UpdateLayout();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Canvas>& t);

private:
    friend class CanvasScaler;
    Canvas* ParentCanvas() const;

    // The screen-camera layout; false when the camera cannot place it (then the overlay one is used).
    bool PlaceInFrontOfCamera(const Camera& camera, const Rect& pixels);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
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
