/*
 * Buys items in the hub's shop and follows each purchase through the coin balance, the inventory
 * slots, the saved slot text, the sound cue and the banner. A purchase starts from an offer button
 * or from a direct call to the shop. The balance is kept behind PrefsKey and not in the fixture,
 * so a test sets it first or counts from the starting 200.
 */
#include "game/ui/game/UIShop.h"

#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/player/items/Item.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/items/ScriptableItem.h"
#include "game/player/save/PrefsKey.h"
#include "tests/game/ui/game/HubFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class UIShopTest : public primeval::testing::HubTest {
protected:
    void SetUp() override {
        // The base goes first, since the creature and the panels used below come from it.
        HubTest::SetUp();
        inventory = creature->Object().AddComponent<PlayerInventory>();
        Panel("ShopPanel").SetActive(true);
        World().Step();
        shop = Panel("ShopPanel").GetComponent<UIShop>();
        // Drops the sounds of the set-up, so that Cues() holds only those of the test's own
        // purchases.
        AudioRecorder::Current().Clear();
    }
    static const ScriptableItem& Def(const char* name) { return Require(ScriptableItem::Find(name), name); }
    // PrefsKey takes a change and not a total, so the difference is added: from 200 coins,
    // SetCoins(40) adds -160.
    void SetCoins(int coins) { PrefsKey::AddGameCoins(coins - PrefsKey::GameCoins()); }
    // Fills every slot with one revival (a stack of one).
    void FillWithRevivals() {
        for (ItemSlot& slot : inventory->slots) {
            slot.item = Item(Def("RevivalPotion"));
            slot.amount = 1;
        }
    }
    PlayerInventory* inventory = nullptr;
    UIShop* shop = nullptr;
};

TEST_F(UIShopTest, APurchaseAddsOneItemShowsItSavesAndThenCharges) {
    // Exactly the price of one blood potion, which tests the boundary: a balance equal to the
    // price is enough.
    SetCoins(40);
    Panel("ShopPanel/BloodPotion").GetComponent<Button>()->onClick.Invoke(); // the offer button
    EXPECT_EQ(PrefsKey::GameCoins(), 0); // the whole balance buys it
    EXPECT_EQ(inventory->Count(Item(Def("BloodPotion"))), 1);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"Gold"}));
    EXPECT_EQ(Banner(), "Purchase Success / BloodPotion x1");
    // The purchase is saved without a separate call. The key is the inventory prefix followed by
    // 0, and the text carries the item's name and its amount of 1.
    EXPECT_EQ(Prefs::GetString(std::string(PrefsKey::Keys::PlayerInventory) + "0"), "0_BloodPotion_1");
    EXPECT_EQ(TextOf("ShopPanel/Coins"), "0");

    // Too few coins: the hub's no-coin panel, nothing charged or added.
    shop->BuyItems(Def("BloodPotion"));
    EXPECT_TRUE(Shown("NoCoinPanel"));
    EXPECT_EQ(inventory->Count(Item(Def("BloodPotion"))), 1);
    EXPECT_EQ(PrefsKey::GameCoins(), 0);
}

TEST_F(UIShopTest, AFullInventoryTakesOnlyWhatStacks) {
    SetCoins(1000);
    FillWithRevivals();
    // One slot now holds two blood potions and the others stay revivals, so this stack is the only
    // place a further blood potion can go.
    inventory->slots[3].item = Item(Def("BloodPotion"));
    inventory->slots[3].amount = 2;
    shop->BuyItems(Def("BloodPotion")); // stacks onto slot 3 though no slot is empty
    EXPECT_EQ(inventory->slots[3].amount, 3);
    EXPECT_EQ(PrefsKey::GameCoins(), 960);

    // The first purchase left a cue and a banner; clearing one and remembering the other lets the
    // checks below tell whether the second call added anything.
    AudioRecorder::Current().Clear();
    const std::string before = Banner();
    shop->BuyItems(Def("ManaPotion")); // nowhere to go: nothing happens
    EXPECT_EQ(PrefsKey::GameCoins(), 960);
    EXPECT_TRUE(Cues().empty());
    EXPECT_EQ(Banner(), before);
    EXPECT_EQ(inventory->Count(Item(Def("ManaPotion"))), 0);
}

TEST_F(UIShopTest, TheCoinLabelFollowsEveryChangeWhileOpenAndBadPricesBuyNothing) {
    // 200 + 33 = 233, and the label shows it with no frame stepped in between.
    PrefsKey::AddGameCoins(33);
    EXPECT_EQ(TextOf("ShopPanel/Coins"), "233");
    // A closed panel misses the change to 234 and keeps its old text; opening it refreshes the
    // label at once.
    Panel("ShopPanel").SetActive(false);
    PrefsKey::AddGameCoins(1);
    EXPECT_EQ(TextOf("ShopPanel/Coins"), "233");
    Panel("ShopPanel").SetActive(true);
    EXPECT_EQ(TextOf("ShopPanel/Coins"), "234");

    ScriptableItem bad;
    bad.SetName("BrokenOffer");
    // Charging a price of -10 would raise the balance from 234 to 244, so the unchanged balance
    // below shows that the offer was refused before any charge.
    bad.buyPrice = -10;
    shop->BuyItems(bad);
    EXPECT_TRUE(Log::Contains("\"BrokenOffer\" has the buy price -10", LogLevel::Error));
    EXPECT_EQ(PrefsKey::GameCoins(), 234);
    shop->BuyItemNamed("NoSuchItem");
    EXPECT_TRUE(Log::Contains("no item definition named \"NoSuchItem\"", LogLevel::Error));
}

} // namespace
