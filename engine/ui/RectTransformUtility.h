#pragma once

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and user-interface rectangles, seen
// through a camera: the event camera of the rectangle's canvas (its world
// camera, or the main camera in world space). Without a camera (screen-overlay
// canvases) a screen point is the world point (x, y) looked at along +z.
class RectTransformUtility {
public:
    // The ray through a screen point: the camera's, or the overlay ray without one.
    static Ray ScreenPointToRay(const Camera* cam, const Vector2& screenPoint);
    // The screen point of a world point: the camera's projection, or (x, y) without one.
    static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
    // Where the ray through the screen point meets the rectangle's plane, in world space.
    // False when the ray runs along the plane or meets it behind its origin.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    // The same point in the rectangle's local space (the pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    // Whether the screen point lies inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* cam = nullptr);

    // The ray meets the rectangle's plane inside the rectangle: the world point and the distance along the
    // ray.
    static bool RayHitsRectangle(const RectTransform& rect, const Ray& ray, Vector3& worldPoint,
                                 float& distance);
    static bool RayToWorldPointInRectangle(const RectTransform& rect, const Ray& ray, Vector3& worldPoint,
                                           float& distance);
};

} // namespace engine
