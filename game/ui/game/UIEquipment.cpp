/*
 * Mirrors the player's equipment into a grid by polling: each Update matches the number of slot
 * views to the slots and refills them all, so a change to the equipment needs no notification.
 * Without a player the grid is left as it was.
 */
#include "game/ui/game/UIEquipment.h"

#include "engine/scene/TypeRegistration.h"
#include "game/player/Player.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/game/UIEquipmentSlot.h"
#include "game/ui/game/UIUtils.h"

ENGINE_REGISTER(UIEquipment)

void UIEquipment::Reflect(engine::TypeBuilder<UIEquipment>& t) {
    t.Field("slotTemplate", &UIEquipment::slotTemplate);
    t.Field("content", &UIEquipment::content);
}

void UIEquipment::Update() {
    if (!Player::player) return;
    PlayerEquipment& equipment =
        engine::Require(Player::player->GetComponent<PlayerEquipment>(), "PlayerEquipment of the player");
    const int count = static_cast<int>(equipment.slots.size());
    // This must run before the loop, which expects a child with a UIEquipmentSlot at every index
    // below count.
    UIUtils::BalanceCopies(engine::Require(slotTemplate.get(), "slotTemplate"), count, *content);
    for (int i = 0; i < count; ++i)
        engine::Require(content->GetChild(i)->GetComponent<UIEquipmentSlot>(), "UIEquipmentSlot").Show(equipment, i);
}

void UIEquipment::OnDisable() {
    if (!Player::player) return;
    // A missing component only skips the save here, whereas Update requires it.
    if (auto* equipment = Player::player->GetComponent<PlayerEquipment>()) PrefsKey::SaveEquipment(*equipment);
}
