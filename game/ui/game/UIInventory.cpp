/*
 * Keeps the grid's slot views in step with the player's inventory by redrawing them all each
 * frame, and stores the inventory when the grid is disabled. Without a player both steps are
 * skipped.
 */
#include "game/ui/game/UIInventory.h"

#include "engine/scene/TypeRegistration.h"
#include "game/player/Player.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/game/UIInventorySlot.h"
#include "game/ui/game/UIUtils.h"

ENGINE_REGISTER(UIInventory)

void UIInventory::Reflect(engine::TypeBuilder<UIInventory>& t) {
    t.Field("slotTemplate", &UIInventory::slotTemplate);
    t.Field("content", &UIInventory::content);
}

void UIInventory::Update() {
    if (!Player::player) return;
    PlayerInventory& inventory =
        engine::Require(Player::player->GetComponent<PlayerInventory>(), "PlayerInventory of the player");
    const int count = static_cast<int>(inventory.slots.size());
    // Must run before the loop, which indexes the children of content from 0 to count - 1 and
    // needs a view at each place.
    UIUtils::BalanceCopies(engine::Require(slotTemplate.get(), "slotTemplate"), count, *content);
    for (int i = 0; i < count; ++i)
        engine::Require(content->GetChild(i)->GetComponent<UIInventorySlot>(), "UIInventorySlot").Show(inventory, i);
}

void UIInventory::OnDisable() {
    if (!Player::player) return;
    // A player without an inventory is tolerated here and nothing is saved, whereas Update
    // requires one.
    if (auto* inventory = Player::player->GetComponent<PlayerInventory>()) PrefsKey::SaveInventory(*inventory);
}
