/*
 * Redraws a fixed set of slot views from the player's inventory each frame. Start must have stored
 * the inventory reference first, since Update reads the slots through it and not through the
 * player.
 */
#include "game/ui/game/UIInventoryDrop.h"

#include "engine/scene/TypeRegistration.h"
#include "game/player/Player.h"
#include "game/ui/game/UIInventorySlot.h"

ENGINE_REGISTER(UIInventoryDrop)

void UIInventoryDrop::Reflect(engine::TypeBuilder<UIInventoryDrop>& t) {
    t.Field("slotTemplate", &UIInventoryDrop::slotTemplate);
    t.Field("content", &UIInventoryDrop::content);
    t.Field("inventory", &UIInventoryDrop::inventory);
}

void UIInventoryDrop::Start() {
    // Looked up once here, so Update needs no component search of its own each frame.
    if (Player::player) inventory = Player::player->GetComponent<PlayerInventory>();
}

void UIInventoryDrop::Update() {
    if (!Player::player) return;
    PlayerInventory& bag = *inventory;
    const int count = static_cast<int>(bag.slots.size());
    for (int i = 0; i < count; ++i) {
        // Content must hold a slot view for each inventory slot.
        engine::SceneObject& view = engine::Require(content->GetChild(i), "the slot view of an inventory slot");
        engine::Require(view.GetComponent<UIInventorySlot>(), "UIInventorySlot").Show(bag, i);
    }
}
