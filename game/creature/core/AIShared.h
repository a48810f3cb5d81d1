#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/creature/core/Creature.h"

// Small queries the AI's goal choice and its behaviour execution share.
namespace AIShared {

// Goal countdowns in physics steps.
inline constexpr float kGoalCount = 4000.0f;    // a goal chosen by the AI
inline constexpr float kThreatCount = 1000.0f;  // a flight or fight against a threat
inline constexpr float kContestCount = 500.0f;  // a ritual fight of two herd mates
inline constexpr float kRestingCount = 5000.0f; // resting, eating or drinking

// The creature on an object (a list entry or a goal object), or null when the
// object is gone or holds no creature.
inline Creature* CreatureOn(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o ? o->GetComponent<Creature>() : nullptr;
}

inline engine::Vector3 CentreOfMass(const Creature& c) {
    return c.body->WorldCenterOfMass();
}

// The goal point (0, 0, 0) stands for no goal.
inline bool IsNone(const engine::Vector3& point) {
    return point == engine::Vector3::Zero();
}

} // namespace AIShared
