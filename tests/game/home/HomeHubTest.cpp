/*
 * Runs the shipped home scene through its hub: building from a catalogue with limited stock,
 * buying pieces, opening panels and earning coins from advertisements. Most tests act as the
 * buttons would, calling the hub or clicking a slot, then step the world so that the builder, the
 * advertisements or the water can respond. Results are read back from the stored stock and coins,
 * the builder's mode, the banners and the log. A smaller fixture at the end puts a single body
 * under the stick walker and checks its push and turn frame by frame.
 */
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/home/CategorySlot.h"
#include "game/home/HomeMove.h"
#include "game/home/ItemPanel.h"
#include "game/home/ItemSlot.h"
#include "game/home/UISlot.h"
#include "game/home/UIHomeScene.h"
#include "game/player/Player.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/services/water/WaterSurface.h"
#include "game/ui/game/UIInventorySlot.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "platform/building/BuildManager.h"
#include "platform/building/Builder.h"
#include "platform/building/BuildingSystem.h"
#include "platform/building/Piece.h"
#include "platform/camera_rig/FreeLookRig.h"
#include "platform/controls/Controls.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;
using platform::ads::VideoAdsShowCompletionState;
using platform::building::BuildingSystem;
using platform::building::BuildMode;
using platform::building::Builder;
using platform::building::Piece;

namespace {

// The shipped home scene with the advertising manager of the first scene.
class HomeHubTest : public primeval::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Load();
    }
    // Also called by tests after Restart, to renew ads and hub for the new world. Scripted
    // advertisements and stored values are set between the two calls, so that loading already sees
    // them. The ASSERT leaves only this function when it fails, not the test that called it.
    void Load() {
        DeviceClock::Set({2026, 3, 14, 12, 0, 0});
        ads = Instantiate(*Resources::Load<Template>("Ads/MobileAdsManager"))->GetComponent<MobileAdsManager>();
        World().Scenes().LoadNow("HomeScene");
        hub = Home::UIHomeScene::Instance.Get();
        ASSERT_NE(hub, nullptr);
        World().StepSeconds(1.0);
    }
    Home::ItemPanel& List() const { return *hub->Panel_Item->GetComponent<Home::ItemPanel>(); }
    // The slots belong to the list and not to a category: once another category opens, the same
    // index shows another piece. An index past the end throws.
    Home::ItemSlot& Slot(int i) const { return *List().ItemList.at(i); }
    Home::CategorySlot& Category(const char* name) const {
        return *hub->Panel_Category->Find(name)->GetComponent<Home::CategorySlot>();
    }
    static Builder& TheBuilder() { return *Builder::Instance(); }
    // Enters build mode, whose "Tree" category opens by itself, and starts placing
    // the piece of its first slot.
    Home::ItemSlot& StartPlacingFirstTree() {
        // The frame after entering lets the category open and fill the list before slot 0 is read.
        hub->EnterBuildState();
        World().Step();
        Home::ItemSlot& slot = Slot(0);
        slot.ClickSlot();
        World().Step(); // the preview stands where the builder aims
        return slot;
    }
    // Pieces of a category standing in the home without the builder's help.
    static void Stand(const char* path, int count) {
        // The pieces stand one unit apart along x. They count towards the category's limit, while
        // the stock of the piece being placed stays as it was.
        auto piece = Resources::Load<Template>(path);
        for (int i = 0; i < count; ++i) Instantiate(*piece, Vector3(380.0f + i, 95.0f, 380.0f), Quaternion::Identity());
    }
    // New banners are added at the end of the shelf, so the last child is the latest. An empty
    // shelf gives "none", which lets tests compare plain text in both cases.
    static std::string LastBanner() {
        SceneObject& shelf = *SpawnManager::Instance->PickUps;
        if (shelf.ChildCount() == 0) return "none";
        SceneObject& banner = *shelf.GetChild(shelf.ChildCount() - 1);
        return banner.Find(SpawnManager::kHeader)->GetComponent<Text>()->GetText();
    }
    static int Stock(int id) { return Home::UIHomeScene::PieceStock(id); }

    MobileAdsManager* ads = nullptr;
    Home::UIHomeScene* hub = nullptr;
};

// Follows one piece through its whole stock: ten placements down to zero, the refused click, a
// purchase without enough coins, and one that succeeds.
TEST_F(HomeHubTest, TenPlacementsUseUpTheStockAndAPurchaseSetsItToTen) {
    Home::ItemSlot& slot = StartPlacingFirstTree();
    const int id = slot.GetPiece()->Id();
    ASSERT_EQ(slot.quantity, 10); // never used: the default stock
    ASSERT_EQ(TheBuilder().CurrentMode(), BuildMode::Placement);
    ASSERT_TRUE(TheBuilder().CanPlace());
    // Each round places one piece and takes one from the stock, in storage and on the slot's label
    // alike. After the ninth the stock is 1 and placement goes on; after the tenth it is 0 and the
    // builder leaves placement mode.
    for (int placed = 1; placed <= 10; ++placed) {
        hub->PlacePiece();
        World().Step();
        EXPECT_EQ(Stock(id), 10 - placed);
        EXPECT_EQ(slot.value->GetText(), std::to_string(10 - placed));
        // Placement ends by itself with the last piece of the kind.
        EXPECT_EQ(TheBuilder().CurrentMode(), placed < 10 ? BuildMode::Placement : BuildMode::None) << placed;
        EXPECT_EQ(hub->BuildContent->ActiveSelf(), placed < 10) << placed;
    }
    // Exactly the ten placed pieces: the preview, which counts while placing, is gone with the
    // mode.
    EXPECT_EQ(BuildingSystem::CountPieces("Tree"), 10);
    hub->PlacePiece(); // out of placement mode: nothing
    World().Step();
    EXPECT_EQ(BuildingSystem::CountPieces("Tree"), 10);
    EXPECT_EQ(Stock(id), 0);

    // Out of stock, the next click opens the purchase without selecting the slot.
    slot.UnselectSlot();
    slot.ClickSlot();
    EXPECT_TRUE(hub->BuyPiecePanel->ActiveSelf());
    EXPECT_FALSE(slot.IsSelected());
    EXPECT_EQ(TheBuilder().CurrentMode(), BuildMode::None);
    EXPECT_EQ(hub->BuyPiecePanel->Find("Contanier/content/Icon")->GetComponent<Image>()->OverrideSprite(),
              slot.GetPiece()->Icon());

    // Not enough coins: the no-coin panel opens over the purchase, nothing is spent.
    PrefsKey::AddGameCoins(99 - PrefsKey::GameCoins());
    // The line above adds the difference to the current balance, which makes it exactly 99, one
    // coin short of the price of 100.
    hub->BuyPieces();
    EXPECT_TRUE(hub->NoCoinPanel->ActiveSelf());
    EXPECT_TRUE(hub->BuyPiecePanel->ActiveSelf());
    EXPECT_EQ(PrefsKey::GameCoins(), 99);
    EXPECT_EQ(Stock(id), 0);

    // 99 and 151 make 250, and the purchase takes 100 of them.
    PrefsKey::AddGameCoins(151);
    hub->BuyPieces();
    EXPECT_EQ(PrefsKey::GameCoins(), 150);
    EXPECT_FALSE(hub->BuyPiecePanel->ActiveSelf());
    EXPECT_EQ(Stock(id), 10);
    EXPECT_EQ(slot.quantity, 10);
    EXPECT_EQ(hub->GoldText->GetText(), "150");
    // A second click after the purchase charges nothing.
    hub->BuyPieces();
    EXPECT_EQ(PrefsKey::GameCoins(), 150);

    // A purchase sets the stock, whatever it was.
    Home::UIHomeScene::SetPieceStock(id, 3);
    // The panel closed with the last purchase, so it has to be opened again for this slot. The
    // stock goes from 3 to 10, not to 13, at the full price: 150 coins become 50.
    hub->ShowBuyPieces(&slot);
    hub->BuyPieces();
    EXPECT_EQ(Stock(id), 10);
    EXPECT_EQ(PrefsKey::GameCoins(), 50);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// The count that is held against the limit includes the preview. With 19 standing it is 20 and the
// piece may be placed; with 20 standing it is 21 and the hub refuses with a banner.
TEST_F(HomeHubTest, ACategoryHoldsAtMostItsLimitWithThePreviewCounted) {
    struct Case {
        const char* name;
        bool groups; // the hub knows the "Tree" group (limit 20); else the default 20 holds
        int standing;
        bool placed;
    };
    const Case cases[] = {
        {"19 standing: the preview makes 20", true, 19, true},
        {"20 standing: the preview makes 21", true, 20, false},
        {"no group, 19 standing", false, 19, true},
        {"no group, 20 standing", false, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Load();
        // Without groups the hub has no limit for "Tree" and falls back to its default, also 20,
        // so the same two boundaries apply.
        if (!c.groups) hub->Groups.clear();
        Stand("Building/Fern", c.standing); // another piece of the category
        StartPlacingFirstTree();
        ASSERT_EQ(BuildingSystem::CountPieces("Tree"), c.standing + 1);
        hub->PlacePiece();
        World().Step();
        // An accepted piece is followed by a new preview, so 19 standing end as 19 + 1 + 1 = 21. A
        // refused one changes nothing, and 20 standing end as 20 + 1 = 21 too. The banner tells
        // the two cases apart.
        EXPECT_EQ(BuildingSystem::CountPieces("Tree"), c.standing + 1 + (c.placed ? 1 : 0));
        EXPECT_EQ(LastBanner(), c.placed ? "none" : "Max Number");
    }
    // The other category's own limit (10 in the shipped groups).
    Restart();
    Load();
    // Ten boulders and the preview of a rock make 11, over the limit of 10.
    Stand("Building/Boulder", 10);
    hub->EnterBuildState();
    World().Step();
    Category("StoneSlot").ClickSlot();
    Slot(0).ClickSlot();
    World().Step();
    hub->PlacePiece();
    EXPECT_EQ(LastBanner(), "Max Number");
}

TEST_F(HomeHubTest, BuildModeSwitchesPanelsButtonsRigAndThePlayersModel) {
    auto& rig = *hub->cineCamera;
    const Home::CameraValue& values = *hub->FreeCamValue;
    Renderer& model = *hub->Rend.at(0);
    // Compares the rig's three orbits, and the tracked offset of each, with one set of values from
    // the camera asset.
    auto expectSetUp = [&](const std::array<Home::OrbitValue, 3>& orbits, const std::array<Vector3, 3>& offsets) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(rig.GetOrbit(i).height, orbits[i].h) << i;
            EXPECT_FLOAT_EQ(rig.GetOrbit(i).radius, orbits[i].r) << i;
            EXPECT_EQ(rig.TrackedObjectOffset(i), offsets[i]) << i;
        }
    };
    ASSERT_TRUE(hub->Panel_Common->ActiveSelf());
    hub->EnterBuildState();
    EXPECT_FALSE(hub->Panel_Common->ActiveSelf());
    EXPECT_TRUE(hub->Panel_Category->ActiveSelf());
    EXPECT_FALSE(hub->Button_Controls.at(0)->ActiveSelf());
    EXPECT_FALSE(model.Enabled());
    expectSetUp(values.BuildOrbit, values.BuildOffset);

    // An unknown state must leave both the rig and the hidden model as they are.
    hub->SetCameraState(2); // nothing
    expectSetUp(values.BuildOrbit, values.BuildOffset);
    EXPECT_FALSE(model.Enabled());

    // Going from a picked piece to destruction and then straight out checks that leaving build
    // mode ends whatever the builder was doing and closes both button groups.
    Slot(0).ClickSlot();
    hub->StartDestroy();
    EXPECT_EQ(TheBuilder().CurrentMode(), BuildMode::Destruction);
    EXPECT_TRUE(hub->DestroyContent->ActiveSelf());
    hub->ExitBuildState();
    EXPECT_EQ(TheBuilder().CurrentMode(), BuildMode::None);
    EXPECT_FALSE(hub->BuildContent->ActiveSelf());
    EXPECT_FALSE(hub->DestroyContent->ActiveSelf());
    EXPECT_TRUE(hub->Panel_Common->ActiveSelf());
    EXPECT_FALSE(hub->Panel_Category->ActiveSelf());
    EXPECT_TRUE(hub->Button_Controls.at(0)->ActiveSelf());
    EXPECT_TRUE(model.Enabled());
    expectSetUp(values.CommonOrbit, values.CommonOffset);
}

TEST_F(HomeHubTest, StartingToBuildAPieceTheCatalogueLacksLogsAndStaysIdle) {
    hub->EnterBuildState();
    World().Step();
    // The object is a real palm and only its id is changed, so the failure comes from looking up
    // the id in the catalogue and not from a broken piece.
    SceneObject* stranger = Instantiate(*Resources::Load<Template>("Building/Palm"));
    Piece* piece = stranger->GetComponent<Piece>();
    piece->id = 99;
    hub->StartBuild(piece, &Slot(0));
    EXPECT_EQ(TheBuilder().CurrentMode(), BuildMode::None);
    EXPECT_FALSE(hub->BuildContent->ActiveSelf());
    EXPECT_TRUE(Log::Contains("no piece with id 99", LogLevel::Error));
}

TEST_F(HomeHubTest, PanelsOpenAndCloseByTheirTable) {
    struct Case {
        const char* name;
        bool opens, raw;
        bool fogOff;        // with HaveFog false
        bool fogOffWithFog; // with HaveFog true
    };
    const Case cases[] = {
        {"InventoryPanel", true, true, true, true}, {"SettingPanel", true, false, false, false},
        {"NoCoinPanel", true, false, false, false}, {"SkinPanel", true, true, false, true},
        {"BuyPiecePanel", false, false, false, false}, {"NoSuchPanel", false, false, false, false},
    };
    // Every panel is tried with both values of HaveFog. SkinPanel is the row where they differ: it
    // turns the fog off only when HaveFog is true.
    for (const Case& c : cases)
        for (bool fog : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fog ? " with fog" : ""));
            hub->HaveFog = fog;
            // Fog is switched on before each show, so that finding it off afterwards is the effect
            // of ShowPanel.
            RenderSettings::SetFog(true);
            hub->ShowPanel(c.name);
            const Home::UIHomeScene::PanelRow* row = Home::UIHomeScene::RowOf(c.name);
            // The row holds a pointer to a member of the hub, which is applied here to get the
            // panel itself. A name without a row gives null, and the checks below then expect no
            // open panel.
            SceneObject* panel = row ? (hub->*(row->panel)).Get() : nullptr; // the skin panel has its own canvas
            EXPECT_EQ(panel && panel->ActiveSelf(), c.opens);
            EXPECT_EQ(hub->PlayerRaw->ActiveSelf(), c.raw);
            EXPECT_EQ(RenderSettings::Fog(), !(fog ? c.fogOffWithFog : c.fogOff));
            // Forced open, so that HidePanel has something to close even for a panel that
            // ShowPanel leaves shut, such as BuyPiecePanel.
            if (panel) panel->SetActive(true);
            hub->HidePanel(c.name);
            EXPECT_FALSE(panel && panel->ActiveSelf());
            EXPECT_FALSE(hub->PlayerRaw->ActiveSelf());
            // Hiding brings the fog back in every row, whether or not showing had turned it off.
            EXPECT_TRUE(RenderSettings::Fog());
        }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(HomeHubTest, TheBagShowsThePlayersStoredItems) {
    // The slot number is the end of the key and the amount is the last part of the value: slot 2
    // holds 3 mana potions. It is stored before Restart and Load so that the inventory finds it
    // when it starts.
    Prefs::SetString(std::string(PrefsKey::Keys::PlayerInventory) + "2", "2_ManaPotion_3");
    Restart();
    Load();
    hub->ShowPanel("InventoryPanel");
    World().Step();
    EXPECT_EQ(Player::player->GetComponent<PlayerInventory>()->slots[2].amount, 3);
    const UIInventorySlot& view = *SceneObject::FindByPath("HomeUI/InventoryPanel/Inventory/Content")
                                       ->GetChild(2)
                                       ->GetComponent<UIInventorySlot>();
    EXPECT_EQ(view.amountText->GetText(), "3");
    hub->HidePanel("InventoryPanel");
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
}

TEST_F(HomeHubTest, AdvertisementsPayOnlyForACompletedOrEarnedShow) {
    struct Case {
        const char* name;
        bool video, mobile; // which are ready
        VideoAdsShowCompletionState state;
        bool earned;
        bool paid;
    };
    // In the first row both kinds are ready and the mobile advertisement would earn nothing, so
    // the payment proves that the video was chosen.
    const Case cases[] = {
        {"video completed", true, true, VideoAdsShowCompletionState::COMPLETED, false, true},
        {"video skipped", true, false, VideoAdsShowCompletionState::SKIPPED, false, false},
        {"video ended unknown", true, false, VideoAdsShowCompletionState::UNKNOWN, false, false},
        {"mobile ad earned", false, true, VideoAdsShowCompletionState::COMPLETED, true, true},
        {"mobile ad closed before the reward", false, true, VideoAdsShowCompletionState::COMPLETED, false, false},
        {"nothing ready", false, false, VideoAdsShowCompletionState::COMPLETED, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Set after Restart and before Load, because the advertising manager is created inside
        // Load.
        platform::ads::MobileAds::Script().rewarded.fill = c.mobile;
        platform::ads::MobileAds::Script().rewarded.earnReward = c.earned;
        platform::ads::VideoAds::Script().Placement("rewardedVideo").fill = c.video;
        platform::ads::VideoAds::Script().Placement("rewardedVideo").completion = c.state;
        Load();
        const int coins = PrefsKey::GameCoins();
        hub->ShowPanel("NoCoinPanel");
        hub->WatchAds(); // the rewarded video first, whenever it is ready
        // Checked before the second press, so the banner belongs to the first one alone.
        EXPECT_EQ(LastBanner(), c.video || c.mobile ? "none" : "No Ads Now");
        hub->WatchAds(); // a double press pays once
        // Time for the show to run to its end. The payment comes from its result and not from the
        // press.
        World().StepSeconds(3.0);
        EXPECT_EQ(PrefsKey::GameCoins() - coins, c.paid ? PrefsKey::VideoCoins : 0);
        // The panel closes only together with a payment; otherwise it stays open for another try.
        EXPECT_EQ(hub->NoCoinPanel->ActiveSelf(), !c.paid);
        // No handler may remain after the show, or a later one could pay through it again.
        EXPECT_FALSE(ads->RewardAdClosed.IsSubscribed(*hub));
    }
}

TEST_F(HomeHubTest, AnAdvertisementClosedAfterTheHubIsGoneIsNotHandled) {
    Restart();
    platform::ads::MobileAds::Script().rewarded.fill = true;
    platform::ads::MobileAds::Script().rewarded.earnReward = true;
    Load();
    // The show is still running when the scene changes. Its reward is earned, but the hub that
    // would pay it out no longer exists.
    hub->WatchAds();
    // Read after the press, so any coins that arrive once the hub is gone would show as a
    // difference.
    const int coins = PrefsKey::GameCoins();
    World().Scenes().LoadNow("PrepareScene");
    World().StepSeconds(3.0);
    EXPECT_EQ(PrefsKey::GameCoins(), coins);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(HomeHubTest, ADestroyedPieceDoesNotReturnToTheStock) {
    Home::ItemSlot& slot = StartPlacingFirstTree();
    hub->PlacePiece();
    World().Step();
    // Piece 1 is the first tree, and one placement takes its stock from 10 to 9.
    ASSERT_EQ(Stock(1), 9);
    hub->StartDestroy();
    EXPECT_FALSE(hub->BuildContent->ActiveSelf());
    EXPECT_TRUE(hub->DestroyContent->ActiveSelf());
    World().Step(); // the builder aims at the piece just placed
    ASSERT_NE(TheBuilder().CurrentTarget(), nullptr);
    hub->DestroyPiece();
    World().Step();
    // Zero also shows that switching to destruction removed the preview, which would have counted
    // as a tree.
    EXPECT_EQ(BuildingSystem::CountPieces("Tree"), 0);
    EXPECT_EQ(Stock(1), 9);
    // The slot's own copy must agree with the stored stock: destroying gives nothing back in
    // either place.
    EXPECT_EQ(slot.quantity, 9);
    hub->CancelAction();
    EXPECT_EQ(TheBuilder().CurrentMode(), BuildMode::None);
    EXPECT_FALSE(hub->DestroyContent->ActiveSelf());
}

TEST_F(HomeHubTest, ThePacedVideoAlsoPaysWhenCompleted) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "the pacing allows one" : "the pacing says no");
        Restart();
        platform::ads::MobileAds::Script().interstitial.fill = false; // only the "video" placement can show
        platform::ads::VideoAds::Script().Placement("video").completion = VideoAdsShowCompletionState::COMPLETED;
        Load();
        ASSERT_TRUE(ads->IsVideoReady());
        // Set after Load, so that loading cannot change the numbers before the hub reads them.
        // With 1 against 1 the show goes ahead and the counter moves to 2; with 1000 against 1
        // nothing is shown and the counter stays.
        PrefsKey::CurrentAdsNumber = allowed ? 1 : 1000;
        PrefsKey::ShowAdsNumber = 1;
        const int coins = PrefsKey::GameCoins();
        hub->ShowAds();
        World().StepSeconds(3.0);
        EXPECT_EQ(PrefsKey::GameCoins() - coins, allowed ? PrefsKey::VideoCoins : 0);
        EXPECT_EQ(PrefsKey::CurrentAdsNumber, allowed ? 2 : 1000);
    }
}

TEST_F(HomeHubTest, PiecesPlacedAfterTheHubIsGoneLeaveTheStockAlone) {
    // Destroyed at once and not at the end of the frame, so the hub is already gone when the
    // builder places its piece.
    DestroyImmediate(&hub->Object());
    Builder& builder = TheBuilder();
    // Drives the builder directly, doing by hand what a slot click normally leads to: choose the
    // piece, then enter placement mode.
    builder.SelectPrefab(platform::building::BuildManager::Instance()->GetPieceById(1));
    builder.ChangeMode(BuildMode::Placement);
    World().Step();
    // The placement itself has to succeed, otherwise the untouched stock below would prove
    // nothing.
    ASSERT_NE(builder.PlacePrefab(), nullptr);
    World().Step();
    EXPECT_EQ(BuildingSystem::PieceInstantiated().ListenerCount(), 0u);
    // A missing key means that the stock was never written, which is stronger than finding the
    // default of 10.
    EXPECT_FALSE(Prefs::HasKey("Home_Pieces_1"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// ---------------------------------------------------------------- the catalogue

TEST_F(HomeHubTest, BuildModeOpensTheTreeCategoryByItselfAndAnotherCategoryReplacesItsPieces) {
    // Lists the visible slots as name and label, such as "Palm 10;", so that one comparison covers
    // order, stock and hidden slots.
    auto shown = [&] {
        std::string names;
        for (const auto& slot : List().ItemList)
            if (slot->Object().ActiveSelf()) names += slot->GetPiece()->PieceName() + " " + slot->value->GetText() + ";";
        return names;
    };
    // Fern runs out beforehand to show that a piece without stock stays in the list, with a label
    // of 0.
    Home::UIHomeScene::SetPieceStock(2, 0);
    // The first round leaves with the stones selected, so the second one shows that entering again
    // returns to the trees.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry == 0 ? "first entry" : "entered again");
        hub->EnterBuildState();
        World().Step();
        EXPECT_TRUE(Category("TreeSlot").IsSelected());
        EXPECT_TRUE(Category("TreeSlot").highlight->Enabled());
        EXPECT_FALSE(Category("StoneSlot").IsSelected());
        EXPECT_TRUE(hub->Panel_Item->ActiveSelf());
        EXPECT_EQ(shown(), "Palm 10;Fern 0;Cycad 10;");

        // A category with fewer pieces leaves the extra slots hidden.
        Category("StoneSlot").ClickSlot();
        EXPECT_FALSE(Category("TreeSlot").IsSelected());
        EXPECT_TRUE(Category("StoneSlot").IsSelected());
        EXPECT_EQ(shown(), "Rock 10;Boulder 10;");
        hub->ExitBuildState();
        World().Step();
    }
}

// The catalogue's pond, picked from its own category and placed, digs the
// ground under it by one unit, and its water reflects the home.
TEST_F(HomeHubTest, ThePondOfTheCatalogueDigsTheGroundWhereItIsPlacedAndReflectsTheHome) {
    // Cleared first, so that finding it true later is the effect of placing the pond.
    PrefsKey::HaveEditTerrain = false;
    hub->EnterBuildState();
    World().Step();
    ASSERT_NE(hub->Panel_Category->Find("WaterSlot"), nullptr);
    Category("WaterSlot").ClickSlot();
    ASSERT_EQ(Slot(0).GetPiece()->PieceName(), "Pond");
    EXPECT_FALSE(Slot(1).Object().ActiveSelf());
    Slot(0).ClickSlot();
    World().Step();
    ASSERT_EQ(TheBuilder().CurrentMode(), BuildMode::Placement);
    ASSERT_TRUE(TheBuilder().CanPlace());
    const Terrain& ground = *Terrain::ActiveTerrain();
    // Position and height are copied before placing. The preview moves on afterwards and the
    // ground changes, so neither could be read later.
    const Vector3 at = TheBuilder().CurrentPreview()->Object().Position();
    const float before = ground.SampleHeight(at);
    hub->PlacePiece();
    World().Step();
    EXPECT_TRUE(PrefsKey::HaveEditTerrain);
    EXPECT_NEAR(ground.SampleHeight(at), before - 1.0f, 1e-3f);

    // Its water reflects the home into its own material and keeps its tint
    // while the camera is above it.
    TheBuilder().ChangeMode(BuildMode::None);
    // Placement mode is over, so the preview's own water is out of the way, and the frames let the
    // placed pond draw its reflection.
    World().StepFrames(2);
    const WaterSurface* placed = nullptr;
    // The pond is recognised by its place: water within one unit of where the preview stood.
    for (const WaterSurface* w : FindObjectsOfType<WaterSurface>())
        if (Vector3::Distance(w->Object().Position(), at) < 1.0f) placed = w;
    ASSERT_NE(placed, nullptr);
    // Both must exist before they are used below, hence an ASSERT.
    ASSERT_TRUE(placed->WaterMaterial && placed->m_ReflectionTexture);
    const Material& water = *placed->Object().GetComponent<MeshRenderer>()->SharedMaterial();
    // Compares addresses: the renderer has to use the very material that the reflection is written
    // to, not one that merely looks the same.
    EXPECT_EQ(&water, placed->WaterMaterial.get());
    EXPECT_EQ(water.GetTexture(WaterSurface::Names::ReflectionTex), placed->m_ReflectionTexture);
    EXPECT_EQ(water.GetColor(WaterSurface::Names::ReflectionColor), placed->defaultRefleColor);
    // A tint with an alpha of 1 would not show that the transparency was kept.
    EXPECT_LT(placed->defaultRefleColor.a, 1.0f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(HomeHubTest, APieceOutOfStockOpensThePurchaseAndOneInStockIsTheOnlySelection) {
    // Piece 2 is the fern in the second slot. Its neighbours, ids 1 and 3, keep the default stock
    // and can be selected.
    Home::UIHomeScene::SetPieceStock(2, 0);
    hub->EnterBuildState();
    World().Step();
    Slot(0).ClickSlot();
    EXPECT_TRUE(Slot(0).IsSelected());
    EXPECT_TRUE(Slot(0).title->Enabled());
    EXPECT_EQ(Slot(0).title->GetText(), "Palm");
    EXPECT_EQ(TheBuilder().SelectedPrefab()->Id(), 1);

    Slot(1).ClickSlot(); // Fern, none left
    EXPECT_TRUE(hub->BuyPiecePanel->ActiveSelf());
    EXPECT_FALSE(Slot(1).IsSelected());
    EXPECT_TRUE(Slot(0).IsSelected()); // the purchase leaves the selection alone
    // The hub remembers the slot the purchase is for separately from the selected one, so the two
    // differ here.
    EXPECT_EQ(hub->currentSlot.Get(), &Slot(1));

    Slot(2).ClickSlot();
    EXPECT_FALSE(Slot(0).IsSelected());
    EXPECT_TRUE(Slot(2).IsSelected());
    EXPECT_EQ(TheBuilder().SelectedPrefab()->Id(), 3);
}

TEST_F(HomeHubTest, ACategoryWithMorePiecesThanSlotsShowsTheSlotsThereAreAndSaysSo) {
    Home::ItemPanel& list = List();
    // Cuts the list below the three trees before build mode fills it.
    list.ItemList.resize(2);
    hub->EnterBuildState(); // "Tree" has three pieces
    World().Step();
    EXPECT_TRUE(Log::Contains("the category \"Tree\" has 3 pieces but the list has 2 slots", LogLevel::Error));
    EXPECT_EQ(Slot(0).GetPiece()->PieceName(), "Palm");
    EXPECT_EQ(Slot(1).GetPiece()->PieceName(), "Fern");
    EXPECT_TRUE(Slot(1).Object().ActiveSelf());
}

TEST_F(HomeHubTest, TheSlotBaseOnlyLogsItsTwoClicks) {
    SceneObject* object = SceneObject::Create("Slot");
    object->SetParent(&hub->Object());
    // The image, button and trigger are in place before the slot is added, and the frame below
    // lets it start before the first click.
    object->AddComponent<RectTransform>();
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    auto* trigger = object->AddComponent<EventTrigger>();
    object->AddComponent<Home::UISlot>();
    World().Step();
    button->onClick.Invoke();
    EXPECT_TRUE(Log::Contains(" ============ ClickSlot 11"));
    // The button must not set off the trigger's message: the two kinds of click are separate
    // paths.
    EXPECT_FALSE(Log::Contains(" ============ ClickSlot 22"));
    PointerEventData click(nullptr);
    trigger->OnPointerClick(click);
    EXPECT_TRUE(Log::Contains(" ============ ClickSlot 22"));
}

// A body on its own under the stick walker, without gravity.
class HomeMoveTest : public primeval::testing::WorldTest {
protected:
    // The walker has no ground beneath it, so IsOnGround is set by hand, and without gravity any
    // vertical speed comes from the test itself.
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject* walker = SceneObject::Create("Walker");
        body = walker->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        move = walker->AddComponent<Home::HomeMove>();
        move->IsOnGround = true;
        World().Step();
    }
    // Sets the stick and runs one frame. The stick keeps its position until it is set again.
    void Stick(float x, float y) {
        platform::controls::Controls::Current().SetStick({x, y});
        World().Step();
    }
    Rigidbody* body = nullptr;
    Home::HomeMove* move = nullptr;
};

TEST_F(HomeMoveTest, TheStickPushesAlongTheBodysForwardAndSidewaysKeepsTheLastPush) {
    struct Case {
        float y;
        bool onGround;
        float push; // along forward
    };
    // On the ground, pulling back gives 2.5 times the stick, so -0.4 becomes -1.0. Pushing forward
    // has two fixed steps: 2.5 below half way and 5.0 from 0.5 on. In the air the push is a fifth
    // of that: 5.0 becomes 1.0 and -2.5 becomes -0.5.
    const Case cases[] = {
        {-1.0f, true, -2.5f}, {-0.4f, true, -1.0f}, {0.2f, true, 2.5f},   {0.49f, true, 2.5f},
        {0.5f, true, 5.0f},   {1.0f, true, 5.0f},   {1.0f, false, 1.0f}, {-1.0f, false, -0.5f},
    };
    for (const Case& c : cases) {
        move->IsOnGround = c.onGround;
        // With no sideways stick the body does not turn, so its forward stays along z and
        // MoveVec.z holds the whole push.
        Stick(0.0f, c.y);
        EXPECT_NEAR(move->MoveVec.z, c.push, 1e-5f) << c.y << (c.onGround ? "" : " in the air");
    }

    // Forward, then purely sideways: the push stays while the body turns.
    move->IsOnGround = true;
    Stick(0.0f, 1.0f);
    const float heading = move->Object().EulerAngles().y;
    Stick(1.0f, 0.0f);
    EXPECT_GT(Vector3::Dot(move->MoveVec, Vector3::Forward()), 4.9f); // the last push, along the old heading
    // The heading grows although the push keeps its old direction.
    EXPECT_GT(move->Object().EulerAngles().y, heading);
    EXPECT_GT(body->Velocity().Magnitude(), 0.0f);

    // At rest: no push, the body stops sliding but keeps its vertical speed; no turn.
    body->SetVelocity({3.0f, -2.0f, 4.0f});
    const float turned = move->Object().EulerAngles().y;
    platform::controls::Controls::Current().SetStick({0.0f, 0.0f});
    World().Step();
    EXPECT_EQ(move->MoveVec, Vector3::Zero());
    EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body->Velocity().z, 0.0f);
    EXPECT_NEAR(body->Velocity().y, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(move->Object().EulerAngles().y, turned);
}

TEST_F(HomeMoveTest, TheTurnBlendsATenthOfTheWayToTheStickTarget) {
    // With the stick fully to the side the target is 1 times 10 degrees, and a single frame covers
    // a tenth of it.
    move->rotateSpeed = 10.0f;
    Stick(1.0f, 1.0f);
    // One step: a tenth of the 10 degrees, to within the blend's curvature.
    EXPECT_NEAR(move->Object().EulerAngles().y, 1.0f, 0.01f);
    EXPECT_EQ(move->targetEuler.y, 10.0f);
}

} // namespace
