#pragma once

#include "engine/core/math/Vector3.h"

namespace engine {

// A half line from origin along a unit direction (normalised on construction; a zero
// direction stays zero).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
