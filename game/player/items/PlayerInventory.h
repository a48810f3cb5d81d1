#pragma once

#include "engine/input/KeyCode.h"
#include "game/player/items/Inventory.h"
#include "game/player/items/ScriptableItemAndAmount.h"

#include <vector>

// The player's inventory: `size` slots made on start and filled from the
// store, the pickups its trigger meets, the moves the inventory panels' drags
// ask for, and the use of an item.
class PlayerInventory : public Inventory {
    ENGINE_TYPE(PlayerInventory, Inventory)
public:
    // The tag of the pickups the trigger collects.
    static constexpr const char* kDropItemTag = "DropItem";

    int size = 10;
    // The contents OnRespawn restores (nothing calls it).
    std::vector<ScriptableItemAndAmount> defaultItems;
    // Keys that turn a drag onto an empty slot into a split.
    std::vector<engine::KeyCode> splitKeys{engine::KeyCode::LeftShift, engine::KeyCode::RightShift};
    // A drop position's radius and attempts (no operation uses them).
    float dropRadius = 1.0f;
    int dropSolverAttempts = 3;

    // Makes `size` empty slots, then loads them from the store.
    void Start() override;
    // A collider tagged "DropItem": its object's first collider goes off, then
    // its Interactable (if any) is interacted with by this object.
    void OnTriggerEnter(engine::Collider& other) override;

    // Moves; each needs both indices in range and different.
    void SwapInventoryInventory(int fromIndex, int toIndex);
    // Half a stack of 2 or more (rounded down) into an empty slot.
    void InventorySplit(int fromIndex, int toIndex);
    // What fits of the source into an equal non-empty target.
    void InventoryMerge(int fromIndex, int toIndex);

    // Uses the item of a non-empty slot when its definition is usable and agrees.
    void UseItem(int index);
    void OnUsedItem(const Item& item);
    // Empties a non-empty slot in range; nothing is placed in the world.
    void DropItem(int index);
    // No effect.
    void DropItem(const Item& item, int amount);
    void DropItemAndClearSlot(int index);
    void OnDeath();
    void OnRespawn();

    // ---- drag-and-drop messages
    // {from, to}: equal items merge; else a held split key splits; else the slots swap.
    void OnDragAndDrop_InventorySlot_InventorySlot(const std::vector<int>& slotIndices);
    // A slot dragged onto nothing is emptied.
    void OnDragAndClear_InventorySlot(int slotIndex);

    static void Reflect(engine::TypeBuilder<PlayerInventory>& t);

private:
    bool ValidMove(int fromIndex, int toIndex) const;
};
