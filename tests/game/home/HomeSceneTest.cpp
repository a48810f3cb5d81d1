/*
 * Plays one continuous session of the home scene through its own UI and checks each stage against
 * game time. The stages build on each other: the coins left by the video pay for the child, the
 * purchase time anchors the later waits, and the stored laying time drives the countdown after the
 * reload. Game time moves the staged sequence, while the device clock decides how much countdown
 * is left when the home loads again. Stepping helpers advance the world, so no stage waits on real
 * time.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UISystem.h"
#include "game/home/UIBreed.h"
#include "game/home/UIHomeScene.h"
#include "game/home/ItemPanel.h"
#include "game/home/ItemSlot.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "platform/ads/VideoAds.h"
#include "platform/building/Builder.h"
#include "platform/building/BuildingSystem.h"
#include "platform/building/Piece.h"
#include "platform/controls/Controls.h"
#include "tests/game/home/HomeFixture.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The home as a player meets it: the found partner beside the player, a child
// bought through the breeding panel, the staged sequence and the egg on the
// nest, a reload in the middle of the countdown, and the hatch. Every step is
// printed as a timeline line.
class HomeSceneTest : public primeval::testing::HomeTest {
protected:
    void Note(const std::string& what) {
        const double t = Time::GameTimeAsDouble();
        const long long device = DateTime::SecondsBetween(kStart, DeviceClock::Now());
        std::printf("[home] game %7.2f s  device +%4lld s  %s\n", t, device, what.c_str());
        timeline.push_back(what);
    }
    // Steps whole frames until the queued clicks and typing have been carried out. Checks that
    // follow a Click or Type need this first, because the panels react during those frames.
    void Ui() {
        while (!UISystem::Get().ScriptIdle()) StepFor(1.0 / 60);
    }
    std::vector<std::string> timeline;
};

TEST_F(HomeSceneTest, AChildIsBoughtLaidResumedAfterAReloadAndHatchedOnTheNest) {
    FindPartner();
    // Tops the balance up to exactly one video reward short of 800, whatever it was before. The
    // total of 800 further down therefore proves that the reward was paid once.
    PrefsKey::AddGameCoins(800 - PrefsKey::VideoCoins - PrefsKey::GameCoins());
    // The advertising manager of the first scene, with a rewarded video that plays to its end.
    platform::ads::VideoAds::Script().Placement("rewardedVideo").fill = true;
    platform::ads::VideoAds::Script().Placement("rewardedVideo").completion =
        platform::ads::VideoAdsShowCompletionState::COMPLETED;
    Instantiate(*Resources::Load<Template>("Ads/MobileAdsManager"));
    LoadHome();
    // An assertion that stops the test, since the next line takes the first element.
    ASSERT_EQ(Members("Partner").size(), 1u);
    Creature& partner = *Members("Partner")[0];
    Home::UIHomeScene& hub = *Home::UIHomeScene::Instance;
    EXPECT_EQ(hub.PartnerCreature.Get(), &partner);
    Note("home loaded: partner placed and handed to the hub, " + std::to_string(PrefsKey::GameCoins()) + " coins");
    StepFor(1.0); // the advertisements load
    // Opened first so that the later check can show the finished video closes it.
    hub.ShowPanel("NoCoinPanel");
    hub.WatchAds();
    StepFor(3.0);
    EXPECT_EQ(PrefsKey::GameCoins(), 800);
    EXPECT_FALSE(hub.NoCoinPanel->ActiveSelf());
    Note("rewarded video watched to its end: 800 coins");

    UISystem::Get().Click("BreedUI/BreedButton");
    Ui();
    Home::UIBreed& breed = Require(FindObjectOfType<Home::UIBreed>(), "UIBreed");
    ASSERT_TRUE(breed.BuyDinoPanel->ActiveSelf());
    Note("breeding button: the purchase panel offers Baby1 for 500");
    UISystem::Get().Type("BreedUI/BuyDinoPanel/InputName", "Pip");
    UISystem::Get().Click("BreedUI/BuyDinoPanel/Buy");
    Ui();
    // Taken after the UI has settled; the waits below are measured from this moment.
    const double bought = Time::GameTimeAsDouble();
    EXPECT_EQ(PrefsKey::GameCoins(), 300);
    EXPECT_TRUE(Baby(1)->IsBought());
    EXPECT_TRUE(Baby(1)->IsEgg());
    EXPECT_EQ(Baby(1)->ChildName(), "Pip");
    EXPECT_FALSE(platform::controls::Controls::TouchControlsEnabled());
    EXPECT_FALSE(partner.Enabled());
    Note("bought 'Pip': 300 coins left, egg laid at " + Baby(1)->EggTime() + ", touch controls off");

    EggControl& nest = Nest();
    // The extra 0.05 s puts the check just past the one-second mark, so it does not hang on which
    // frame the step falls in.
    StepFor(1.05);
    EXPECT_LT((partner.Object().Position() - nest.Object().Position()).Magnitude(), 1e-3f);
    EXPECT_TRUE(partner.GetComponent<Rigidbody>()->IsKinematic());
    Note("+1 s: partner on the nest, Idle " + std::to_string(partner.anm->GetInteger("Idle")));
    // Steps up to a fixed offset from the purchase rather than by a fixed amount, so the frames
    // used so far do not add up to drift. If 1.05 s have passed, this steps 8 s.
    StepFor(bought + 9.05 - Time::GameTimeAsDouble());
    EXPECT_TRUE(nest.Egg->ActiveSelf());
    Note("+9 s: egg shown, countdown " + nest.Text_BornTime->GetText());
    StepFor(bought + 11.05 - Time::GameTimeAsDouble());
    EXPECT_TRUE(partner.Enabled());
    // The partner is released before the player: its component is enabled at 11 s, but the touch
    // controls stay off until the 16 s check.
    EXPECT_FALSE(platform::controls::Controls::TouchControlsEnabled());
    Note("+11 s: partner up again");
    StepFor(bought + 16.05 - Time::GameTimeAsDouble());
    EXPECT_TRUE(platform::controls::Controls::TouchControlsEnabled());
    Note("+16 s: touch controls on, countdown " + nest.Text_BornTime->GetText());
    // A piece from the catalogue: build mode opens the "Tree" category by itself.
    hub.EnterBuildState();
    StepFor(1.0 / 60);
    // Fetched a frame after entering build mode, once the opened category has filled the list;
    // at(0) throws if it is still empty.
    Home::ItemSlot& slot = *hub.Panel_Item->GetComponent<Home::ItemPanel>()->ItemList.at(0);
    slot.ClickSlot();
    StepFor(1.0 / 60);
    hub.PlacePiece();
    StepFor(1.0 / 60);
    EXPECT_EQ(platform::building::BuildingSystem::CountPieces("Tree"), 2); // the placed one and the preview
    EXPECT_EQ(slot.quantity, 9);
    // Leaving build mode removes the preview, so the count drops from 2 to 1 while the placed tree
    // stays.
    hub.ExitBuildState();
    StepFor(1.0 / 60);
    EXPECT_EQ(platform::building::BuildingSystem::CountPieces("Tree"), 1);
    Note("a tree placed from the catalogue: 1 in the home, 9 in stock");
    StepFor(bought + 40.0 - Time::GameTimeAsDouble());
    Note("+40 s: countdown " + nest.Text_BornTime->GetText());

    // The device clock exactly 40 s after the laying, standing while the home loads again.
    DateTime laid;
    ASSERT_TRUE(DateTime::FromText(Baby(1)->EggTime(), laid));
    DeviceClock::Set(laid.AddSeconds(40));
    LoadHome();
    World().StepSeconds(0.6);
    // The nest is looked up again because the home has been loaded anew; the references taken
    // before the load are not used from here on.
    EggControl& again = Nest();
    EXPECT_TRUE(again.Egg->ActiveSelf());
    EXPECT_TRUE(Baby(1)->IsEgg());
    // 89 seconds left with 40 already gone: the countdown carries on from the stored laying time
    // and does not start over.
    EXPECT_EQ(again.Text_BornTime->GetText(), "01:29");
    EXPECT_TRUE(Members("Child").empty());
    Note("reloaded: the egg resumes at " + again.Text_BornTime->GetText());

    while (Members("Child").empty() && Time::GameTimeAsDouble() < bought + 140.0) StepFor(1.0 / 60);
    EXPECT_FALSE(Baby(1)->IsEgg());
    ASSERT_EQ(Members("Child").size(), 1u);
    const Vector3 d = Members("Child")[0]->Object().Position() - again.Object().Position();
    // Compares the ground position alone; the height may differ between child and nest.
    EXPECT_LT(std::hypot(d.x, d.z), 1e-3f);
    EXPECT_EQ(Members("Child")[0]->Object().Find("Canvas/NameText")->GetComponent<Text>()->GetText(), "Pip");
    Note("hatching: 'Pip' placed on the nest, the shell breaking");
    StepFor(3.6);
    EXPECT_FALSE(again.Egg->ActiveSelf());
    Note("the shell gone");
    EXPECT_EQ(Problems(), "");
}

} // namespace
