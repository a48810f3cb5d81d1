/*
 * Places a user-interface root on the screen, in front of a camera or in the world. A nested
 * canvas takes its render mode, camera and scale from the outermost enabled canvas above it, so
 * its own values for these sit unused until it becomes a root. UpdateLayout does the placing;
 * enabling runs it, and the layout setters rerun it while the canvas is active, so changes made
 * while disabled take effect on the next enable.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(Canvas)

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode_);
    t.Field("worldCamera", &Canvas::worldCamera_);
    t.Field("scaleFactor", &Canvas::scaleFactor_);
    t.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_);
    t.Field("sortingOrder", &Canvas::sortingOrder_);
    t.Field("overrideSorting", &Canvas::overrideSorting_);
    t.Field("planeDistance", &Canvas::planeDistance_);
}

void Canvas::Awake() {
    RectTransform::Of(Object());
}

void Canvas::OnEnable() {
    UISystem::Get().AddCanvas(*this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    UISystem::Get().RemoveCanvas(*this);
}

// Starts at the parent object, so a canvas is not its own parent, and passes over disabled
// canvases to an enabled one further up.
Canvas* Canvas::ParentCanvas() const {
    for (SceneObject* o = Object().Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas()) root = parent;
    return *root;
}

const Canvas& Canvas::RootCanvas() const {
    return const_cast<Canvas*>(this)->RootCanvas();
}

Canvas::RenderMode Canvas::GetRenderMode() const {
    return RootCanvas().renderMode_;
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (IsActiveAndEnabled()) UpdateLayout();
}

Camera* Canvas::WorldCamera() const {
    return RootCanvas().worldCamera_.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = Ref<Camera>(camera);
    if (IsActiveAndEnabled()) UpdateLayout();
}

Camera* Canvas::EventCamera() const {
    switch (GetRenderMode()) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return WorldCamera();
    case RenderMode::WorldSpace:
        // A world canvas without a camera falls back to the main camera; in camera mode a missing
        // camera stays null, which IsDrawnAsOverlay treats as an overlay.
        if (Camera* camera = WorldCamera()) return camera;
        return Camera::Main();
    }
    return nullptr;
}

bool Canvas::IsDrawnAsOverlay() const {
    const RenderMode mode = GetRenderMode();
    return mode == RenderMode::ScreenSpaceOverlay ||
           (mode == RenderMode::ScreenSpaceCamera && !WorldCamera());
}

float Canvas::ScaleFactor() const {
    if (Canvas* parent = ParentCanvas()) return parent->ScaleFactor();
    return renderMode_ == RenderMode::WorldSpace ? 1.0f : scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated test so that NaN is refused as well.
    if (!(factor > 0.0f)) return; // a zero or negative scale would collapse the canvas
    scaleFactor_ = factor;
    if (IsActiveAndEnabled()) UpdateLayout();
}

// The nearest canvas that overrides sorting decides, counting this one; without one, the root's
// order applies.
int Canvas::SortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    if (Canvas* parent = ParentCanvas()) return parent->SortingOrder();
    return sortingOrder_;
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    if (IsActiveAndEnabled()) UpdateLayout();
}

Rect Canvas::PixelRect() const {
    if (GetRenderMode() == RenderMode::ScreenSpaceCamera)
        if (const Camera* camera = WorldCamera()) return camera->PixelRect();
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void Canvas::ForceUpdateCanvases() {
    UISystem& ui = UISystem::Get();
    // Canvases go first, so the graphics are rebuilt against the updated state.
    ui.UpdateCanvases();
    ui.RebuildGraphics();
}

void Canvas::UpdateLayout() {
    if (!IsRootCanvas()) return;
    // Runs before scaleFactor_ is read below, so a scale set by the scaler counts in this same
    // pass.
    if (auto* scaler = Object().GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        scaler->Apply(*this);
    if (renderMode_ == RenderMode::WorldSpace) return;
    RectTransform& rt = RectTransform::Of(Object());
    const Rect pixels = PixelRect();
    const float s = scaleFactor_;
    rt.SetAnchorMin(Vector2::Zero());
    rt.SetAnchorMax(Vector2::Zero());
    rt.SetPivot(Vector2(0.5f, 0.5f));
    // The size shrinks by the scale that the transform applies again: 1920 x 1080 pixels at scale
    // 2 become 960 x 540 units, drawn twice as large.
    rt.SetSizeDelta(pixels.size() / s);
    // Without a camera, or when placing fails, control falls through to the overlay placement.
    if (renderMode_ == RenderMode::ScreenSpaceCamera)
        if (const Camera* camera = worldCamera_.Get(); camera && PlaceInFrontOfCamera(*camera, pixels))
            return;
    // On the screen: world units are pixels, the origin at the lower-left corner.
    const Vector3 position(pixels.center().x, pixels.center().y, 0.0f);
    if (Object().Position() != position) Object().SetPosition(position);
    if (Object().Rotation() != Quaternion::Identity()) Object().SetRotation(Quaternion::Identity());
    if (Object().LocalScale() != Vector3(s, s, s)) Object().SetLocalScale(Vector3(s, s, s));
}

bool Canvas::PlaceInFrontOfCamera(const Camera& camera, const Rect& pixels) {
    if (!(pixels.height > 0.0f)) return false;
    // The view's centre and its height at the plane distance, whatever the projection.
    const float d = planeDistance_;
    const Vector3 centre = camera.ViewportToWorldPoint(Vector3(0.5f, 0.5f, d));
    const Vector3 bottom = camera.ViewportToWorldPoint(Vector3(0.5f, 0.0f, d));
    const Vector3 top = camera.ViewportToWorldPoint(Vector3(0.5f, 1.0f, d));
    // Converts pixels to world units at the plane. A view 10 units high over 1000 pixels gives
    // 0.01; at scale factor 2 the canvas is 500 units high with scale 0.02, which fills the 10
    // units again.
    const float unitsPerPixel = (top - bottom).Magnitude() / pixels.height;
    // A zero or non-finite ratio would give the transform an unusable scale, so the caller uses
    // the overlay placement instead.
    if (!(unitsPerPixel > 0.0f) || !std::isfinite(unitsPerPixel)) return false;
    const float scale = unitsPerPixel * scaleFactor_;
    const Quaternion rotation = camera.Object().Rotation();
    if (Object().Position() != centre) Object().SetPosition(centre);
    if (Object().Rotation() != rotation) Object().SetRotation(rotation);
    if (Object().LocalScale() != Vector3(scale, scale, scale))
        Object().SetLocalScale(Vector3(scale, scale, scale));
    return true;
}

} // namespace engine
