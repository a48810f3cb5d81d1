/*
 * Adds bonuses to level-based damage and defence, and takes hits off a creature's health. Awake
 * gathers the providers once, while damage() and defense() ask them anew at each call, so a
 * changed bonus counts but a provider added later does not. DealDamageAt uses defense() only; the
 * size of the hit comes from its caller.
 */
#include "game/player/skills/Combat.h"

#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(DamageArea)
ENGINE_REGISTER(Combat)

void DamageArea::Reflect(engine::TypeBuilder<DamageArea>& t) {
    t.Field("multiplier", &DamageArea::multiplier);
}

void Combat::Reflect(engine::TypeBuilder<Combat>& t) {
    t.Field("baseDamage", &Combat::baseDamage);
    t.Field("baseDefense", &Combat::baseDefense);
    t.Field("onDamageEffect", &Combat::onDamageEffect);
}

void Combat::Awake() {
    bonusComponents_.clear();
    // ICombatBonus is not a component type, so all components are walked and cross-cast. The
    // pointers are borrowed: a provider has to outlive its use here.
    for (engine::Component* c : Object().GetComponentsInChildren<engine::Component>())
        if (auto* bonus = dynamic_cast<ICombatBonus*>(c)) bonusComponents_.push_back(bonus);
}

namespace {
// The level is the player's, whatever object the Combat sits on.
int PlayerLevel() {
    return engine::Require(Player::Instance.Get(), "Player.Instance (the player's record)").CurrentLevel;
}
} // namespace

int Combat::damage() const {
    int sum = baseDamage.Get(PlayerLevel());
    for (ICombatBonus* bonus : bonusComponents_) sum += bonus->GetDamageBonus();
    return sum;
}

int Combat::defense() const {
    int sum = baseDefense.Get(PlayerLevel());
    for (ICombatBonus* bonus : bonusComponents_) sum += bonus->GetDefenseBonus();
    return sum;
}

int Combat::DealDamageAt(engine::SceneObject* dealer, int amount, const engine::Vector3& hitPoint,
                         const engine::Collider* hitCollider) {
    Creature& creature = engine::Require(GetComponent<Creature>(), "the Creature of the combat");
    if (!(creature.Health > 0.0f)) return 0;
    const DamageArea* area = hitCollider ? hitCollider->Object().GetComponent<DamageArea>() : nullptr;
    const float multiplier = area ? area->multiplier : 1.0f;
    const int scaled = static_cast<int>(std::nearbyint(multiplier * static_cast<float>(amount)));
    // An amount of 15 with multiplier 1.5 gives 22.5, rounded to 22; a defence of 5 leaves 17, and
    // a defence of 30 still leaves 1.
    const int dealt = std::max(scaled - defense(), 1);
    creature.Health -= static_cast<float>(dealt);
    if (onDamageEffect) engine::Instantiate(*onDamageEffect, hitPoint, engine::Quaternion::Identity());
    // Raised after the health has dropped, so listeners see the new value, which can be below
    // zero.
    onReceivedDamage.Invoke(dealer, dealt);
    return dealt;
}
