/*
 * Runs the player's bag: Start makes the slots and loads them, a trigger touch hands this object
 * to the pickup, and panel drags become a merge, a split or a swap. The three moves check their
 * own indices, so they can also be called directly. Using an item leaves the change of the slot to
 * the item's definition, while dropping one only sets the amount to 0.
 */
#include "game/player/items/PlayerInventory.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Utils.h"
#include "game/player/items/Interactable.h"
#include "game/player/items/UsableItem.h"
#include "game/player/save/PrefsKey.h"

ENGINE_REGISTER(PlayerInventory)

void PlayerInventory::Reflect(engine::TypeBuilder<PlayerInventory>& t) {
    t.Field("size", &PlayerInventory::size);
    t.Field("defaultItems", &PlayerInventory::defaultItems);
    t.Field("splitKeys", &PlayerInventory::splitKeys);
    t.Field("dropRadius", &PlayerInventory::dropRadius);
    t.Field("dropSolverAttempts", &PlayerInventory::dropSolverAttempts);
    t.Method("OnDragAndDrop_InventorySlot_InventorySlot", &PlayerInventory::OnDragAndDrop_InventorySlot_InventorySlot);
    t.Method("OnDragAndClear_InventorySlot", &PlayerInventory::OnDragAndClear_InventorySlot);
    t.Method("UseItem", static_cast<void (PlayerInventory::*)(int)>(&PlayerInventory::UseItem));
    // DropItem has two overloads; the cast picks the one that takes a slot index.
    t.Method("DropItem", static_cast<void (PlayerInventory::*)(int)>(&PlayerInventory::DropItem));
}

void PlayerInventory::Start() {
    for (int i = 0; i < size; ++i) slots.emplace_back();
    PrefsKey::LoadInventory(*this);
}

void PlayerInventory::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& pickup = other.Object();
    if (pickup.Tag() != kDropItemTag) return;
    // Each of the creature's colliders that meets the pickup in the same step
    // reports it; the first touch switched it off, so the later ones collect nothing.
    if (!other.Enabled()) return;
    if (auto* first = pickup.GetComponent<engine::Collider>()) first->SetEnabled(false);
    // An ItemDrop looks up the PlayerInventory on the object passed here.
    if (auto* interactable = pickup.GetComponent<Interactable>()) interactable->OnInteract(Object());
}

bool PlayerInventory::ValidMove(int fromIndex, int toIndex) const {
    const int count = static_cast<int>(slots.size());
    // The indices must differ because the moves work on copies. Merging a stack of 5 with itself
    // under a maxStack of 20 would write back 0 and then 10, creating units.
    return 0 <= fromIndex && fromIndex < count && 0 <= toIndex && toIndex < count && fromIndex != toIndex;
}

void PlayerInventory::SwapInventoryInventory(int fromIndex, int toIndex) {
    if (!ValidMove(fromIndex, toIndex)) return;
    std::swap(slots[fromIndex], slots[toIndex]);
}

void PlayerInventory::InventorySplit(int fromIndex, int toIndex) {
    if (!ValidMove(fromIndex, toIndex)) return;
    ItemSlot from = slots[fromIndex];
    ItemSlot to = slots[toIndex];
    if (from.amount < 2 || to.amount != 0) return;
    to.item = from.item;
    // Integer division leaves the odd unit at the source: a stack of 5 puts 2 in the new slot and
    // keeps 3.
    to.amount = from.amount / 2;
    from.amount -= to.amount;
    slots[fromIndex] = from;
    slots[toIndex] = to;
}

void PlayerInventory::InventoryMerge(int fromIndex, int toIndex) {
    if (!ValidMove(fromIndex, toIndex)) return;
    ItemSlot from = slots[fromIndex];
    ItemSlot to = slots[toIndex];
    if (from.amount == 0 || to.amount == 0 || !(from.item == to.item)) return;
    const int put = to.IncreaseAmount(from.amount);
    // Only what fitted leaves the source. Moving 12 onto 15 with maxStack 20 puts 5 and leaves 7.
    from.DecreaseAmount(put);
    slots[fromIndex] = from;
    slots[toIndex] = to;
}

void PlayerInventory::UseItem(int index) {
    if (index < 0 || index >= static_cast<int>(slots.size()) || slots[index].amount < 1) return;
    // A copy, because Use may change the slot, and OnUsedItem still needs the item that was used.
    const Item used = slots[index].item;
    const auto* usable = dynamic_cast<const UsableItem*>(&used.data());
    if (!usable || usable->CanUse(*this, index) != Usability::Usable) return;
    usable->Use(*this, index);
    OnUsedItem(used);
}

void PlayerInventory::OnUsedItem(const Item& item) {
    if (const auto* usable = dynamic_cast<const UsableItem*>(&item.data())) usable->OnUsed(*this);
}

void PlayerInventory::DropItem(int index) {
    if (index < 0 || index >= static_cast<int>(slots.size()) || slots[index].amount == 0) return;
    DropItemAndClearSlot(index);
}

void PlayerInventory::DropItem(const Item&, int) {}

void PlayerInventory::DropItemAndClearSlot(int index) {
    ItemSlot slot = slots.at(index);
    slot.amount = 0;
    slots.at(index) = slot;
}

void PlayerInventory::OnDeath() {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].amount > 0) DropItemAndClearSlot(static_cast<int>(i));
}

void PlayerInventory::OnRespawn() {
    // Slots past the end of defaultItems, or whose default has no item, become empty.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i < defaultItems.size() && defaultItems[i].item)
            slots[i] = ItemSlot(Item(*defaultItems[i].item), defaultItems[i].amount);
        else
            slots[i] = ItemSlot();
    }
}

void PlayerInventory::OnDragAndDrop_InventorySlot_InventorySlot(const std::vector<int>& slotIndices) {
    if (slotIndices.size() < 2) return;
    const int from = slotIndices[0];
    const int to = slotIndices[1];
    if (!ValidMove(from, to)) return;
    // Equal items merge even while a split key is held. With the key held, other drags go to
    // InventorySplit, so one onto a different item or with a single unit changes nothing instead
    // of swapping.
    if (slots[from].amount > 0 && slots[to].amount > 0 && slots[from].item == slots[to].item)
        InventoryMerge(from, to);
    else if (RPGTool::Utils::AnyKeyPressed(splitKeys))
        InventorySplit(from, to);
    else
        SwapInventoryInventory(from, to);
}

void PlayerInventory::OnDragAndClear_InventorySlot(int slotIndex) {
    DropItem(slotIndex);
}
