/*
 * Works the hub as a player would, mostly by calling the handlers of UIPreparScene directly, and
 * reads the outcome from scene objects, stored prefs, counters and the ad manager. Load creates
 * the manager, then the hub scene, and steps one second so that both are ready. Tests that need
 * other stored records or ad scripts call Restart, make their changes before or after it, and then
 * Load again. Two counters in PrefsKey decide whether closing certain panels waits for an
 * advertisement, so tests set them before they close such a panel.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/quests/PrefsQuest.h"
#include "game/player/save/PrefsKey.h"
#include "game/player/skills/PlayerSkills.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/ui/front/RotatePlayer.h"
#include "game/ui/front/RotateUIPlayer.h"
#include "game/ui/front/UIPreparScene.h"
#include "game/ui/game/UIInventorySlot.h"
#include "game/ui/game/UIShop.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "tests/support/TouchDrag.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using platform::ads::VideoAdsShowCompletionState;

namespace {

// The shipped hub scene with the advertising manager of the first scene, every ad loaded.
class PreparationHubTest : public primeval::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Load();
    }
    // Kept apart from SetUp so that a test can run it again after Restart. It replaces both
    // pointers, which must not be used between the two calls.
    void Load() {
        // A fixed clock gives anything that depends on the date or hour the same result on each
        // run.
        DeviceClock::Set({2026, 3, 14, 12, 0, 0});
        ads = Instantiate(*Resources::Load<Template>("Ads/MobileAdsManager"))->GetComponent<MobileAdsManager>();
        World().Scenes().LoadNow("PrepareScene");
        hub = UIPreparScene::Instance.Get();
        // A fatal failure leaves just this function. When it happens within SetUp, the test body
        // is skipped too.
        ASSERT_NE(hub, nullptr);
        // Panels switch the fog only while this is set, so it is turned on for the tests and
        // cleared where the opposite is checked.
        hub->HaveFog = true;
        World().StepSeconds(1.0);
    }
    // The main buttons' animator state once its transition is over.
    std::string MainButtons() {
        // Asking moves the world on by half a second, which counts wherever a test measures time.
        // Any state other than "Hidden" is reported as shown.
        World().StepSeconds(0.5);
        return hub->CommmonPanel->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Hidden") ? "hidden"
                                                                                                             : "shown";
    }
    // The skin panel has a canvas of its own.
    bool Open(std::string_view name) {
        // A closed panel is not found by its path, so being found serves as the test for being
        // open. An unknown name simply gives false.
        return SceneObject::FindByPath("Canvas/" + std::string(name)) != nullptr ||
               SceneObject::FindByPath("SkinUI/Canvas/" + std::string(name)) != nullptr;
    }
    // The pacing answers no and counts every question.
    static void PacingSaysNo() {
        // With 1000 against 1 the answer stays no for far more closings than a test makes. A
        // refusal adds one to ShowAdsNumber, so after two questions it reads 3 and ShowAdsNumber -
        // 1 is the number asked.
        PrefsKey::CurrentAdsNumber = 1000;
        PrefsKey::ShowAdsNumber = 1;
    }

    MobileAdsManager* ads = nullptr;
    // Belongs to the hub scene and is dead once another scene has replaced it.
    UIPreparScene* hub = nullptr;
};

TEST_F(PreparationHubTest, EveryPanelOfTheTableOpensAndClosesWithItsExtras) {
    struct Case {
        const char* name;
        bool raw, fog, banner;
    };
    // The columns are what a panel brings along: the player's model view, the fog being switched
    // off, and the lower banner. They are independent of each other: "DinosPanel" clears the fog
    // without the model, "RatePanel" has just the banner. The last row is a name without a panel,
    // which still hides and restores the main buttons.
    const Case cases[] = {
        {"NoCoinPanel", false, false, false},  {"MorePanel", false, false, false},
        {"DinosPanel", false, true, false},    {"InventoryPanel", true, true, true},
        {"RatePanel", false, false, true},     {"PlayerPanel", true, true, false},
        {"SkillPanel", true, true, false},     {"QuestPanel", false, false, false},
        {"SkinPanel", true, true, true},       {"ShopPanel", false, false, false},
        {"SettingPanel", false, false, false}, {"MailPanel", false, false, false},
        {"NoSuchPanel", false, false, false},
    };
    // With a refusal, closing takes effect at once and the checks after HidePanel need no waiting
    // for an advertisement.
    PacingSaysNo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row so that the result does not depend on the row before.
        RenderSettings::SetFog(true);
        hub->ShowPanel(c.name);
        EXPECT_EQ(Open(c.name), std::string(c.name) != "NoSuchPanel");
        EXPECT_EQ(hub->PlayerRaw->ActiveSelf(), c.raw);
        // The column says that the panel turns the fog off, hence the negation.
        EXPECT_EQ(RenderSettings::Fog(), !c.fog);
        EXPECT_EQ(ads->IsLowerBanner, c.banner);
        EXPECT_EQ(MainButtons(), "hidden");
        hub->HidePanel(c.name);
        EXPECT_FALSE(Open(c.name));
        EXPECT_FALSE(hub->PlayerRaw->ActiveSelf());
        EXPECT_TRUE(RenderSettings::Fog());
        EXPECT_FALSE(ads->IsLowerBanner);
        EXPECT_EQ(MainButtons(), "shown");
    }
    // Without fog in the scene the fog is never touched.
    hub->HaveFog = false;
    RenderSettings::SetFog(true);
    // "SkinPanel" is one of the panels that turn the fog off in the table above, so fog that stays
    // on here is due to HaveFog alone.
    hub->ShowPanel("SkinPanel");
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
}

TEST_F(PreparationHubTest, ClosingTheNoCoinPanelInFrontOfTheShopKeepsTheMainButtonsHidden) {
    hub->ShowPanel("ShopPanel");
    hub->ShowPanel("NoCoinPanel");
    // Closing this panel by itself brings the main buttons back, as the table test shows. With the
    // shop still open behind it they have to wait until the shop closes as well.
    hub->HidePanel("NoCoinPanel");
    EXPECT_FALSE(Open("NoCoinPanel"));
    EXPECT_EQ(MainButtons(), "hidden");
    hub->HidePanel("ShopPanel");
    EXPECT_EQ(MainButtons(), "shown");
}

TEST_F(PreparationHubTest, OnlyTheInventorySkillAndSkinPanelsAskThePacingOncePerClosing) {
    for (const char* name : {"NoCoinPanel", "MorePanel", "DinosPanel", "InventoryPanel", "RatePanel", "PlayerPanel",
                             "SkillPanel", "QuestPanel", "SkinPanel", "ShopPanel", "SettingPanel", "MailPanel",
                             "NoSuchPanel"}) {
        SCOPED_TRACE(name);
        // The counters are reset for each name, so the difference below covers one opening and one
        // closing.
        PacingSaysNo();
        hub->ShowPanel(name);
        hub->HidePanel(name);
        const std::string n = name;
        // Counts the questions over the whole round: one for the three named panels, none for the
        // others.
        EXPECT_EQ(PrefsKey::ShowAdsNumber - 1, n == "InventoryPanel" || n == "SkillPanel" || n == "SkinPanel" ? 1 : 0);
        EXPECT_FALSE(Open(name)); // the pacing said no: closed at once
    }
    // When the pacing allows it the panel waits for the advertisement, then closes.
    PrefsKey::CurrentAdsNumber = PrefsKey::ShowAdsNumber = 1;
    hub->ShowPanel("SkillPanel");
    hub->HidePanel("SkillPanel");
    // HidePanel has returned, but the panel stays until the advertisement is over. The show is
    // counted right away, which takes CurrentAdsNumber from 1 to 2.
    EXPECT_TRUE(Open("SkillPanel"));
    EXPECT_EQ(PrefsKey::CurrentAdsNumber, 2);
    World().StepSeconds(2.0);
    EXPECT_FALSE(Open("SkillPanel"));
    EXPECT_EQ(MainButtons(), "shown");
}

TEST_F(PreparationHubTest, CoinsForAnAdvertisementArePaidOnlyForAnEarnedReward) {
    struct Case {
        const char* name;
        bool video; // the "rewardedVideo" placement, else the mobile rewarded ad
        VideoAdsShowCompletionState state;
        bool earned;
        bool paid;
    };
    // For the video rows the completion state decides about the coins. The earned flag scripts the
    // mobile ad, which is not filled in those rows, and the state likewise has no part in the
    // mobile rows.
    const Case cases[] = {
        {"video skipped", true, VideoAdsShowCompletionState::SKIPPED, false, false},
        {"video ended unknown", true, VideoAdsShowCompletionState::UNKNOWN, false, false},
        {"video completed", true, VideoAdsShowCompletionState::COMPLETED, true, true},
        {"mobile ad closed before the reward", false, VideoAdsShowCompletionState::COMPLETED, false, false},
        {"mobile ad earned", false, VideoAdsShowCompletionState::COMPLETED, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The scripts are set between Restart and Load because Load steps the second in which the
        // ads are fetched. Filling one kind and not the other fixes which of them WatchAds has to
        // use.
        platform::ads::MobileAds::Script().rewarded.fill = !c.video;
        platform::ads::MobileAds::Script().rewarded.earnReward = c.earned;
        platform::ads::VideoAds::Script().Placement("rewardedVideo").fill = c.video;
        platform::ads::VideoAds::Script().Placement("rewardedVideo").completion = c.state;
        Load();
        ASSERT_EQ(ads->IsRewardedVideoReady(), c.video);
        ASSERT_EQ(ads->IsRewardedAdReady(), !c.video);
        // The payment is checked as a difference, whatever amount the stored purse starts with.
        const int coins = PrefsKey::GameCoins();
        hub->ShowPanel("NoCoinPanel");
        hub->WatchAds();
        // The second call must neither pay the reward twice nor leave a second handler behind; the
        // sum and the subscription check below cover both.
        hub->WatchAds(); // a double press
        World().StepSeconds(3.0);
        EXPECT_EQ(PrefsKey::GameCoins() - coins, c.paid ? PrefsKey::VideoCoins : 0);
        // A payment closes the panel. Without one it stays open, so the player can try again.
        EXPECT_EQ(Open("NoCoinPanel"), !c.paid);
        EXPECT_EQ(hub->GoldText->GetText(), std::to_string(PrefsKey::GameCoins()));
        // The handler has to be removed after an unpaid ending too, since a later reward would
        // otherwise still reach this hub.
        EXPECT_FALSE(ads->RewardAdClosed.IsSubscribed(*hub));
    }
}

TEST_F(PreparationHubTest, TheShopSellsIntoTheHubPlayersBagAndOpensTheNoCoinPanelInFrontOfItself) {
    hub->ShowPanel("ShopPanel");
    UIShop& shop = *SceneObject::FindByPath("Canvas/ShopPanel")->GetComponent<UIShop>();
    PlayerInventory& bag = *Player::player->GetComponent<PlayerInventory>();
    // Taking away the current coins and adding 39 leaves exactly 39 whatever was there, one short
    // of the price.
    PrefsKey::AddGameCoins(-PrefsKey::GameCoins() + 39); // the blood potion costs 40
    shop.BuyItemNamed("BloodPotion");
    EXPECT_TRUE(Open("NoCoinPanel"));
    // A refused purchase must leave the bag as it was, not just open the panel.
    EXPECT_EQ(bag.slots[0].amount, 0);
    hub->HidePanel("NoCoinPanel");
    EXPECT_EQ(MainButtons(), "hidden"); // the shop is still open

    // Now the purse holds 40, exactly the price. That has to be enough and leaves 0.
    PrefsKey::AddGameCoins(1);
    shop.BuyItemNamed("BloodPotion");
    EXPECT_EQ(PrefsKey::GameCoins(), 0);
    EXPECT_EQ(bag.slots[0].item.Name(), "BloodPotion");
    // The purchase is stored at once. The key ends in the slot number, and the record holds the
    // slot, the item's name and the amount: slot 0, one blood potion.
    EXPECT_EQ(Prefs::GetString(std::string(PrefsKey::Keys::PlayerInventory) + "0"), "0_BloodPotion_1");
    EXPECT_EQ(hub->GoldText->GetText(), "0");
    EXPECT_FALSE(Open("NoCoinPanel"));
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
}

TEST_F(PreparationHubTest, TheBagAndTheSkillBookShowTheHubPlayersRecords) {
    // Written before Restart so that the hub player finds the record when the scene loads. It puts
    // three mana potions into slot 2.
    Prefs::SetString(std::string(PrefsKey::Keys::PlayerInventory) + "2", "2_ManaPotion_3");
    Restart();
    Load();
    hub->ShowPanel("InventoryPanel");
    // The view gets a frame to fill itself from the bag after the panel has opened.
    World().Step();
    // The stored slot loaded into the hub player's bag, and its view shows it.
    EXPECT_EQ(Player::player->GetComponent<PlayerInventory>()->slots[2].amount, 3);
    // The slot views stand in the order of the bag, so child 2 shows slot 2.
    const UIInventorySlot& view =
        *SceneObject::FindByPath("Canvas/InventoryPanel/Inventory/Content")->GetChild(2)->GetComponent<UIInventorySlot>();
    EXPECT_EQ(view.amountText->GetText(), "3");
    hub->HidePanel("InventoryPanel");

    hub->ShowPanel("SkillPanel");
    World().Step();
    const PlayerSkills& skills = *Player::player->GetComponent<PlayerSkills>();
    // With no skills the comparison below would hold for an empty book as well.
    ASSERT_FALSE(skills.skills.empty());
    EXPECT_EQ(SceneObject::FindByPath("Canvas/SkillPanel/Book/Content")->ChildCount(),
              static_cast<int>(skills.skills.size()));
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
}

TEST_F(PreparationHubTest, ThePlayersCreatureOnItsStandAnswersATapAndADragTurnsIt) {
    SceneObject& stand = *SceneObject::FindByName("PlayerPos");
    RotatePlayer& model = *stand.Find("Player")->GetComponent<RotatePlayer>();
    // The tap point is worked out from the body's collider through the camera, so it stays on the
    // creature if the stand or the camera is moved.
    const Vector3 body = stand.Find("Player")->GetComponentInChildren<BoxCollider>()->Bounds().center;
    const Vector2 at(Camera::Main()->WorldToScreenPoint(body));
    InputSystem& input = InputSystem::Current();
    // Sounds from loading the scene are dropped, so the one play counted below belongs to the tap.
    AudioRecorder::Current().Clear();
    input.TouchDown(0, at);
    // The touch is held for three frames without moving, then released, and one more step lets the
    // release be handled.
    World().StepFrames(3);
    input.TouchUp(0);
    World().Step();
    const int action = model.anm->GetInteger("Idle");
    // Either of the two actions is a valid answer to a tap.
    EXPECT_TRUE(action == 2 || action == 3) << action;
    ASSERT_EQ(AudioRecorder::Current().Plays().size(), 1u);

    primeval::testing::TouchDrag(World(), at, Vector2(30, 0));
    // The drag of 30 to the right turns the stand by -30 degrees, one degree per unit, which reads
    // as 330 in Euler angles.
    EXPECT_NEAR(stand.Rotation().EulerAngles().y, 330.0f, 0.01f);

    // The panel's model starts at its roll when its view opens with the bag.
    hub->ShowPanel("InventoryPanel");
    World().Step();
    const SceneObject& panelModel = *SceneObject::FindByPath("Canvas/RawPlayer/Model");
    // Compared by the angle between the two rotations, because different Euler angles can describe
    // the same rotation.
    EXPECT_LT(Quaternion::Angle(panelModel.Rotation(), Quaternion::Euler(-90.0f, -180.0f, 125.0f)), 0.01f);
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
}

// The hub has no water: the creature on its stand stays dry, so it neither
// drowns nor tires while the hub is open.
TEST_F(PreparationHubTest, ThePlayersCreatureOnItsStandIsNotUnderWaterAndKeepsItsHealth) {
    Creature& creature = *SceneObject::FindByName("PlayerPos")->Find("Player")->GetComponent<Creature>();
    // Health is compared with its own starting value, so the check holds for whatever the creature
    // starts with, while stamina is expected to be full at 100.
    const float health = creature.Health;
    World().StepSeconds(10.0); // about five needs ticks
    EXPECT_FALSE(creature.IsInWater);
    EXPECT_EQ(creature.Health, health);
    EXPECT_EQ(creature.Stamina, 100.0f);
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
}

TEST_F(PreparationHubTest, TheQuestPanelOffersTheFirstQuestNotTakenAndItsButtonTakesIt) {
    Prefs::SetInt("Game_Quest_0", 2); // the first quest is done
    hub->ShowPanel("QuestPanel");
    World().Step();
    std::vector<std::string> shown;
    // Content also holds inactive rows, and those are skipped. What is left are the title and the
    // description of the second quest, its line breaks included.
    for (SceneObject* o : SceneObject::FindByPath("Canvas/QuestPanel/Content")->Children())
        if (o->ActiveSelf()) shown.push_back(o->GetComponent<Text>()->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"Find lost egg", "Find 1 lost egg\n\n"}));
    // The button's event is raised directly, which tests its wiring in the scene without needing a
    // touch position.
    SceneObject::FindByPath("Canvas/QuestPanel/Bottom/Accept")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(PrefsQuest::currentQuestId, "FindEgg");
    EXPECT_FALSE(Prefs::HasKey("Game_Quest_1")); // taken for the game scene, nothing stored
    hub->HidePanel("QuestPanel");
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
}

TEST_F(PreparationHubTest, TheDoorsLoadTheirLoadingScenesAndTheNameIsStoredWhenNotEmpty) {
    EXPECT_EQ(hub->NameInput->GetText(), "");
    // An empty name must not create the key, or it would count as a stored name later.
    hub->OnCompleteInput("");
    EXPECT_FALSE(Prefs::HasKey(PrefsKey::Keys::PlayerName));
    hub->OnNameInput("Tiny");
    EXPECT_EQ(PrefsKey::PlayerName(), "Tiny");
    hub->Rate();
    // Asserted because calling back() on an empty list is undefined.
    ASSERT_FALSE(Application::OpenedURLs().empty());
    EXPECT_EQ(Application::OpenedURLs().back(), "market://details?id=placeholder.application.id");
    hub->EnterHome();
    // The load finishes over the next frames. From then on the hub pointer of the fixture must not
    // be used, so the last check goes through Instance, which reads as false once its object is
    // destroyed.
    World().StepFrames(5);
    EXPECT_EQ(World().ActiveScene().Name(), "LoadingSceneHome");
    EXPECT_FALSE(UIPreparScene::Instance); // gone with its scene
}

} // namespace
