#include "engine/ui/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_REGISTER(Canvas)

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode_);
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

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (IsActiveAndEnabled()) UpdateLayout();
}

float Canvas::ScaleFactor() const {
    if (Canvas* parent = ParentCanvas()) return parent->ScaleFactor();
    return renderMode_ == RenderMode::WorldSpace ? 1.0f : scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0.0f)) return; // a zero or negative scale would collapse the canvas
    scaleFactor_ = factor;
    if (IsActiveAndEnabled()) UpdateLayout();
}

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
    const Vector2 screen = UISystem::Get().ScreenSize();
    return Rect(0.0f, 0.0f, screen.x, screen.y);
}

void Canvas::ForceUpdateCanvases() {
    UISystem& ui = UISystem::Get();
    ui.UpdateCanvases();
    ui.RebuildGraphics();
}

void Canvas::UpdateLayout() {
    if (!IsRootCanvas()) return;
    if (auto* scaler = Object().GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        scaler->Apply(*this);
    if (renderMode_ == RenderMode::WorldSpace) return;
    RectTransform& rt = RectTransform::Of(Object());
    const Vector2 screen = UISystem::Get().ScreenSize();
    const float s = scaleFactor_;
    rt.SetAnchorMin(Vector2::Zero());
    rt.SetAnchorMax(Vector2::Zero());
    rt.SetPivot(Vector2(0.5f, 0.5f));
    rt.SetSizeDelta(screen / s);
    // On the screen: world units are pixels, the origin at the lower-left corner.
    const Vector3 position(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    if (Object().Position() != position) Object().SetPosition(position);
    if (Object().Rotation() != Quaternion::Identity()) Object().SetRotation(Quaternion::Identity());
    if (Object().LocalScale() != Vector3(s, s, s)) Object().SetLocalScale(Vector3(s, s, s));
}

} // namespace engine
