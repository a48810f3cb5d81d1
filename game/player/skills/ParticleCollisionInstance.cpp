/*
 * Turns particle collision reports into hit effects and damage. OnParticleCollision first spawns
 * the effects at each contact point, then schedules the projectile's removal, and last looks for a
 * creature to damage. The effects depend on the particle system cached in part, while the damage
 * step needs only the object that was met.
 */
#include "game/player/skills/ParticleCollisionInstance.h"

#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"

ENGINE_REGISTER(ParticleCollisionInstance)

namespace {
// The projectile outlives its last hit effects by this much.
constexpr float kMainEffectExtraSeconds = 0.5f;
} // namespace

void ParticleCollisionInstance::Reflect(engine::TypeBuilder<ParticleCollisionInstance>& t) {
    t.Field("Damage", &ParticleCollisionInstance::Damage);
    t.Field("EffectsOnCollision", &ParticleCollisionInstance::EffectsOnCollision);
    t.Field("DestroyTimeDelay", &ParticleCollisionInstance::DestroyTimeDelay);
    t.Field("UseWorldSpacePosition", &ParticleCollisionInstance::UseWorldSpacePosition);
    t.Field("Offset", &ParticleCollisionInstance::Offset);
    t.Field("rotationOffset", &ParticleCollisionInstance::rotationOffset);
    t.Field("useOnlyRotationOffset", &ParticleCollisionInstance::useOnlyRotationOffset);
    t.Field("UseFirePointRotation", &ParticleCollisionInstance::UseFirePointRotation);
    t.Field("DestoyMainEffect", &ParticleCollisionInstance::DestoyMainEffect);
    t.Field("ps", &ParticleCollisionInstance::ps);
}

void ParticleCollisionInstance::Awake() {
    // Fetched here as well as in Start because OnParticleCollision reads contacts through part,
    // and a report can arrive before Start has run.
    part = GetComponent<engine::ParticleSystem>();
}

void ParticleCollisionInstance::Start() {
    part = GetComponent<engine::ParticleSystem>();
}

void ParticleCollisionInstance::OnParticleCollision(engine::SceneObject& other) {
    engine::SceneObject& projectile = Object();
    if (!EffectsOnCollision.empty()) {
        part->GetCollisionEvents(other, collisionEvents);
        for (const engine::ParticleCollisionEvent& meeting : collisionEvents) {
            for (const auto& effectTemplate : EffectsOnCollision) {
                if (!effectTemplate) continue;
                // The effect is shifted along the surface normal: with an Offset of 0.1, a hit on
                // flat ground at height 0 spawns it at height 0.1.
                engine::SceneObject* effect =
                    engine::Instantiate(*effectTemplate, meeting.intersection + meeting.normal * Offset,
                                        engine::Quaternion::Identity());
                if (!UseWorldSpacePosition) effect->SetParent(&projectile);
                // The first matching rule wins: face the projectile, else take the fixed rotation,
                // else face away from the surface. A zero rotationOffset skips the fixed rotation
                // even when useOnlyRotationOffset is set.
                if (UseFirePointRotation) {
                    effect->LookAt(projectile.Position());
                } else if (useOnlyRotationOffset && rotationOffset != engine::Vector3::Zero()) {
                    effect->SetRotation(
                        engine::Quaternion::Euler(rotationOffset.x, rotationOffset.y, rotationOffset.z));
                } else {
                    effect->LookAt(meeting.intersection + meeting.normal);
                    effect->Rotate(rotationOffset);
                }
                engine::Destroy(effect, DestroyTimeDelay);
            }
        }
    }
    // Removal is delayed, so the damage step below still runs on a live projectile. With a
    // DestroyTimeDelay of 5, the effects go after 5 seconds and the projectile after 5.5.
    if (DestoyMainEffect) engine::Destroy(&projectile, DestroyTimeDelay + kMainEffectExtraSeconds);
    // Damage is applied once per report, however many contact points it holds, and also when there
    // are no hit effects.
    Creature* creature = other.GetComponentInParent<Creature>();
    if (!creature || !creature->Object().CompareTag(Creature::kTag) || creature->IsPlayer || creature->IsFollower)
        return;
    // Damage is demanded only after the filters, so a projectile that lacks it can still hit
    // scenery and show its effects.
    creature->OnParticleHit(engine::Require(Damage.Get(), "the projectile's SkillDamage"));
}
