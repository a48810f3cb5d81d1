#pragma once

#include "engine/scene/Component.h"
#include "game/player/items/Interactable.h"
#include "game/player/items/Item.h"
#include "game/player/items/ScriptableItem.h"

#include <memory>
#include <string>

// A pickup that puts `amount` units of its item into the player's inventory.
// A drop that does not fit stays where it is, with the collider the touch
// switched off, so it cannot be collected again.
class ItemDrop : public engine::Component, public Interactable {
    ENGINE_TYPE(ItemDrop, engine::Component)
public:
    std::shared_ptr<ScriptableItem> itemData;
    // Units to give; 0 after a successful pickup.
    int amount = 1;
    // Filled from itemData when its name is blank.
    Item item;

    // Fills the item and plays "DropItemShow".
    void Start() override;

    bool IsInteractable() override { return true; }
    // "" without a player or itemData, or for an amount of 0 or less; the name
    // for one unit; name + " x " + amount for more.
    std::string GetInteractionText() override;
    // Adds the units, saves the inventory, tells the quest system, shows the
    // pickup (cue, effect, banner, flight to the bag) and destroys the drop.
    void OnInteract(engine::SceneObject& player) override;

    static void Reflect(engine::TypeBuilder<ItemDrop>& t);

private:
    void FillItem();
};
