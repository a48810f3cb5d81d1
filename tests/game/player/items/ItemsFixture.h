#pragma once

// The player of PlayerSceneTest with its inventory (10 slots) and equipment (5
// worn slots) started, and the test definitions under tests/content/game/Inventory:
// potions HealthPotion (stack 5), ManaPotion, RevivalPotion, SkillPotion,
// LevelPotion, BoxPotion, and equipment Helmet (stack 2) and Boots.

#include "game/player/items/PlayerEquipment.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/items/ScriptableItem.h"
#include "tests/game/player/PlayerSceneTest.h"

#include <string>
#include <vector>

namespace primeval::testing {

class ItemsTest : public PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        player = &StartedPlayer("GameScene", Hub::None);
        inventory = player->GetComponent<PlayerInventory>();
        equipment = player->GetComponent<PlayerEquipment>();
    }

    static Item ItemOf(const std::string& name) { return Item(engine::Require(ScriptableItem::Find(name), name.c_str())); }
    static ItemSlot Slot(const std::string& name, int amount) { return ItemSlot(ItemOf(name), amount); }
    // The slots as "Name amount" texts, "-" for an empty slot.
    static std::vector<std::string> Show(const std::vector<ItemSlot>& slots) {
        std::vector<std::string> out;
        for (const ItemSlot& s : slots) out.push_back(s.amount == 0 ? "-" : s.item.Name() + " " + std::to_string(s.amount));
        return out;
    }

    Player* player = nullptr;
    PlayerInventory* inventory = nullptr;
    PlayerEquipment* equipment = nullptr;
};

} // namespace primeval::testing
