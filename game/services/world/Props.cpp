/*
 * Breaks a prop once, either on contact with the player's layer or through a direct call to
 * Damage. Damage runs the sound, the effect, the optional break-up, the destruction and the quest
 * message in that order. For the break-up, DetachChild takes the pieces from UnparentChildren,
 * gives each a body and passes it to ImpactForce. Detached pieces no longer belong to the prop, so
 * they outlast it and are destroyed on their own timers.
 */
#include "game/services/world/Props.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/EffectPaths.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/quests/QuestMessageSender.h"

#include <string>

ENGINE_REGISTER(Props)

void Props::Reflect(engine::TypeBuilder<Props>& t) {
    t.Field("CollisionSound", &Props::CollisionSound);
    t.Field("IsDetachChild", &Props::IsDetachChild);
    t.Field("DefaultStrength", &Props::DefaultStrength);
    t.Field("DefaultDrag", &Props::DefaultDrag);
    t.Method("Damage", &Props::Damage);
    t.Method("DetachChild", &Props::DetachChild);
}

void Props::OnTriggerEnter(engine::Collider& other) {
    if (broken_ || other.Object().Layer() != engine::Layers::NameToLayer(SpawnManager::kPlayerLayer)) return;
    Damage();
}

void Props::Damage() {
    // Tested here as well as in the trigger, because Damage is also registered by name and can be
    // called without a contact.
    if (broken_) return;
    broken_ = true;
    if (CollisionSound) AudioManager::Instance->PlaySound(CollisionSound);
    SpawnManager::Instance->SpawnEffect(Object().Position(), std::string(EffectPaths::Interact));
    if (IsDetachChild) {
        IsDetachChild = false;
        DetachChild();
        // A prop with a mesh of its own is one of the pieces and has just been pushed. Turning off
        // its collider and making its body kinematic takes it out of the simulation. This has to
        // follow DetachChild, which may have added that body.
        if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
        if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    }
    engine::Destroy(&Object());
    if (auto* quest = GetComponent<platform::quests::QuestMessageSender>(); quest && !quest->messagesToSend.empty())
        quest->SendToMessageSystem(0);
}

std::vector<engine::SceneObject*> Props::UnparentChildren(bool onlyMeshes) {
    std::vector<engine::SceneObject*> pieces;
    // An explicit stack walks the hierarchy depth first, parents before children; pushing the
    // children in reverse makes them come off in their own order. An inactive object is skipped
    // together with everything below it.
    std::vector<engine::SceneObject*> open{&Object()};
    while (!open.empty()) {
        engine::SceneObject* o = open.back();
        open.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        if (!onlyMeshes || o->GetComponent<engine::MeshRenderer>()) pieces.push_back(o);
        const auto& children = o->Children();
        open.insert(open.end(), children.rbegin(), children.rend());
    }
    // Detaching waits until the walk is over, because changing parents alters the child lists the
    // walk reads.
    for (engine::SceneObject* piece : pieces) piece->SetParent(nullptr, true);
    return pieces;
}

void Props::DetachChild() {
    const engine::Vector3 centre = Object().Position();
    for (engine::SceneObject* piece : UnparentChildren(true)) {
        auto* body = piece->GetComponent<engine::Rigidbody>();
        if (!body) body = piece->AddComponent<engine::Rigidbody>();
        // Only a piece without a collider gets a box and a mass worked out from density. The box
        // is added first because that mass depends on the collider's volume. A piece that already
        // has a collider keeps its body's mass.
        if (!piece->GetComponent<engine::Collider>()) {
            piece->AddComponent<engine::BoxCollider>();
            body->SetDensity(kPieceDensity);
        }
        body->SetDrag(DefaultDrag);
        body->SetAngularDrag(kPieceAngularDrag);
        // Comes after the mass is settled, since ImpactForce scales its lift by the mass.
        ImpactForce(*body, (piece->Position() - centre).Normalized(), DefaultStrength);
        // The prop itself can be in the list but gets no timer here; Damage destroys it.
        if (piece != &Object()) engine::Destroy(piece, kPieceLifetime + engine::Random::Range(0.0f, 1.0f));
    }
}

void Props::ImpactForce(engine::Rigidbody& body, const engine::Vector3& direction, float strength) {
    const engine::Vector3 up = engine::Vector3::Up();
    // For a mass of 2 the lift lies between 0.3 * 2 + 1.7 = 2.3 and 1.0 * 2 + 1.7 = 3.7, so
    // heavier pieces get a stronger upward part.
    const float lift = engine::Random::Range(0.3f, 1.0f) * body.Mass() + kLiftBase;
    // With the default strength of 5 the factor is 5 * 80 = 400, applied to the outward direction
    // and the lift together.
    body.AddForce(strength * kForceScale * (direction + up * lift));
    // Gives 70 to 110 degrees. Turning a level push direction that far about the up axis yields a
    // torque axis roughly across the flight, so the piece tumbles along its path.
    const float turn = static_cast<float>(engine::Random::Range(-20, 20 + 1)) + 90.0f;
    body.AddTorque((engine::Quaternion::AngleAxis(turn, up) * direction) * kTorqueScale);
}
