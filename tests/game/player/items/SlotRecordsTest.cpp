// The stored inventory and equipment slots.
#include "engine/scene/Resources.h"
#include "engine/storage/Prefs.h"
#include "game/player/items/EquipmentItem.h"
#include "game/player/save/PrefsKey.h"
#include "tests/game/player/items/ItemsFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using primeval::testing::ItemsTest;

namespace {

// Checks that inventory and equipment slots survive being stored as text records and loaded into a
// new scene. Each slot has its own key, and a record reads index_name_amount, such as
// 0_HealthPotion_3. The tests write slots or raw records, call Reenter so that a new player loads
// them, then compare the slots and often save again to see what the store holds. Records that
// could not be loaded are held back and survive a save until the player fills their slot.
class SlotRecordsTest : public ItemsTest {
protected:
    // A new scene of the same run with the player, started from the store.
    void Reenter() {
        // The new scene brings a new player, so all three pointers are fetched again. The old ones
        // belong to the scene before.
        player = &StartedPlayer("GameScene", Hub::None);
        inventory = player->GetComponent<PlayerInventory>();
        equipment = player->GetComponent<PlayerEquipment>();
    }
};

TEST_F(SlotRecordsTest, BothContainersComeBackAsSaved) {
    inventory->slots[0] = Slot("HealthPotion", 3);
    // The slot still names ManaPotion, but the amount decides: with 0 units an empty record is
    // stored.
    inventory->slots[4] = Slot("ManaPotion", 0); // emptied
    equipment->slots[1] = Slot("Helmet", 1);
    PrefsKey::SaveInventory(*inventory);
    PrefsKey::SaveEquipment(*equipment);
    EXPECT_EQ(Prefs::GetString("PlayerInventory0"), "0_HealthPotion_3");
    EXPECT_EQ(Prefs::GetString("PlayerInventory4"), "");
    EXPECT_EQ(Prefs::GetString("PlayerEquipment1"), "1_Helmet_1");
    EXPECT_EQ(Prefs::GetString("PlayerEquipment0"), "");

    Reenter();
    EXPECT_EQ(Show(inventory->slots)[0], "HealthPotion 3");
    EXPECT_EQ(Show(inventory->slots)[4], "-");
    EXPECT_EQ(Show(equipment->slots)[1], "Helmet 1");
    EXPECT_EQ(player->DefenseBonus, 5); // the bonuses follow the loaded equipment

    // Taking the helmet off and saving removes it for good.
    equipment->slots[1].amount = 0;
    PrefsKey::SaveEquipment(*equipment);
    EXPECT_EQ(Prefs::GetString("PlayerEquipment1"), "");
    Reenter();
    EXPECT_EQ(Show(equipment->slots)[1], "-");
}

TEST_F(SlotRecordsTest, RecordsThatCannotBeUsedAreSkippedOrRejectedAndKept) {
    struct Case {
        const char* key;
        const char* record;
        const char* loaded; // the slot after the load
        const char* warning; // part of the warning, "" for none
        // An amount of 8 is cut to the stack of 5 with a warning, and the save then writes the
        // corrected amount, so the record is not kept. The record with index 9 loads into slot 2,
        // because the key decides the place, and it too is rewritten. Unreadable amounts, unknown
        // names and a potion among the worn slots leave the slot empty and the record as it was.
        bool kept;           // the record survives a save of the unchanged slot
    } cases[] = {
        {"PlayerInventory2", "2_Renamed_3", "-",
         "LoadInventory: skipped item Renamed for Player(Clone) because it doesn't exist anymore.", true},
        {"PlayerInventory2", "2_HealthPotion", "-", "", true},
        {"PlayerInventory2", "9_HealthPotion_3", "HealthPotion 3", "", false}, // the stored index is not used
        {"PlayerInventory2", "2_HealthPotion_-1", "-", "rejected the record PlayerInventory2", true},
        {"PlayerInventory2", "2_HealthPotion_x", "-", "rejected the record PlayerInventory2", true},
        {"PlayerInventory2", "2_HealthPotion_8", "HealthPotion 5", "PlayerInventory2", false},
        {"PlayerInventory2", "2_HealthPotion_0", "-", "", false},
        {"PlayerEquipment2", "2_HealthPotion_1", "-", "rejected the record PlayerEquipment2", true},
        {"PlayerEquipment2", "2_Renamed_1", "-",
         "LoadInventory: skipped item Renamed for Player(Clone) because it doesn't exist anymore.", true},
    };
    for (const Case& c : cases) {
        // Removes what the case before left in the store. The record must be written before
        // Reenter, because the slots are loaded when the player starts.
        Prefs::DeleteAll();
        Prefs::SetString(c.key, c.record);
        Log::Clear();
        Reenter();
        const bool worn = std::string(c.key).starts_with("PlayerEquipment");
        EXPECT_EQ(Show(worn ? equipment->slots : inventory->slots)[2], c.loaded) << c.record;
        // A case without a warning text demands that the load logged no warning at all.
        if (*c.warning)
            EXPECT_TRUE(Log::Contains(c.warning, LogLevel::Warning)) << c.record;
        else
            EXPECT_EQ(Log::Count(LogLevel::Warning), 0u) << c.record;
        // Saves the container just as it was loaded, so any change in the record comes from the
        // load and save alone.
        worn ? PrefsKey::SaveEquipment(*equipment) : PrefsKey::SaveInventory(*inventory);
        EXPECT_EQ(Prefs::GetString(c.key) == c.record, c.kept) << c.record;
    }
}

TEST_F(SlotRecordsTest, WhileDefinitionsShareANameEveryRecordIsSkippedAndKept) {
    Prefs::SetString("PlayerInventory0", "0_HealthPotion_2");
    Prefs::SetString("PlayerEquipment1", "1_Helmet_1");
    // Only Boots is doubled, yet HealthPotion and Helmet below fail to load as well, because one
    // shared name makes every lookup fail. The reset makes the next load read the definitions
    // again.
    engine::Resources::Add("Inventory/Elsewhere/Boots", std::make_shared<EquipmentItem>());
    ScriptableItem::ResetRunValues();
    Reenter();
    EXPECT_EQ(Show(inventory->slots)[0], "-");
    EXPECT_EQ(Show(equipment->slots)[1], "-");
    EXPECT_TRUE(Log::Contains("LoadInventory: skipped item HealthPotion", LogLevel::Warning));
    PrefsKey::SaveInventory(*inventory);
    PrefsKey::SaveEquipment(*equipment);
    EXPECT_EQ(Prefs::GetString("PlayerInventory0"), "0_HealthPotion_2");
    EXPECT_EQ(Prefs::GetString("PlayerEquipment1"), "1_Helmet_1");
}

TEST_F(SlotRecordsTest, AKeptRecordGivesWayOnceThePlayerPutsSomethingThere) {
    Prefs::SetString("PlayerInventory1", "1_Renamed_2");
    Reenter();
    PrefsKey::SaveInventory(*inventory);
    // The second save shows that the record is still held after the first one, not just written
    // back once.
    PrefsKey::SaveInventory(*inventory);
    EXPECT_EQ(Prefs::GetString("PlayerInventory1"), "1_Renamed_2");
    inventory->slots[1] = Slot("ManaPotion", 1);
    PrefsKey::SaveInventory(*inventory);
    EXPECT_EQ(Prefs::GetString("PlayerInventory1"), "1_ManaPotion_1");
    inventory->slots[1].amount = 0; // emptied again: the old record does not come back
    PrefsKey::SaveInventory(*inventory);
    EXPECT_EQ(Prefs::GetString("PlayerInventory1"), "");
}

} // namespace
