#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/home/UIHomeScene.h"
#include "game/player/Player.h"
#include "platform/camera_rig/FreeLookRig.h"
#include "platform/controls/Controls.h"
#include "tests/game/home/HomeFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class EggTest : public primeval::testing::HomeTest {
protected:
    // Baby1 bought and laid `secondsAgo` before the device clock's now.
    void LaidAgo(double secondsAgo, int child = 1) {
        Baby(child)->SetIsBought(true);
        Baby(child)->SetIsEgg(true);
        Baby(child)->SetChildName("Pip");
        Baby(child)->SetEggTime(kStart.ToText());
        DeviceClock::Set(kStart);
        DeviceClock::Advance(secondsAgo);
    }
    static std::string Shown() { return Nest().Text_BornTime->GetText(); }
    static bool EggShown() { return Nest().Egg->ActiveSelf(); }
    // How far from the nest a creature stands, along the ground.
    static float Across(const Creature& c, const EggControl& nest) {
        const Vector3 d = c.Object().Position() - nest.Object().Position();
        return std::hypot(d.x, d.z);
    }
    // How many degrees the main camera's view is away from the point.
    static float AimedOffBy(const Vector3& point) {
        const SceneObject& eye = Camera::Main()->Object();
        return Vector3::Angle(eye.Forward(), point - eye.Position());
    }
    // The main camera shows the map shot: the free-look rig the player walks with.
    static void ExpectMapShot() {
        const auto& rig = Require(FindObjectOfType<platform::camera_rig::FreeLookRig>(), "free-look rig");
        EXPECT_EQ(Camera::Main()->Object().Position(), rig.State().position);
        EXPECT_LT(AimedOffBy(rig.Follow()->Position()), 1.0f);
    }
};

TEST_F(EggTest, TheCountdownShowsMinutesAndSecondsOfTwoDigitsAtLeast) {
    struct Case {
        int remaining;
        const char* text;
    };
    for (const Case& c : {Case{129, "02:09"}, Case{600, "10:00"}, Case{599, "09:59"}, Case{1, "00:01"},
                          Case{0, "00:00"}, Case{6000, "100:00"}})
        EXPECT_EQ(EggControl::CountdownText(c.remaining), c.text) << c.remaining;
}

TEST_F(EggTest, AnEggResumesItsCountdownAndHatchesOnTheFirstCheckPastItsTime) {
    LaidAgo(128.9);
    LoadHome();
    World().StepSeconds(0.6); // the nest waits for the spawner at most half a second; the device clock stands
    EggControl& nest = Nest();
    EXPECT_EQ(Shown(), "00:01");
    EXPECT_TRUE(EggShown());
    EXPECT_TRUE(nest.EggUI->ActiveSelf());
    EXPECT_EQ(nest.Text_DinoName->GetText(), "Pip");
    EXPECT_TRUE(Baby(1)->IsEgg());

    // Exactly at its time it shows 00:00 and goes on counting.
    DeviceClock::Set(kStart);
    DeviceClock::Advance(129.0);
    nest.CheckTime();
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_FLOAT_EQ(nest.Image_Time->FillAmount(), 1.0f);
    EXPECT_TRUE(Baby(1)->IsEgg());
    EXPECT_TRUE(nest.IsInvoking("CheckTime"));

    DeviceClock::Advance(0.01);
    nest.CheckTime();
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_FALSE(Baby(1)->IsEgg());
    EXPECT_FALSE(nest.IsInvoking("CheckTime"));
    EXPECT_TRUE(Members("Child").empty());

    // The hatch: the display goes, the shell breaks, the child comes out on the nest, the shell goes.
    World().StepSeconds(0.55);
    EXPECT_FALSE(nest.EggUI->ActiveSelf());
    EXPECT_EQ(nest.EggAni->GetInteger("State"), 1);
    EXPECT_EQ(Plays("EggBroken"), 1);
    World().StepSeconds(0.1);
    ASSERT_EQ(Members("Child").size(), 1u);
    EXPECT_LT(Across(*Members("Child")[0], nest), 1e-3f);
    World().StepSeconds(1.5);
    EXPECT_EQ(nest.EggAni->GetInteger("State"), 2);
    EXPECT_TRUE(EggShown());
    World().StepSeconds(2.0);
    EXPECT_FALSE(EggShown());
    // A hatched child keeps its template's size and is not the player's until a later start.
    EXPECT_TRUE(Player::Instance->ChildList.empty());
    EXPECT_EQ(Problems(), "");
}

TEST_F(EggTest, AnEggWhoseTimeIsUpHatchesOnTheNestAtStartWithoutShowingTheEgg) {
    LaidAgo(600);
    LoadHome();
    for (int frame = 0; frame < 40 && Members("Child").empty(); ++frame) World().Step();
    EXPECT_FALSE(Baby(1)->IsEgg());
    EXPECT_FALSE(EggShown());
    EXPECT_FALSE(Nest().EggUI->ActiveSelf());
    ASSERT_EQ(Members("Child").size(), 1u);
    EXPECT_LT(Across(*Members("Child")[0], Nest()), 1e-3f);
}

TEST_F(EggTest, AnUnreadableLayingTimeRestartsTheCountdownAndIsStoredAgain) {
    LaidAgo(10);
    Baby(1)->SetEggTime("14/03/2026 12:00:00");
    LoadHome();
    World().StepSeconds(0.6);
    EXPECT_NE(Problems().find("'14/03/2026 12:00:00' of child 'Baby1' cannot be read"), std::string::npos)
        << Problems();
    DateTime stored;
    ASSERT_TRUE(DateTime::FromText(Baby(1)->EggTime(), stored));
    EXPECT_EQ(stored, kStart.AddSeconds(10));
    EXPECT_TRUE(Baby(1)->IsEgg());
    EXPECT_EQ(Shown(), "02:09");
    StepFor(130);
    EXPECT_FALSE(Baby(1)->IsEgg());
    EXPECT_EQ(Members("Child").size(), 1u);
}

TEST_F(EggTest, OnlyTheFirstEggResumesAndAClockSetBackLengthensTheCountdown) {
    LaidAgo(-30, 2); // a clock set back since the laying
    Baby(3)->SetIsBought(true), Baby(3)->SetIsEgg(true), Baby(3)->SetEggTime("2000-01-01 00:00:00");
    LoadHome();
    World().StepSeconds(0.6);
    EXPECT_EQ(Shown(), "02:39"); // 129 - (-30 truncated)
    EXPECT_FLOAT_EQ(Nest().Image_Time->FillAmount(), 0.0f);
    EXPECT_TRUE(Baby(3)->IsEgg()); // long due, but behind the first egg
    EXPECT_TRUE(Members("Child").empty());
}

TEST_F(EggTest, WithoutEggsTheNestPlacesEveryEggChildNearThePlayerAndGoesOn) {
    LoadHome();
    EggControl& nest = Nest();
    nest.IsSpawnByEgg = false;
    for (int n : {2, 5}) Baby(n)->SetIsBought(true), Baby(n)->SetIsEgg(true);
    nest.InitChildState();
    EXPECT_FALSE(Baby(2)->IsEgg());
    EXPECT_FALSE(Baby(5)->IsEgg());
    EXPECT_EQ(Members("Child").size(), 2u);
    EXPECT_FALSE(EggShown());
}

TEST_F(EggTest, ThePurchaseSequenceRunsItsStepsOnTheGameClock) {
    FindPartner();
    LoadHome();
    ASSERT_EQ(Members("Partner").size(), 1u);
    Creature& partner = *Members("Partner")[0];
    ASSERT_EQ(Home::UIHomeScene::Instance->PartnerCreature.Get(), &partner);
    EggControl& nest = Nest();
    Baby(1)->SetIsBought(true);
    Baby(1)->SetChildName("Pip");
    platform::controls::Controls::SetTouchControlsEnabled(false); // as the hub's hand-off leaves them
    ExpectMapShot();
    const double start = Time::GameTimeAsDouble();
    nest.HatchEggs(Baby(1));

    // Step 1 at once: the egg is laid now.
    EXPECT_TRUE(Baby(1)->IsEgg());
    EXPECT_EQ(Baby(1)->EggTime(), DeviceClock::Now().ToText());
    EXPECT_FALSE(partner.Enabled());
    EXPECT_EQ(partner.anm->GetInteger("Move"), 0);
    StepFor(0.9);
    EXPECT_NE(partner.Object().Position(), nest.Object().Position());
    StepFor(0.2); // 1 s: onto the nest, asleep, held still
    EXPECT_LT(Across(partner, nest), 1e-3f);
    EXPECT_EQ(partner.anm->GetInteger("Idle"), 7);
    EXPECT_TRUE(partner.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(EggShown());
    // The egg shot: the camera stands off the nest, away from the player's view, and looks at it.
    EXPECT_LT(AimedOffBy(nest.Object().Position()), 5.0f);
    EXPECT_GT(Vector3::Distance(Camera::Main()->Object().Position(), nest.Object().Position()), 3.0f);
    EXPECT_NE(Camera::Main()->Object().Position(),
              FindObjectOfType<platform::camera_rig::FreeLookRig>()->State().position);
    StepFor(8.0); // 9 s: the egg and its countdown
    EXPECT_TRUE(EggShown());
    EXPECT_EQ(nest.Text_DinoName->GetText(), "Pip");
    EXPECT_EQ(Shown(), "02:00");
    EXPECT_EQ(partner.anm->GetInteger("Idle"), 0);
    EXPECT_EQ(partner.anm->GetInteger("Move"), 1);
    EXPECT_FALSE(partner.Enabled());
    StepFor(2.0); // 11 s: the partner is free again
    EXPECT_TRUE(partner.Enabled());
    EXPECT_FALSE(partner.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(platform::controls::Controls::TouchControlsEnabled());
    EXPECT_LT(AimedOffBy(nest.Object().Position()), 5.0f);
    StepFor(5.0); // 16 s: the last step gives the controls back and the map shot
    EXPECT_TRUE(platform::controls::Controls::TouchControlsEnabled());
    ExpectMapShot();
    EXPECT_NEAR(Time::GameTimeAsDouble() - start, 16.1, 0.05);
    StepFor(114.0); // past 129 s of incubation
    EXPECT_FALSE(Baby(1)->IsEgg());
    EXPECT_EQ(Members("Child").size(), 1u);
    EXPECT_EQ(Problems(), "");
}

TEST_F(EggTest, AChildBornBesideThePartnerIsFilmedOnThePartnerThenTheMapShotReturns) {
    FindPartner();
    LoadHome();
    ASSERT_EQ(Members("Partner").size(), 1u);
    const Creature& partner = *Members("Partner")[0];
    Nest().IsSpawnByEgg = false;
    Baby(1)->SetIsBought(true);
    Nest().HatchEggs(Baby(1));
    StepFor(1.1); // the egg camera follows and looks at the partner, wherever it stands
    EXPECT_LT(AimedOffBy(partner.Object().Position()), 5.0f);
    EXPECT_GT(Vector3::Distance(Camera::Main()->Object().Position(), partner.Object().Position()), 3.0f);
    EXPECT_GT(Vector3::Distance(Camera::Main()->Object().Position(), Nest().Object().Position()), 3.0f);
    StepFor(8.0);
    ExpectMapShot();
    EXPECT_EQ(Members("Child").size(), 1u);
    EXPECT_EQ(Problems(), "");
}

TEST_F(EggTest, WithoutAPartnerTheEggIsStillLaidAndHatches) {
    LoadHome();
    ASSERT_TRUE(Members("Partner").empty());
    Baby(1)->SetIsBought(true);
    Baby(1)->SetChildName("Pip");
    Nest().HatchEggs(Baby(1));
    EXPECT_TRUE(Baby(1)->IsEgg());
    StepFor(16.1);
    EXPECT_TRUE(EggShown());
    EXPECT_TRUE(platform::controls::Controls::TouchControlsEnabled());
    StepFor(125.0);
    EXPECT_FALSE(Baby(1)->IsEgg());
    EXPECT_EQ(Members("Child").size(), 1u);
    EXPECT_EQ(Problems(), "");
}

} // namespace
