/*
 * Runs the encyclopedia on a panel wired by hand from bare scene objects, with the game's own
 * species records and models. Opening the panel reads the saved kills and unlocks buttons,
 * SelectDino fills the card and puts a model under the holder, and Back closes the card, after an
 * advertisement if one is due. The fixture creates no advertising manager, so Back closes at once
 * unless a test calls StartAds. The pacing counters are static, and the advertising test sets them
 * before each round.
 */
#include "game/ui/game/encyclopedia/UIMapping.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/ui/game/encyclopedia/DinoInfo.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The encyclopedia panel over the game's own content: species info, display
// models and English terms.
class UIMappingTest : public primeval::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        World().SetFrameTime(1.0 / 60.0);
        // A fixed device time keeps the results independent of the day on which the tests run.
        DeviceClock::Set({2026, 3, 14, 12, 0, 0});
        SceneObject::Create("Audio")->AddComponent<AudioManager>();
        panel = SceneObject::Create("DinosPanel");
        // Inactive while it is wired, so that UIMapping is not enabled before its fields are set;
        // Open() enables it later.
        panel->SetActive(false);
        mapping = panel->AddComponent<UIMapping>();
        mapping->InfoPanel = SceneObject::Create("InfoPanel");
        mapping->InfoPanel->SetActive(false);
        // Goes over the addresses of the card's six label references, so that each gets a Text of
        // its own.
        for (Ref<Text>* text : {&mapping->NameText, &mapping->TypeText, &mapping->DamageText, &mapping->ArmorText,
                                &mapping->LengthText, &mapping->DesText})
            *text = SceneObject::Create("Text")->AddComponent<Text>();
        mapping->DinoPos = SceneObject::Create("DinoPos");
        // Must differ from white, or Tint could not tell a locked button from an unlocked one.
        mapping->DisableColor = Color(0.2f, 0.2f, 0.2f, 1);
        // A button's object name ties it to its species: the kill saved under the prefix plus
        // "Rex" unlocks the button named Rex.
        for (const char* name : {"Rex", "Brach"}) {
            SceneObject* b = SceneObject::Create(name);
            mapping->DinoButtons.push_back(b->AddComponent<Button>());
            for (const char* part : {"Back", "Icon"}) {
                // The first pass creates the mask and the second finds it, so both images share
                // one parent and Tint can reach its image at "Mask/Icon".
                SceneObject* mask = b->Find("Mask");
                if (!mask) {
                    mask = SceneObject::Create("Mask");
                    mask->SetParent(b, false);
                }
                SceneObject* image = SceneObject::Create(part);
                image->SetParent(mask, false);
                image->AddComponent<Image>();
            }
        }
        // Five marks allow the full range to be seen: Rex lights all of them, Brach two.
        for (int i = 0; i < 5; ++i) mapping->Risk.push_back(SceneObject::Create("Risk" + std::to_string(i)));
        // Starts with the fog on, so that a test can see the card turn it off.
        RenderSettings::SetFog(true);
    }
    // Kills are read when the panel is enabled. Switching it off first makes this a real change
    // even if the panel is already open.
    void Open() {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    static Color Tint(Button& b) { return b.Object().Find("Mask/Icon")->GetComponent<Image>()->GetColor(); }
    // Counts each mark's own flag, which adds 0 or 1, whether or not the object's parents are
    // active.
    int RisksShown() const {
        int n = 0;
        for (const auto& r : mapping->Risk) n += r->ActiveSelf();
        return n;
    }
    MobileAdsManager& StartAds() {
        Instantiate(*Resources::Load<Template>("Ads/MobileAdsManager"));
        // Gives the new manager a second of world time before a test uses it.
        World().StepSeconds(1.0);
        return *MobileAdsManager::Instance;
    }

    SceneObject* panel = nullptr;
    UIMapping* mapping = nullptr;
};

TEST_F(UIMappingTest, ASpeciesUnlocksWithItsFirstKillTheNextTimeThePanelOpens) {
    Open();
    Button& rex = *mapping->DinoButtons[0];
    EXPECT_FALSE(rex.Interactable());
    EXPECT_EQ(Tint(rex), Color(0.2f, 0.2f, 0.2f, 1));
    Prefs::SetInt(std::string(PrefsKey::Keys::GameKill) + "Rex", 1);
    // The kill is already saved, but an open panel does not look again; only the next Open()
    // unlocks the button.
    EXPECT_FALSE(rex.Interactable());
    Open();
    EXPECT_TRUE(rex.Interactable());
    EXPECT_EQ(Tint(rex), Color::White());
    EXPECT_FALSE(mapping->DinoButtons[1]->Interactable());
}

TEST_F(UIMappingTest, TheCardShowsTheSpeciesAndItsModelAndClosingRemovesIt) {
    Open();
    mapping->SelectDino("Rex");
    EXPECT_TRUE(mapping->InfoPanel->ActiveSelf());
    EXPECT_EQ(mapping->NameText->GetText(), "Rex");
    EXPECT_EQ(mapping->TypeText->GetText(), "Carnivore");
    EXPECT_EQ(mapping->DamageText->GetText(), "10");
    EXPECT_EQ(mapping->ArmorText->GetText(), "6");
    EXPECT_EQ(mapping->LengthText->GetText(), "12");
    EXPECT_FALSE(mapping->DesText->GetText().empty());
    EXPECT_EQ(RisksShown(), 5);
    ASSERT_EQ(mapping->DinoPos->ChildCount(), 1);
    // Valid only until the next SelectDino, which removes this model.
    const SceneObject& model = *mapping->DinoPos->GetChild(0);
    EXPECT_EQ(model.Name(), "Rex(Clone)");
    EXPECT_NEAR(model.LocalScale().x, 0.35f, 1e-6f);
    EXPECT_FALSE(RenderSettings::Fog());

    mapping->SelectDino("Brach"); // a second species replaces the model
    // Read in the same frame as the call, so the old model has to be gone at once and not at the
    // end of the frame.
    ASSERT_EQ(mapping->DinoPos->ChildCount(), 1);
    EXPECT_EQ(mapping->DinoPos->GetChild(0)->Name(), "Brach(Clone)");
    EXPECT_EQ(mapping->TypeText->GetText(), "Herbivore");
    EXPECT_EQ(RisksShown(), 2);

    mapping->Back(); // no advertising manager: the card closes at once
    EXPECT_FALSE(mapping->InfoPanel->ActiveSelf());
    EXPECT_EQ(mapping->DinoPos->ChildCount(), 0);
    EXPECT_FALSE(RenderSettings::Fog()); // outside the game scene the fog stays off
}

TEST_F(UIMappingTest, AnEmptyDietIsACarnivoreAndMissingContentIsSaid) {
    auto info = std::make_shared<DinoInfo>();
    info->diet = "";
    info->riskFactor = 3;
    // Adds the record but no model, so SelectDino finds the species and then misses what it should
    // display.
    Resources::Add("DinosInfo/Nobody", info);
    mapping->SelectDino("Nobody");
    EXPECT_EQ(mapping->TypeText->GetText(), "Carnivore");
    EXPECT_EQ(RisksShown(), 3);
    EXPECT_TRUE(mapping->InfoPanel->ActiveSelf()); // the card shows without a model
    EXPECT_EQ(mapping->DinoPos->ChildCount(), 0);
    EXPECT_TRUE(Log::Contains("no display model at 'DinosUI/Nobody'", LogLevel::Error));

    // Closes the card left open by "Nobody"; otherwise the check below could not show that an
    // unknown species leaves the card shut.
    mapping->DelayHide();
    mapping->SelectDino("Unknown");
    EXPECT_FALSE(mapping->InfoPanel->ActiveSelf());
    EXPECT_TRUE(Log::Contains("no species info at 'DinosInfo/Unknown'", LogLevel::Error));
}

TEST_F(UIMappingTest, LeavingTheCardAsksThePacingOnceAndClosesWhenItsAdvertisementEnds) {
    MobileAdsManager& ads = StartAds();
    // The pacing says not yet: asked once, the card closes at once.
    PrefsKey::CurrentAdsNumber = 3;
    // The count is below the 3 set above, so Back only raises it from 1 to 2. A second question to
    // the pacing would have made it 3.
    PrefsKey::ShowAdsNumber = 1;
    mapping->SelectDino("Rex");
    mapping->Back();
    EXPECT_EQ(PrefsKey::ShowAdsNumber, 2);
    EXPECT_FALSE(mapping->InfoPanel->ActiveSelf());

    // Heads: the interstitial; the card waits for it to close.
    PrefsKey::ShowAdsNumber = PrefsKey::CurrentAdsNumber;
    mapping->SelectDino("Rex");
    // Back draws at random between the two kinds of advertisement, so the draw is fixed before it
    // is called.
    Random::Force(0);
    mapping->Back();
    // Starting an advertisement raises this number, from 3 to 4 here and from 4 to 5 with the
    // video below, which is why the show count is set level with it again before each round.
    EXPECT_EQ(PrefsKey::CurrentAdsNumber, 4);
    EXPECT_TRUE(ads.InterstitialClosed.IsSubscribed(*mapping));
    EXPECT_TRUE(mapping->InfoPanel->ActiveSelf());
    World().StepSeconds(10.0);
    EXPECT_FALSE(mapping->InfoPanel->ActiveSelf());
    // The panel stops listening once the card is closed; a subscription left behind would let a
    // later interstitial reach it again.
    EXPECT_FALSE(ads.InterstitialClosed.IsSubscribed(*mapping));

    // Tails: the video; a failed show closes the card too.
    platform::ads::VideoAds::Script().Placement("video").showSucceeds = false;
    PrefsKey::ShowAdsNumber = PrefsKey::CurrentAdsNumber;
    mapping->SelectDino("Rex");
    Random::Force(1);
    mapping->Back();
    EXPECT_EQ(PrefsKey::CurrentAdsNumber, 5);
    World().StepSeconds(2.0);
    EXPECT_FALSE(mapping->InfoPanel->ActiveSelf());
    EXPECT_TRUE(Log::Contains("UIMapping: the video 'video' failed", LogLevel::Error));
}



TEST_F(UIMappingTest, EveryRecordOfTheGameLoadsWithItsModelAndTerms) {
    const auto records = Resources::LoadAll<DinoInfo>(DinoInfo::kFolder);
    // Has to be changed whenever a species record is added or removed.
    EXPECT_EQ(records.size(), 43u);
    for (const auto& info : records) {
        ASSERT_TRUE(info);
        // SelectDino finds a record by its resource name, so a record whose name differs from its
        // dinoName could not be opened by it.
        EXPECT_EQ(info->Name(), info->dinoName);
        EXPECT_TRUE(Resources::Exists(UIMapping::kModelFolder + info->dinoName)) << info->dinoName;
        mapping->SelectDino(info->dinoName);
        EXPECT_EQ(mapping->NameText->GetText(), info->dinoName);
        EXPECT_FALSE(mapping->DesText->GetText().empty()) << info->dinoName;
    }
    // Missing records and models are logged as errors, so an empty log after the loop covers what
    // the checks inside it do not read.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

} // namespace
