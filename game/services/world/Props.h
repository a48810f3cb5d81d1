#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace engine {
class Rigidbody;
}

// A breakable world object: the player's creature breaks it by touching it.
// It plays its sound and the interact effect, may fling its mesh pieces apart
// (each tumbles and vanishes 5 to 6 s later), and may report to the quest
// system. It breaks once, even when several colliders enter together.
class Props : public engine::Component {
    ENGINE_TYPE(Props, engine::Component)
public:
    static constexpr float kPieceAngularDrag = 0.6f;
    static constexpr float kPieceDensity = 2.75f;
    static constexpr float kPieceLifetime = 5.0f; // plus up to 1 s
    static constexpr float kForceScale = 80.0f;
    static constexpr float kLiftBase = 1.7f;
    static constexpr float kTorqueScale = 1000.0f;

    engine::AssetRef<engine::AudioClip> CollisionSound;
    bool IsDetachChild = false;
    float DefaultStrength = 5.0f;
    float DefaultDrag = 0.9f;

    void OnTriggerEnter(engine::Collider& other) override;

    void Damage();
    void DetachChild();
    // Every active object of the prop's hierarchy (the prop included) with a mesh
    // (or every one), detached to the scene root.
    std::vector<engine::SceneObject*> UnparentChildren(bool onlyMeshes);
    // Pushes a piece outward and upward and spins it about the up axis.
    void ImpactForce(engine::Rigidbody& body, const engine::Vector3& direction, float strength);

    static void Reflect(engine::TypeBuilder<Props>& t);

private:
    bool broken_ = false;
};
