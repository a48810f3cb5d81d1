#pragma once

#include "engine/scene/Component.h"

// The player's worn items, whose bonuses the player's record sums
// (Player::RefreshEquip).
//
// Seam: every bonus sum is 0 and each call is recorded (SeamLog) until the
// inventory and equipment are built.
class PlayerEquipment : public engine::Component {
    ENGINE_TYPE(PlayerEquipment, engine::Component)
public:
    int GetHealthBonus();
    int GetManaBonus(int baseMana);
    int GetDamageBonus();
    int GetDefenseBonus();
    int GetCooldownBonus();
    int GetSpeedBonus();
    int GetHealthRecoveryBonus();
    int GetManaRecoveryBonus();

    static void Reflect(engine::TypeBuilder<PlayerEquipment>& t);
};
