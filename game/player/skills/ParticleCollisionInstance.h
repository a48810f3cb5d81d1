#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "game/player/skills/SkillDamage.h"

#include <vector>

// A projectile's hits: wherever its particles meet an object, the hit effects
// appear at each meeting, the projectile goes a little later, and a wild
// creature met (never the player's creature or a follower) takes the
// projectile's damage. Every collision report hits again. A creature is met
// through any of its colliders (its body parts are child objects), and the
// first reports can come in the frame the projectile is made, before its start.
class ParticleCollisionInstance : public engine::Component {
    ENGINE_TYPE(ParticleCollisionInstance, engine::Component)
public:
    engine::Ref<SkillDamage> Damage;
    std::vector<engine::AssetRef<engine::Template>> EffectsOnCollision;
    float DestroyTimeDelay = 5.0f;
    bool UseWorldSpacePosition = false;
    float Offset = 0.0f;
    engine::Vector3 rotationOffset;
    bool useOnlyRotationOffset = true;
    bool UseFirePointRotation = false;
    bool DestoyMainEffect = true;
    engine::Ref<engine::ParticleSystem> part;
    std::vector<engine::ParticleCollisionEvent> collisionEvents;
    engine::Ref<engine::ParticleSystem> ps;

    void Awake() override;
    void Start() override;
    void OnParticleCollision(engine::SceneObject& other) override;

    static void Reflect(engine::TypeBuilder<ParticleCollisionInstance>& t);
};
