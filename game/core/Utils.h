#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
}

namespace RPGTool {

// Helpers of the item and skill layer and its panels: key tests, physics casts
// that do not see one object, duration text, zoom input, the pointer-over-
// interface test, points on the walkable ground, and a rotation clamp.
class Utils {
public:
    // The layers of the parts of the object the last cast ignored, as they were
    // before it; every cast that ignores an object clears it first.
    static std::unordered_map<engine::Ref<engine::SceneObject>, int> castBackups;

    // ---- keys
    // Some key of the list was released this frame.
    static bool AnyKeyUp(const std::vector<engine::KeyCode>& keys);
    // Some key of the list was pressed this frame.
    static bool AnyKeyDown(const std::vector<engine::KeyCode>& keys);
    // Some key of the list is held.
    static bool AnyKeyPressed(const std::vector<engine::KeyCode>& keys);

    // ---- casts that do not see one object
    // 0 when the bounding boxes of the colliders meet; otherwise the distance
    // between a's point nearest to b's position and b's point nearest to a's.
    static float ClosestDistance(const engine::Collider& a, const engine::Collider& b);
    static bool RaycastWithout(const engine::Vector3& origin, const engine::Vector3& direction,
                               engine::RaycastHit& hit, float maxDistance, engine::SceneObject& ignore,
                               int layerMask);
    static bool LinecastWithout(const engine::Vector3& start, const engine::Vector3& end,
                                engine::RaycastHit& hit, engine::SceneObject& ignore, int layerMask);
    static bool SphereCastWithout(const engine::Vector3& origin, float sphereRadius,
                                  const engine::Vector3& direction, engine::RaycastHit& hit,
                                  float maxDistance, engine::SceneObject& ignore, int layerMask);
    // Runs `cast` while `ignore` and every part below it (inactive ones too) sit
    // on the layer "Ignore Raycast", then puts each part back on its own layer,
    // also when the cast raises an error.
    template <class Cast>
    static bool CastWithout(engine::SceneObject& ignore, Cast&& cast) {
        HideFromCasts(ignore);
        struct Restore {
            ~Restore() { RestoreLayers(); }
        } restore;
        return cast();
    }

    // ---- text
    // A duration for display: "2d 3h", " 1m 30s", " 2.5s" (below one day the
    // text begins with a space), "0s" for nothing.
    static std::string PrettySeconds(float seconds);

    // ---- zoom input
    // -1, 0 or 1: the sign of the raw "Mouse ScrollWheel" axis.
    static float GetAxisRawScrollUniversal();
    // With exactly two touches, how much farther apart they are than one frame earlier; else 0.
    static float GetPinch();
    // The scroll sign with a mouse present, else the pinch on a touch device, else 0.
    static float GetZoomUniversal();

    // ---- interface
    // The mouse pointer or some touch is over an element of the user interface.
    // (The engine's immediate-mode pass has no controls, so none is ever active.)
    static bool IsCursorOverUserInterface();

    // ---- walkable ground
    // A random point within radiusMultiplier of position in the ground plane,
    // moved to the nearest walkable point within twice that; position itself
    // when there is none.
    static engine::Vector3 RandomUnitCircleOnNavMesh(const engine::Vector3& position, float radiusMultiplier);
    // Up to solverAttempts random points as above; the first one that the
    // walkable ground connects to position in a straight line, or position.
    static engine::Vector3 ReachableRandomUnitCircleOnNavMesh(const engine::Vector3& position,
                                                              float radiusMultiplier, int solverAttempts);

    // Whether `other` can be reached from `origin` by a straight line within
    // maxDistance, from origin's centre or its top to other's centre, top or bottom.
    static bool IsReachableVertically(const engine::Collider& origin, const engine::Collider& other,
                                      float maxDistance);
    // The rotation with its angle about the x axis clamped to min..max degrees.
    static engine::Quaternion ClampRotationAroundXAxis(engine::Quaternion q, float min, float max);

    static void ResetRunValues();

private:
    static void HideFromCasts(engine::SceneObject& ignore);
    static void RestoreLayers();
};

} // namespace RPGTool
