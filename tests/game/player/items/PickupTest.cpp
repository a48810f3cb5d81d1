// The world pickups: item drops, coin boxes and pooled coins.
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/player/items/ItemBox.h"
#include "game/player/items/ItemCoins.h"
#include "game/player/items/ItemDrop.h"
#include "game/player/save/PrefsKey.h"
#include "platform/pool/Pool.h"
#include "platform/quests/MessageSystem.h"
#include "platform/quests/QuestMessageSender.h"
#include "platform/pool/PoolManager.h"
#include "tests/game/player/items/ItemsFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using primeval::testing::ItemsTest;

namespace {

// Follows the world pickups from placement to payout: item drops, coin boxes and coins handed out
// by a pool. A test usually places a pickup 30 units away, steps the world so that it starts, then
// either moves it onto the player for the colliders to meet or calls OnInteract directly. The
// result is read from the inventory slots, the stored coins, the recorded sounds and the newest
// banner. The coin tests add a pool and count world time, because an uncollected coin returns on a
// timer.
class PickupTest : public ItemsTest {
protected:
    // A pickup template of tests/content/game/player, placed `ahead` units in front of the player.
    SceneObject* Place(const char* path, float ahead = 0.0f) {
        // The offset runs along the world's z axis, whichever way the player faces.
        const Vector3 at = player->Object().Position() + Vector3(0, 0, ahead);
        return Instantiate(*Resources::Load<Template>(path), at, Quaternion::Identity());
    }
    // The texts of the newest banner: "Header: Description".
    static std::string Banner() {
        const auto& banners = SpawnManager::Instance->PickUps->Children();
        // With no banner shown yet, back() below would have no element to return.
        if (banners.empty()) return "";
        auto text = [&](const char* part) { return banners.back()->Find(part)->GetComponent<Text>()->GetText(); };
        return text(SpawnManager::kHeader) + ": " + text(SpawnManager::kDescription);
    }
};

TEST_F(PickupTest, TheInteractionTextNamesTheItemAndItsAmount) {
    SceneObject* o = Place("player/HealthDrop", 30);
    auto& drop = *o->GetComponent<ItemDrop>();
    World().Step(); // start fills the item
    // One unit shows the bare name and larger amounts add " x 3" and the like. Zero and negative
    // amounts both give an empty text.
    const struct {
        int amount;
        const char* text;
    } cases[] = {{1, "HealthPotion"}, {3, "HealthPotion x 3"}, {0, ""}, {-2, ""}};
    for (const auto& c : cases) {
        drop.amount = c.amount;
        EXPECT_EQ(drop.GetInteractionText(), c.text) << c.amount;
    }
    drop.amount = 3;
    // Without an item the text is empty even with 3 units, yet the drop still answers that it can
    // be interacted with.
    drop.itemData.reset();
    EXPECT_EQ(drop.GetInteractionText(), "");
    EXPECT_TRUE(drop.IsInteractable());
}

TEST_F(PickupTest, WalkingOverADropAddsItsUnitsSavesAndShowsThePickup) {
    SceneObject* o = Place("player/HealthDrop", 30);
    o->GetComponent<ItemDrop>()->amount = 3;
    // Its first configured quest message goes to the quest system.
    auto* sender = o->AddComponent<platform::quests::QuestMessageSender>();
    // Both messages are listened for below, so a sender that sent more than the first would show
    // up as an extra entry in the heard list.
    sender->messagesToSend = {{"Find", "HealthPotion", {}}, {"Other", "", {}}};
    std::vector<std::string> heard;
    for (const char* message : {"Find", "Other"})
        platform::quests::MessageSystem::AddListener(this, message, "", [&](const platform::quests::MessageArgs& m) {
            heard.push_back(m.message + " " + m.parameter);
        });
    World().Step();
    EXPECT_EQ(AudioRecorder::Current().Count("DropItemShow"), 1);
    // Moving the drop onto the player makes the colliders meet. The short run that follows gives
    // physics time to report it and the drop time to be destroyed.
    o->SetPosition(player->Object().Position());
    World().StepSeconds(0.1f);
    EXPECT_EQ(Show(inventory->slots)[0], "HealthPotion 3");
    EXPECT_EQ(Prefs::GetString("PlayerInventory0"), "0_HealthPotion_3");
    EXPECT_EQ(Banner(), "PickUp: Great! HealthPotion +1"); // +1 whatever the amount
    EXPECT_EQ(AudioRecorder::Current().Count("DropItemInteract"), 1);
    EXPECT_EQ(SceneObject::FindByName("HealthDrop(Clone)"), nullptr); // destroyed
    EXPECT_EQ(heard, (std::vector<std::string>{"Find HealthPotion"}));
    // The listeners write to the local list by reference, so they must be gone before this test
    // returns.
    platform::quests::MessageSystem::RemoveAllListeners(this);
}

TEST_F(PickupTest, ADropThatDoesNotFitStaysAndCannotBeCollectedLater) {
    // Every slot is taken, and by a different item, so the potion finds neither a free slot nor a
    // stack to join.
    for (ItemSlot& s : inventory->slots) s = Slot("Boots", 1);
    SceneObject* o = Place("player/HealthDrop", 30);
    World().Step();
    o->SetPosition(player->Object().Position());
    World().StepSeconds(0.1f);
    auto* drop = o->GetComponent<ItemDrop>();
    EXPECT_EQ(drop->amount, 1);
    EXPECT_FALSE(o->GetComponent<Collider>()->Enabled());
    // Room now, and the player walks off and back: the switched-off collider meets nothing.
    inventory->slots[4] = ItemSlot();
    // The drop has to leave before it comes back. If it stayed in place, no new contact could
    // begin and the check would prove nothing about the collider.
    o->SetPosition(player->Object().Position() + Vector3(0, 0, 30));
    World().StepSeconds(0.1f);
    o->SetPosition(player->Object().Position());
    World().StepSeconds(0.1f);
    EXPECT_EQ(Show(inventory->slots)[4], "-");
    EXPECT_EQ(drop->amount, 1);
}

TEST_F(PickupTest, AnEmptiedDropDoesNothingWhenTouchedAgain) {
    SceneObject* o = Place("player/HealthDrop", 30);
    World().Step();
    auto& drop = *o->GetComponent<ItemDrop>();
    drop.OnInteract(player->Object());
    EXPECT_EQ(drop.amount, 0);
    AudioRecorder::Current().Clear();
    // Called directly, without a world step in between, since a step would remove the emptied
    // drop. The sounds were cleared after the first call, so the count of 0 belongs to this one.
    drop.OnInteract(player->Object());
    EXPECT_EQ(Show(inventory->slots)[0], "HealthPotion 1");
    EXPECT_EQ(AudioRecorder::Current().Count("DropItemInteract"), 0);
}

TEST_F(PickupTest, ACoinBoxPaysTenToTwentyNineCoins) {
    // The two ends of the payout range.
    for (const int forced : {10, 29}) {
        SceneObject* o = Place("player/CoinBox", 30);
        World().Step();
        const int before = PrefsKey::GameCoins();
        Random::ClearDraws();
        Random::StartRecording();
        Random::Force(forced);
        o->GetComponent<ItemBox>()->OnInteract(player->Object());
        Random::StopRecording();
        // A forced value would come out whatever range the box asks for, so the recorded draw is
        // what proves the limits. There must be exactly one, and the check stops the test before
        // an empty list is indexed.
        ASSERT_EQ(Random::Draws().size(), 1u);
        EXPECT_EQ(Random::Draws()[0].lo, 10);
        EXPECT_EQ(Random::Draws()[0].hi, 30); // 29 included
        EXPECT_EQ(PrefsKey::GameCoins() - before, forced);
        EXPECT_EQ(Banner(), "Gold: Nice! $" + std::to_string(forced));
        EXPECT_EQ(AudioRecorder::Current().Count("CoinSound"), 1);
        AudioRecorder::Current().Clear();
    }
}

// Adds the effect pool with the Coin template registered in it. The base set-up runs first, as
// HandOut needs the player it starts.
class CoinTest : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        pool = &platform::pool::PoolManager::Get(SpawnManager::kEffectPool);
        pool->CreateItem("Coin", Resources::Load<Template>("player/Coin"));
    }
    // The coin appears 30 units from the player, so it is not collected until a test moves it.
    SceneObject* HandOut() {
        return pool->Spawn("Coin", player->Object().Position() + Vector3(0, 0, 30), Quaternion::Identity());
    }
    // Points at the pool held by the pool manager; the fixture does not own it.
    platform::pool::Pool* pool = nullptr;
};

TEST_F(CoinTest, ACoinLeftAloneGoesBackToThePool15SecondsAfterItWasHandedOut) {
    SceneObject* coin = HandOut();
    EXPECT_EQ(AudioRecorder::Current().Count("CoinSound"), 1);
    EXPECT_TRUE(coin->GetComponent<Collider>()->Enabled());
    World().StepSeconds(14.9f);
    EXPECT_TRUE(pool->IsSpawned(coin));
    // 14.9 + 0.2 puts the clock at 15.1 seconds, just past the return.
    World().StepSeconds(0.2f);
    EXPECT_FALSE(pool->IsSpawned(coin));
    EXPECT_EQ(coin->Parent(), &pool->Object());
}

TEST_F(CoinTest, ACollectedCoinPaysFiveAndGoesBackAtOnceCancellingItsReturn) {
    SceneObject* coin = HandOut();
    World().StepSeconds(5);
    const int before = PrefsKey::GameCoins();
    coin->SetPosition(player->Object().Position());
    World().StepSeconds(0.1f);
    EXPECT_EQ(PrefsKey::GameCoins() - before, 5);
    EXPECT_EQ(Banner(), "Gold: Nice! $5");
    EXPECT_EQ(AudioRecorder::Current().Count("Coin2"), 1);
    EXPECT_FALSE(pool->IsSpawned(coin));
    // Handed out again at 10 s: the cancelled return of 15 s does not take it.
    World().StepSeconds(4.9f);
    SceneObject* again = HandOut();
    // The pool hands out the same object again. The checks below depend on that, because only this
    // coin could still have the old return pending.
    ASSERT_EQ(again, coin);
    EXPECT_TRUE(coin->GetComponent<Collider>()->Enabled()); // switched on again
    // This is 16 seconds after the first hand-out, past the old return, but only 6 seconds after
    // the second, so the coin's new return is not due yet.
    World().StepSeconds(6);
    EXPECT_TRUE(pool->IsSpawned(coin));
}

} // namespace
