/*
 * Answers small questions about input, physics, navigation and text for the game code, mostly
 * without keeping state. The exception is castBackups: each cast that ignores an object goes
 * through CastWithout, which calls HideFromCasts, runs the query and lets RestoreLayers put the
 * layers back. IsReachableVertically is built on the linecast of that group. The search for a
 * reachable point draws candidates from RandomUnitCircleOnNavMesh and falls back to the starting
 * position.
 */
#include "game/core/Utils.h"

#include "engine/core/Random.h"
#include "engine/core/RunValues.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace RPGTool {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

std::unordered_map<engine::Ref<engine::SceneObject>, int> Utils::castBackups;

void Utils::ResetRunValues() {
    castBackups.clear();
}
ENGINE_RUN_VALUES(&Utils::ResetRunValues)

// ---------------------------------------------------------------- keys

namespace {
// Stops at the first key that passes the test; an empty list gives false.
template <class Test>
bool AnyKey(const std::vector<KeyCode>& keys, Test test) {
    for (KeyCode key : keys)
        if (test(key)) return true;
    return false;
}
} // namespace

bool Utils::AnyKeyUp(const std::vector<KeyCode>& keys) {
    return AnyKey(keys, &Input::GetKeyUp);
}
bool Utils::AnyKeyDown(const std::vector<KeyCode>& keys) {
    return AnyKey(keys, &Input::GetKeyDown);
}
bool Utils::AnyKeyPressed(const std::vector<KeyCode>& keys) {
    return AnyKey(keys, &Input::GetKey);
}

// ---------------------------------------------------------------- casts

float Utils::ClosestDistance(const engine::Collider& a, const engine::Collider& b) {
    if (a.Bounds().Intersects(b.Bounds())) return 0.0f;
    // Each point is the nearest to the other object's position, not to its surface, so the result
    // is an estimate that can exceed the real gap.
    const Vector3 onA = a.ClosestPoint(b.Object().Position());
    const Vector3 onB = b.ClosestPoint(a.Object().Position());
    return Vector3::Distance(onA, onB);
}

void Utils::HideFromCasts(engine::SceneObject& ignore) {
    // RestoreLayers leaves its entries in the map, so without this clear the next restore would
    // also write old layers to the parts of an earlier object. All casts share the map: a cast
    // callback must not start another CastWithout, which would drop the outer one's entries.
    castBackups.clear();
    auto hide = [](auto& self, engine::SceneObject& part) -> void {
        // The layer has to be saved before the next line overwrites it.
        castBackups[engine::Ref<engine::SceneObject>(&part)] = part.Layer();
        part.SetLayer(engine::Layers::kIgnoreRaycast);
        for (engine::SceneObject* child : part.Children()) self(self, *child);
    };
    hide(hide, ignore);
}

void Utils::RestoreLayers() {
    for (const auto& [part, layer] : castBackups)
        if (part) part->SetLayer(layer);
}

bool Utils::RaycastWithout(const Vector3& origin, const Vector3& direction, engine::RaycastHit& hit,
                           float maxDistance, engine::SceneObject& ignore, int layerMask) {
    return CastWithout(
        ignore, [&] { return engine::Physics::Raycast(origin, direction, hit, maxDistance, layerMask); });
}

bool Utils::LinecastWithout(const Vector3& start, const Vector3& end, engine::RaycastHit& hit,
                            engine::SceneObject& ignore, int layerMask) {
    return CastWithout(ignore, [&] { return engine::Physics::Linecast(start, end, hit, layerMask); });
}

bool Utils::SphereCastWithout(const Vector3& origin, float sphereRadius, const Vector3& direction,
                              engine::RaycastHit& hit, float maxDistance, engine::SceneObject& ignore,
                              int layerMask) {
    return CastWithout(ignore, [&] {
        return engine::Physics::SphereCast(origin, sphereRadius, direction, hit, maxDistance, layerMask);
    });
}

// ---------------------------------------------------------------- text

std::string Utils::PrettySeconds(float seconds) {
    // Whole milliseconds, to the nearest one.
    const double ms = std::round(static_cast<double>(seconds) * 1000.0);
    // Checked before the conversion, because casting NaN, an infinity or a value out of range to
    // long long is undefined.
    if (!std::isfinite(ms) || std::fabs(ms) > static_cast<double>(std::numeric_limits<long long>::max() / 2))
        throw std::invalid_argument("PrettySeconds: " + std::to_string(seconds) + " is not a duration");
    const long long total = static_cast<long long>(ms);
    // Each unit is the total in that unit, less what the larger units hold. 90061.5 seconds are
    // 90061500 ms: 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute, 1 second and 500 ms, shown as
    // "1d 1h 1m 1.5s".
    const long long days = total / 86'400'000;
    const long long hours = total / 3'600'000 % 24;
    const long long minutes = total / 60'000 % 60;
    const long long secs = total / 1000 % 60;
    const long long millis = total % 1000;
    std::string text;
    if (days > 0) text = std::to_string(days) + "d";
    if (hours > 0) text += " " + std::to_string(hours) + "h";
    if (minutes > 0) text += " " + std::to_string(minutes) + "m";
    // Tenths are cut off, not rounded: 2.99 seconds show as " 2.9s", and 2.05 as " 2.0s".
    if (millis > 0)
        text += " " + std::to_string(secs) + "." + std::to_string(millis / 100) + "s";
    else if (secs > 0)
        text += " " + std::to_string(secs) + "s";
    // A negative duration has no part above 0, so it also gives "0s".
    return text.empty() ? "0s" : text;
}

// ---------------------------------------------------------------- zoom input

float Utils::GetAxisRawScrollUniversal() {
    const float scroll = Input::GetAxisRaw("Mouse ScrollWheel");
    return scroll > 0 ? 1.0f : scroll < 0 ? -1.0f : 0.0f;
}

float Utils::GetPinch() {
    if (Input::TouchCount() != 2) return 0.0f;
    const engine::Touch first = Input::GetTouch(0);
    const engine::Touch second = Input::GetTouch(1);
    const float now = (first.position - second.position).Magnitude();
    // Position minus delta is where a finger was before. Fingers at x = 100 and 300 that moved by
    // -10 and +10 were 180 apart and are now 200, giving 20; closing fingers give a negative
    // value.
    const float before =
        ((first.position - first.deltaPosition) - (second.position - second.deltaPosition)).Magnitude();
    return now - before;
}

float Utils::GetZoomUniversal() {
    // The mouse wins on a device that has both. The scales differ: a scroll gives a sign, a pinch
    // a distance in touch position units.
    if (Input::MousePresent()) return GetAxisRawScrollUniversal();
    if (Input::TouchSupported()) return GetPinch();
    return 0.0f;
}

// ---------------------------------------------------------------- interface

bool Utils::IsCursorOverUserInterface() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return false;
    if (events->IsPointerOverGameObject(engine::EventSystem::kMouseLeftId)) return true;
    for (const engine::Touch& touch : Input::Touches())
        if (events->IsPointerOverGameObject(touch.fingerId)) return true;
    return false;
}

// ---------------------------------------------------------------- walkable ground

Vector3 Utils::RandomUnitCircleOnNavMesh(const Vector3& position, float radiusMultiplier) {
    const engine::Vector2 circle = engine::Random::InsideUnitCircle() * radiusMultiplier;
    const Vector3 point = position + Vector3(circle.x, 0.0f, circle.y);
    engine::NavMeshHit hit;
    // The search is centred on the random point, so the result can lie up to three times
    // radiusMultiplier from position.
    if (engine::NavMesh::SamplePosition(point, hit, radiusMultiplier * 2.0f, engine::NavMesh::AllAreas))
        return hit.position;
    return position;
}

Vector3 Utils::ReachableRandomUnitCircleOnNavMesh(const Vector3& position, float radiusMultiplier,
                                                  int solverAttempts) {
    for (int attempt = 0; attempt < solverAttempts; ++attempt) {
        const Vector3 point = RandomUnitCircleOnNavMesh(position, radiusMultiplier);
        engine::NavMeshHit hit;
        // A true result means the ray was stopped before the point, so that candidate is passed
        // over. A candidate that fell back to position itself can also be returned.
        if (!engine::NavMesh::Raycast(position, point, hit, engine::NavMesh::AllAreas)) return point;
    }
    return position;
}

// ---------------------------------------------------------------- reach and rotation

bool Utils::IsReachableVertically(const engine::Collider& origin, const engine::Collider& other,
                                  float maxDistance) {
    const engine::Bounds target = other.Bounds();
    const Vector3 up(0.0f, target.extents.y, 0.0f);
    const Vector3 targets[] = {target.center, target.center + up, target.center - up};
    const engine::Bounds from = origin.Bounds();
    // Every layer except the one LinecastWithout moves the origin's parts to; including it would
    // let the line hit the origin itself.
    const int everything = ~(1 << engine::Layers::kIgnoreRaycast);
    auto reaches = [&](const Vector3& start, float range) {
        for (const Vector3& end : targets) {
            engine::RaycastHit hit;
            // The first thing hit must be the target collider, so an obstacle in between makes
            // this line fail.
            if (LinecastWithout(start, end, hit, origin.Object(), everything) &&
                hit.collider.Get() == &other && hit.distance <= range)
                return true;
        }
        return false;
    };
    if (reaches(from.center, maxDistance)) return true;
    // Starting from the top uses up the half height: with maxDistance 3 and a half height of 1,
    // the line may be 2 long. A half height above maxDistance leaves a negative range that no hit
    // meets.
    return reaches(from.center + Vector3(0.0f, from.extents.y, 0.0f), maxDistance - from.extents.y);
}

engine::Quaternion Utils::ClampRotationAroundXAxis(engine::Quaternion q, float min, float max) {
    // Scaling to w = 1 turns x into the tangent of half the x angle, which the arctangent below
    // reads back. The caller must pass a w other than 0.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float angleX = 2.0f * engine::Mathf::Rad2Deg * std::atan(q.x);
    angleX = engine::Mathf::Clamp(angleX, min, max);
    // With a maximum of 60 degrees, an angle of 80 becomes 60 and x becomes tan(30°), about 0.577.
    // y and z keep their scaled values, and the result is not brought back to unit length here.
    q.x = std::tan(0.5f * engine::Mathf::Deg2Rad * angleX);
    return q;
}

} // namespace RPGTool
