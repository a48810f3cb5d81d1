#pragma once

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"

namespace engine {

// The plane of points p with Dot(normal, p) + distance == 0; normal is a unit vector
// and the positive side is the one it points to.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    // Through the point, facing along inNormal.
    Plane(const Vector3& inNormal, const Vector3& point)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, point)) {}

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }

    // True when the ray meets the plane in front of its origin; enter is the distance
    // along the ray to the meeting point. A ray parallel to the plane gives false and
    // enter 0; a plane behind the ray gives false and a negative enter.
    bool Raycast(const Ray& ray, float& enter) const {
        float along = Vector3::Dot(ray.direction, normal);
        float offset = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = offset / along;
        return enter > 0.0f;
    }
};

} // namespace engine
