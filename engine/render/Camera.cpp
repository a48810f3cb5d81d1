/*
 * Builds view and projection matrices from the camera's settings and converts points and rays
 * between world, viewport and screen. A world point passes through the view matrix, the projection
 * and the divide by w to reach the viewport, and PixelRect scales it to pixels; the way back runs
 * through ViewPointAt. Matrices are computed on each call unless an override is set, so a changed
 * field counts at once. Enabling adds the camera to the world's render system, which the static
 * lookups read.
 */
#include "engine/render/Camera.h"

#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(Camera)

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView_);
    t.Field("nearClipPlane", &Camera::near_);
    t.Field("farClipPlane", &Camera::far_);
    t.Field("orthographic", &Camera::orthographic_);
    t.Field("orthographicSize", &Camera::orthographicSize_);
    t.Field("aspect", &Camera::aspect_);
    t.Field("rect", &Camera::rect_);
    t.Field("cullingMask", &Camera::cullingMask_);
    t.Field("clearFlags", &Camera::clearFlags_);
    t.Field("backgroundColor", &Camera::background_);
    t.Field("depth", &Camera::depth_);
    t.Field("depthTextureMode", &Camera::depthTextureMode_);
    t.Field("targetTexture", &Camera::target_);
}

Camera* Camera::Main() {
    World* w = World::TryCurrent();
    if (!w) return nullptr;
    RenderSystem* s = w->FindSystem<RenderSystem>();
    return s ? s->MainCamera() : nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    World* w = World::TryCurrent();
    if (!w) return {};
    RenderSystem* s = w->FindSystem<RenderSystem>();
    return s ? s->Cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() {
    World::Current().System<RenderSystem>().AddCamera(*this);
}

void Camera::OnDisable() {
    // Unlike OnEnable, this accepts a missing world or render system, as there is then nothing to
    // leave.
    if (World* w = World::TryCurrent())
        if (auto* s = w->FindSystem<RenderSystem>()) s->RemoveCamera(*this);
}

Rect Camera::PixelRect() const {
    const float w = target_ ? static_cast<float>(target_->Width()) : static_cast<float>(Screen::Width());
    const float h = target_ ? static_cast<float>(target_->Height()) : static_cast<float>(Screen::Height());
    // A rect of (0.5, 0, 0.5, 1) on a 1920 by 1080 target gives (960, 0, 960, 1080).
    return Rect(rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h);
}

int Camera::PixelWidth() const {
    return static_cast<int>(std::lround(PixelRect().width));
}

int Camera::PixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    // Zero or less means not set, which is how ResetAspect returns to the derived ratio.
    if (aspect_ > 0.0f) return aspect_;
    const Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    if (worldToCamera_) return *worldToCamera_;
    // Unit scale keeps the object's own scale out of view space, so depths stay in world units.
    return Matrix4x4::TRS(Object().Position(), Object().Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (projection_) return *projection_;
    if (orthographic_) {
        // The size is half the height: size 5 at aspect 1.6 spans -8 to 8 across and -5 to 5 up.
        const float h = orthographicSize_;
        const float w = h * Aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, Aspect(), near_, far_);
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    Matrix4x4 p = ProjectionMatrix();
    const Matrix4x4 inverse = p.Inverse();
    // The plane in clip space, and the corner of the view volume farthest on its kept side.
    const Vector4 clip = inverse.Transpose() * clipPlane;
    // A zero component selects the middle of that axis; z is 1 because the corner lies on the far
    // plane.
    const Vector4 corner(clip.x > 0.0f ? 1.0f : (clip.x < 0.0f ? -1.0f : 0.0f),
                         clip.y > 0.0f ? 1.0f : (clip.y < 0.0f ? -1.0f : 0.0f), 1.0f, 1.0f);
    const Vector4 q = inverse * corner;
    const Vector4 w = p.GetRow(3);
    const float denominator = Vector4::Dot(clipPlane, q);
    // The corner lies on the plane itself, so no scale can be found and the projection is returned
    // unchanged.
    if (denominator == 0.0f) return p;
    // Clip z plus w becomes a multiple of the plane, so z / w is -1 on it. The factor makes the
    // row's product with q equal w's, which puts the far corner at z / w = 1.
    const Vector4 row = clipPlane * (2.0f * Vector4::Dot(w, q) / denominator) - w;
    p.SetRow(2, row);
    return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view, 1.0f);
    const float w = clip.w;
    // The third component is the view depth, not the projected z, so that ViewportToWorldPoint can
    // reverse the conversion.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = PixelRect();
    // A rectangle without width or height maps to 0 on that axis instead of dividing by zero.
    return {r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f,
            r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewPointAt(float ndcX, float ndcY, float depth) const {
    // The view-space line through the clip point at the near and far planes, taken at view z = depth.
    const Matrix4x4 inverse = ProjectionMatrix().Inverse();
    const Vector4 a4 = inverse * Vector4(ndcX, ndcY, -1.0f, 1.0f);
    const Vector4 b4 = inverse * Vector4(ndcX, ndcY, 1.0f, 1.0f);
    const Vector3 a = Vector3(a4) / a4.w;
    const Vector3 b = Vector3(b4) / b4.w;
    const float dz = b.z - a.z;
    // Interpolates in view space, where depth is linear along the line. With planes at 0.3 and
    // 1000, depth 10 gives t = 9.7 / 999.7, about 0.0097. It isn't clamped, so depths outside the
    // planes extrapolate.
    const float t = dz != 0.0f ? (depth - a.z) / dz : 0.0f;
    return a + (b - a) * t;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Maps 0..1 to -1..1, so 0.25 becomes -0.5; z passes through as the depth.
    const Vector3 view = ViewPointAt(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, viewport.z);
    return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Matrix4x4 toWorld = CameraToWorldMatrix();
    const float x = viewport.x * 2.0f - 1.0f;
    const float y = viewport.y * 2.0f - 1.0f;
    // Taking a point on each plane serves both projections: perspective rays fan out and
    // orthographic ones stay parallel.
    const Vector3 nearPoint = toWorld.MultiplyPoint3x4(ViewPointAt(x, y, near_));
    const Vector3 farPoint = toWorld.MultiplyPoint3x4(ViewPointAt(x, y, far_));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace engine
