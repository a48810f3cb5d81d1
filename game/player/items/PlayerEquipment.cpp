#include "game/player/items/PlayerEquipment.h"

#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"

#include <string>

ENGINE_REGISTER(PlayerEquipment)

void PlayerEquipment::Reflect(engine::TypeBuilder<PlayerEquipment>&) {}

int PlayerEquipment::GetHealthBonus() {
    SeamLog::Record("PlayerEquipment.GetHealthBonus");
    return 0;
}
int PlayerEquipment::GetManaBonus(int baseMana) {
    SeamLog::Record("PlayerEquipment.GetManaBonus", std::to_string(baseMana));
    return 0;
}
int PlayerEquipment::GetDamageBonus() {
    SeamLog::Record("PlayerEquipment.GetDamageBonus");
    return 0;
}
int PlayerEquipment::GetDefenseBonus() {
    SeamLog::Record("PlayerEquipment.GetDefenseBonus");
    return 0;
}
int PlayerEquipment::GetCooldownBonus() {
    SeamLog::Record("PlayerEquipment.GetCooldownBonus");
    return 0;
}
int PlayerEquipment::GetSpeedBonus() {
    SeamLog::Record("PlayerEquipment.GetSpeedBonus");
    return 0;
}
int PlayerEquipment::GetHealthRecoveryBonus() {
    SeamLog::Record("PlayerEquipment.GetHealthRecoveryBonus");
    return 0;
}
int PlayerEquipment::GetManaRecoveryBonus() {
    SeamLog::Record("PlayerEquipment.GetManaRecoveryBonus");
    return 0;
}
