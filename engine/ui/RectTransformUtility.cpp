/*
 * Turns screen points into points on a rectangle in three steps: a ray from the screen point, its
 * meeting with the rectangle's plane, then a change into local space. The screen-point methods
 * build the ray and pass it to the ray methods, which can also be called with a ready ray. No
 * state is kept, and results come back through reference parameters.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Screen-overlay rays start this far in front of the canvas plane.
constexpr float kOverlayRayStart = 100.0f;
} // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, const Vector2& screenPoint) {
    if (cam) return cam->ScreenPointToRay(Vector3(screenPoint));
    // A plane at z = 0 is met at distance 100, and one nearer than z = -100 lies behind the start.
    return Ray(Vector3(screenPoint.x, screenPoint.y, -kOverlayRayStart), Vector3::Forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint) {
    return cam ? Vector2(cam->WorldToScreenPoint(worldPoint)) : Vector2(worldPoint);
}

bool RectTransformUtility::RayToWorldPointInRectangle(const RectTransform& rect, const Ray& ray,
                                                      Vector3& worldPoint, float& distance) {
    const SceneObject& o = rect.Object();
    // The object's position is its pivot point, which lies on the plane even when the pivot is
    // outside the rectangle.
    const Plane plane(o.Rotation() * Vector3::Back(), o.Position());
    if (!plane.Raycast(ray, distance)) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::RayHitsRectangle(const RectTransform& rect, const Ray& ray, Vector3& worldPoint,
                                            float& distance) {
    if (!RayToWorldPointInRectangle(rect, ray, worldPoint, distance)) return false;
    // Testing in local space accounts for rotation and scale. When the point falls outside, the
    // world point and distance are still filled in.
    const Vector3 local = rect.Object().InverseTransformPoint(worldPoint);
    return rect.GetRect().Contains(Vector2(local));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint, const Camera* cam,
                                                              Vector3& worldPoint) {
    float distance = 0.0f;
    return RayToWorldPointInRectangle(rect, ScreenPointToRay(cam, screenPoint), worldPoint, distance);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint, const Camera* cam,
                                                              Vector2& localPoint) {
    // A miss leaves zero here, whereas the world-point version leaves its output as it was.
    localPoint = Vector2::Zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    localPoint = Vector2(rect.Object().InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* cam) {
    Vector3 world;
    float distance = 0.0f;
    return RayHitsRectangle(rect, ScreenPointToRay(cam, screenPoint), world, distance);
}

} // namespace engine
