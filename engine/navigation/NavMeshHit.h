#pragma once

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector3.h"

namespace engine {

// The answer of a navigation query: the point found on the walkable surface
// (or where a line along it stopped), the surface normal there, the distance
// from the query's source, the area mask of the point and whether anything was
// found or met. A query that finds nothing leaves the position at infinity.
struct NavMeshHit {
    Vector3 position{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 normal;
    float distance = Mathf::Infinity;
    int mask = 0;
    bool hit = false;
};

} // namespace engine
