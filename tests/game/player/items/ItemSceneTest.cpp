// The items in the demo scene: a kill's drop collected, a potion tapped in the
// bag, a helmet dragged onto a worn slot, a slot dragged into the world, and
// both containers back after the scene is loaded again.
#include "engine/core/Random.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/system/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"
#include "game/player/items/ItemDrop.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/items/ScriptableItem.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/pool/PoolManager.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ItemSceneTest : public primeval::testing::WorldTest {
protected:
    void Load() {
        World().Scenes().LoadNow("GameScene");
        World().Step();
        player = Player::Instance.Get();
        inventory = Player::player->GetComponent<PlayerInventory>();
        equipment = Player::player->GetComponent<PlayerEquipment>();
    }
    static std::string Bag(int i, const std::vector<ItemSlot>& slots) {
        const ItemSlot& s = slots.at(i);
        return s.amount == 0 ? "-" : s.item.Name() + " " + std::to_string(s.amount);
    }
    static std::string SlotPath(const char* grid, int i) {
        return std::string("GameUI/Canvas/InventoryPanel/") + grid + "/Content/" + std::to_string(i);
    }
    // A finger that presses the element at `from`, moves to a screen point over
    // no element of the interface in a few frames, and lifts there.
    void DragIntoTheWorld(const std::string& from) {
        EventSystem& events = *EventSystem::Current();
        const Vector2 start = *UISystem::ScreenPointOf(Require(SceneObject::FindByPath(from), "slot"));
        const Vector2 end(Screen::Width() * 0.06f, Screen::Height() * 0.55f);
        constexpr int kFinger = 7;
        events.ProcessPointer(kFinger, start, true);
        World().Step();
        for (int k = 1; k <= 5; ++k) {
            events.ProcessPointer(kFinger, start + (end - start) * (k / 5.0f), true);
            World().Step();
        }
        events.ProcessPointer(kFinger, end, false);
        World().Step();
    }
    void RunScript() {
        for (int frame = 0; frame < 120 && !UISystem::Get().ScriptIdle(); ++frame) World().Step();
        World().Step();
    }

    Player* player = nullptr;
    PlayerInventory* inventory = nullptr;
    PlayerEquipment* equipment = nullptr;
};

TEST_F(ItemSceneTest, ItemsAreCollectedUsedWornDroppedAndKept) {
    Random::InitState(7);
    Load();
    // The demo's own pickups are collected where the player stands; start from an empty bag.
    World().StepSeconds(1);
    // The coin box beside it: the creature's colliders all meet it in one step, and it pays once.
    const int goldBefore = PrefsKey::GameCoins();
    Player::player->SetPosition(Require(SceneObject::FindByName("CoinBox"), "CoinBox").Position());
    World().StepSeconds(0.5f);
    const std::string paid = "Nice! $" + std::to_string(PrefsKey::GameCoins() - goldBefore);
    EXPECT_EQ(SpawnManager::Instance->PickUps->Children().back()->Find(SpawnManager::kDescription)
                  ->GetComponent<Text>()->GetText(),
              paid);
    for (ItemSlot& s : inventory->slots) s = ItemSlot();
    // The bag button opens the panel.
    UISystem::Get().Click("GameUI/Canvas/CommmonPanel/InventoryButton");
    RunScript();
    ASSERT_TRUE(SceneObject::FindByPath("GameUI/Canvas/InventoryPanel")->ActiveSelf());

    // The player's kill: the wild Troo, in front of the player, dies by the player's attack and drops blood.
    // (The drifting clouds draw random numbers every step; they are taken away so the drop's draw is the
    // first of the step.)
    SceneObject::FindByName("Clouds")->SetActive(false);
    Creature& wild = *SceneObject::FindByName("Troo 1")->GetComponent<Creature>();
    wild.Object().SetPosition(Player::player->Position() + Player::player->Forward() * 6.0f);
    wild.IsAlwaysVisible = true; // active whatever the camera sees
    World().StepSeconds(0.5f);
    wild.IsPlayerAttack = true;
    wild.Health = 0;
    Random::Force(4); // the drop table's blood
    wild.UpdateHelath(); // its death handling pays the player's kill
    World().StepSeconds(0.1f);
    ItemDrop* drop = nullptr;
    for (ItemDrop* d : FindObjectsOfType<ItemDrop>())
        if (d->Object().Name() == "InventoryBlood(Clone)") drop = d;
    ASSERT_NE(drop, nullptr);
    // Walking under it: the drop floats 2 units above the ground, above the Troo's back.
    const Vector3 dropAt = drop->Object().Position();
    Player::player->SetPosition(Vector3(dropAt.x, dropAt.y - 2.0f, dropAt.z));
    World().StepSeconds(0.5f);
    EXPECT_EQ(Bag(0, inventory->slots), "BloodPotion 1");
    EXPECT_EQ(Prefs::GetString("PlayerInventory0"), "0_BloodPotion_1");
    const auto& banners = SpawnManager::Instance->PickUps->Children();
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back()->Find(SpawnManager::kDescription)->GetComponent<Text>()->GetText(),
              "Great! BloodPotion +1");
    EXPECT_GT(platform::pool::PoolManager::Get(SpawnManager::kEffectPool).SpawnedCount(SpawnManager::PoolKeys::Flight), 0);
    // A coin of the drop table floats as high and is collected the same way.
    const int gold = PrefsKey::GameCoins();
    Random::Force(0); // the drop table's coin
    SpawnManager::Instance->SpawnInventoryItems(wild.MaxHealth);
    const Vector3 coinAt = Player::player->Position() + Player::player->Forward() * player->SpawnForwardLength;
    Player::player->SetPosition(coinAt);
    World().StepSeconds(0.5f);
    EXPECT_EQ(PrefsKey::GameCoins(), gold + 5);

    // Tapping the potion heals.
    Creature& body = *player->PlayerCreature;
    body.Health = 20;
    UISystem::Get().Click(SlotPath("Inventory", 0));
    RunScript();
    EXPECT_GT(body.Health, 20.0f);
    EXPECT_EQ(Bag(0, inventory->slots), "-");

    // Greaves dragged onto a worn slot: bonuses and speed follow.
    inventory->slots[3] = ItemSlot(Item(*ScriptableItem::Find("SwiftGreaves")), 1);
    World().Step();
    const float speed = player->Speed();
    UISystem::Get().Drag(SlotPath("Inventory", 3), SlotPath("Equipment", 4));
    RunScript();
    EXPECT_EQ(Bag(4, equipment->slots), "SwiftGreaves 1");
    EXPECT_EQ(player->SpeedBonus, 6);
    EXPECT_FLOAT_EQ(player->Speed(), speed + 6);

    // A slot dragged into the world is emptied.
    inventory->slots[5] = ItemSlot(Item(*ScriptableItem::Find("SkillExpPotion")), 2);
    inventory->slots[6] = ItemSlot(Item(*ScriptableItem::Find("TreasureBox")), 1);
    World().Step();
    DragIntoTheWorld(SlotPath("Inventory", 6));
    EXPECT_EQ(Bag(6, inventory->slots), "-");
    EXPECT_EQ(Bag(5, inventory->slots), "SkillExpPotion 2");

    // Closing the panel saves both containers; the scene loaded again brings them back.
    UIMainScene::Instance->HidePanel("InventoryPanel");
    EXPECT_EQ(Prefs::GetString("PlayerEquipment4"), "4_SwiftGreaves_1");
    Load();
    EXPECT_EQ(Bag(5, inventory->slots), "SkillExpPotion 2");
    EXPECT_EQ(Bag(6, inventory->slots), "-");
    EXPECT_EQ(Bag(4, equipment->slots), "SwiftGreaves 1");
    EXPECT_EQ(player->SpeedBonus, 6);
}

} // namespace
