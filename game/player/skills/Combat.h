#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ObjectIntEvent.h"
#include "game/player/skills/LevelBased.h"

#include <vector>

// A provider of combat bonuses below a Combat (nothing in the game is one yet).
class ICombatBonus {
public:
    virtual ~ICombatBonus() = default;
    virtual int GetDamageBonus() = 0;
    virtual int GetDefenseBonus() = 0;
};

// A part of a body that takes more or less of a hit.
class DamageArea : public engine::Component {
    ENGINE_TYPE(DamageArea, engine::Component)
public:
    float multiplier = 1.0f;
    static void Reflect(engine::TypeBuilder<DamageArea>& t);
};

// Damage and defence by the player's level plus the bonuses of the providers
// found below it at creation, and the damage its creature takes from a hit.
// Nothing in play uses it yet.
class Combat : public engine::Component {
    ENGINE_TYPE(Combat, engine::Component)
public:
    LevelBasedInt baseDamage{1, 0};
    LevelBasedInt baseDefense{1, 0};
    engine::AssetRef<engine::Template> onDamageEffect;
    // Raised with the dealer and the damage dealt.
    ObjectIntEvent onReceivedDamage;

    void Awake() override;
    int damage() const;
    int defense() const;
    // A hit of `amount` on the creature of this object at `hitPoint`: the
    // amount times the hit collider's DamageArea multiplier, rounded, less
    // this defence, at least 1, is taken from a living creature's health, and
    // the damage effect appears at the hit. Answers the damage dealt (0 for a
    // creature that is dead already).
    int DealDamageAt(engine::SceneObject* dealer, int amount, const engine::Vector3& hitPoint,
                     const engine::Collider* hitCollider);

    static void Reflect(engine::TypeBuilder<Combat>& t);

private:
    std::vector<ICombatBonus*> bonusComponents_;
};
