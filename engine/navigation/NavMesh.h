#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"

namespace engine {

// Navigation queries over the walkable ground of the loaded scenes. The
// walkable surface is the surface of every enabled terrain wherever its slope
// is below the scene's limit (NavMeshSettings, else kDefaultMaxSlope degrees);
// it has one area, kWalkableArea, so an area mask that leaves bit 0 out finds
// nothing. Points are compared on the terrain's sample grid, so answers are
// exact to a fraction of one terrain cell.
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int kWalkableArea = 0;
    static constexpr float kDefaultMaxSlope = 45.0f;

    // The slope limit in degrees that the loaded scenes set.
    static float MaxSlope();

    // Whether the ground straight below or above (x, z) is walkable; `surface`
    // receives the point on it.
    static bool IsWalkable(float x, float z, Vector3* surface = nullptr);

    // The nearest walkable point within maxDistance of sourcePosition: the point
    // of the surface straight below or above it, or else the nearest point of
    // the terrain's sample grid. False, with an empty hit, when there is none.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);

    // Walks along the surface from below sourcePosition toward below
    // targetPosition. True (blocked) when the way leaves the walkable ground:
    // the hit holds the last walkable point and the ground distance to it; a
    // source that is not on walkable ground is blocked at once, at the source.
    // False when the target is reached: the hit holds the target on the surface.
    static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit,
                        int areaMask);
};

} // namespace engine
