/*
 * Drives the breeding UI in a loaded home scene and compares what its panels and rows show with
 * the stored records of the children, the partner and the coins. A breeding attempt picks the next
 * child and opens the panel that matches the first unmet condition, or the purchase panel when
 * none is left. Buying from there changes the record, the coins, the hub's panels and the family
 * list in one call. The records outlive any single panel, so a test can write them directly before
 * or after the load and then call the UI again.
 */
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/home/PlayerSkin.h"
#include "game/home/UIBreed.h"
#include "game/home/UIHomeScene.h"
#include "game/home/UISkin.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/front/UILoadAnimator.h"
#include "platform/controls/Controls.h"
#include "tests/game/home/HomeFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class BreedTest : public primeval::testing::HomeTest {
protected:
    Home::UIBreed& Breed() { return Require(FindObjectOfType<Home::UIBreed>(), "UIBreed"); }
    static Home::UIHomeScene& Hub() { return *Home::UIHomeScene::Instance; }
    // The path is relative to the given object and doubles as the label that Require gets. The
    // component type is written engine::Text because this helper's own name hides it inside the
    // class.
    static std::string Text(SceneObject& under, const char* path) {
        return Require(under.Find(path), path).GetComponent<engine::Text>()->GetText();
    }
    // The balance is changed by a difference, so the target is turned into one: going from 600 to
    // 499 adds -101.
    static void SetCoins(int coins) { PrefsKey::AddGameCoins(coins - PrefsKey::GameCoins()); }
};

// The obstacles are lifted one at a time, in the order partner, egg, level. Each attempt thus
// shows which check answers first, and that the purchase panel stays shut until the last one is
// gone.
TEST_F(BreedTest, BreedingIsRefusedWithoutAPartnerWhileAnEggIncubatesAndBelowTheRequiredLevel) {
    LoadHome();
    Home::UIBreed& breed = Breed();
    breed.StartBreed();
    EXPECT_TRUE(breed.PartnerPanel->ActiveSelf());
    EXPECT_FALSE(breed.BuyDinoPanel->ActiveSelf());
    EXPECT_EQ(Plays("PanelShow"), 1);
    breed.HidePanel(Home::UIBreed::kPartnerPanel);
    EXPECT_FALSE(breed.PartnerPanel->ActiveSelf());

    FindPartner();
    // The egg belongs to a child that is neither bought nor the next in line, so the egg flag of
    // any such record is enough to refuse.
    Baby(4)->SetIsEgg(true);
    breed.StartBreed();
    EXPECT_EQ(BannerHeaders(), std::vector<std::string>{"Have Egg"});
    EXPECT_FALSE(breed.BuyDinoPanel->ActiveSelf());
    Baby(4)->SetIsEgg(false);

    Baby(1)->SetIsBought(true); // the next is Baby2, which needs level 2
    breed.StartBreed();
    // The candidate is already chosen when the level check refuses, and the panel's text needs it
    // for the required level.
    EXPECT_EQ(breed.currentData, Baby(2));
    EXPECT_TRUE(breed.RequireLevelPanel->ActiveSelf());
    EXPECT_FALSE(breed.BuyDinoPanel->ActiveSelf());
    EXPECT_EQ(Text(*breed.RequireLevelPanel, "Contanier/text_info"), "Reach level 2 to breed this baby.");

    // The level is written straight to the preferences without a reload, so the next attempt has
    // to read it afresh.
    Prefs::SetInt("PlayerLevel", 2);
    breed.HidePanel(Home::UIBreed::kRequireLevelPanel);
    breed.StartBreed();
    EXPECT_TRUE(breed.BuyDinoPanel->ActiveSelf());
    EXPECT_EQ(Text(*breed.BuyDinoPanel, "Contanier/Coin/Text"), "500");
    EXPECT_EQ(Problems(), "");
}

TEST_F(BreedTest, APurchaseNeedsANameAndTheCoinsThenLaysTheEgg) {
    FindPartner();
    // The price is 500, so 600 leaves 100 to check after the purchase. It also makes the missing
    // name the only reason for the first refusal.
    SetCoins(600);
    LoadHome();
    Home::UIBreed& breed = Breed();
    breed.StartBreed();
    ASSERT_EQ(breed.currentData, Baby(1));
    InputField& field = *breed.BuyDinoPanel->Find("InputName")->GetComponent<InputField>();

    breed.BuyDinosaur(); // no name yet
    EXPECT_FALSE(Baby(1)->IsBought());
    EXPECT_EQ(PrefsKey::GameCoins(), 600);

    field.ActivateInputField();
    field.SetText("Pip");
    field.SetText(""); // emptied and left empty: the last name stays
    // By now the field is empty, so "Pip" must have been taken over when the text changed, not
    // when editing ended.
    field.DeactivateInputField();
    EXPECT_EQ(Baby(1)->ChildName(), "Pip");

    // One coin short of the price, the nearest balance that must fail. A refusal takes nothing.
    SetCoins(499);
    breed.BuyDinosaur();
    EXPECT_TRUE(Hub().NoCoinPanel->ActiveSelf());
    EXPECT_FALSE(Baby(1)->IsBought());
    EXPECT_EQ(PrefsKey::GameCoins(), 499);

    SetCoins(600);
    Hub().EnterBuildState(); // a purchase in build mode leaves it first
    ASSERT_TRUE(Hub().Panel_Category->ActiveSelf());
    // Only a flip of the fold state is checked, so its value before the purchase has to be kept.
    const bool folded = breed.IsFold;
    breed.BuyDinosaur();
    EXPECT_EQ(PrefsKey::GameCoins(), 100);
    EXPECT_TRUE(Baby(1)->IsBought());
    EXPECT_TRUE(Baby(1)->IsEgg());
    EXPECT_FALSE(breed.BuyDinoPanel->ActiveSelf());
    EXPECT_NE(breed.IsFold, folded);
    EXPECT_FALSE(Hub().Panel_Category->ActiveSelf());
    EXPECT_TRUE(Hub().Panel_Common->ActiveSelf());
    // The controls stay off while the egg is being laid; the last step of the nest's sequence
    // gives them back.
    EXPECT_FALSE(platform::controls::Controls::TouchControlsEnabled());
    // The family list shows the child at once.
    SceneObject& row = *breed.ChildsUI[0];
    EXPECT_TRUE(row.ActiveSelf());
    EXPECT_EQ(row.Find("InputName")->GetComponent<InputField>()->GetText(), "Pip");
    EXPECT_EQ(Text(row, "LevelBack/Text"), "Level: 1");

    // A second purchase is refused while the egg incubates.
    breed.StartBreed();
    EXPECT_EQ(BannerHeaders().back(), "Have Egg");

    // The purchase fades through the home's overlay: black at once, fading out 0.8 s
    // after the fade in (fade length 1 s: its clips of 0.5 s and the margin) and gone
    // a fade length later.
    ASSERT_TRUE(UILoadAnimator::Instance);
    const Ref<SceneObject> black = UILoadAnimator::Instance->Panel_Load;
    EXPECT_TRUE(black->ActiveSelf());
    // The whole fade takes 1 + 0.8 + 1 = 2.8 s. The checks at 2.7 s and 2.9 s lie on either side
    // of its end.
    StepFor(2.7);
    EXPECT_TRUE(black->ActiveSelf());
    EXPECT_TRUE(UILoadAnimator::Instance->Ani->GetCurrentAnimatorStateInfo(0).IsName("Fade|Out"));
    StepFor(0.2);
    EXPECT_FALSE(black->ActiveSelf());
    EXPECT_EQ(Problems(), "");
}

TEST_F(BreedTest, TheFamilyListShowsTheBoughtChildrenAndThePartnerAndHidesTheButtonOnceAllAreBought) {
    FindPartner();
    // The partner's follow flag is off while the child's is on, so a row that showed the wrong
    // record or a fixed state would be noticed.
    PrefsKey::SetPartnerFollow(false);
    PartnerRecord()->SetPartnerName("Tess");
    Baby(3)->SetIsBought(true);
    Baby(3)->SetLevel(3);
    Baby(3)->SetExp(100);
    Baby(3)->SetChildName("Bo");
    LoadHome();
    Home::UIBreed& breed = Breed();
    EXPECT_FALSE(breed.ChildsUI[0]->ActiveSelf());
    SceneObject& row = *breed.ChildsUI[2];
    ASSERT_TRUE(row.ActiveSelf());
    EXPECT_TRUE(row.Find("Toggle")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(row.Find("InputName")->GetComponent<InputField>()->GetText(), "Bo");
    EXPECT_EQ(Text(row, "LevelBack/Text"), "Level: 3");
    // Level 3 asks for 400 experience, so 100 fills a quarter of the bar.
    EXPECT_FLOAT_EQ(row.Find("LevelBack/ExpBack/ExpSlider")->GetComponent<Image>()->FillAmount(), 0.25f);
    SceneObject& partnerRow = *breed.PartnerUI;
    ASSERT_TRUE(partnerRow.ActiveSelf());
    EXPECT_FALSE(partnerRow.Find("Toggle")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(partnerRow.Find("InputName")->GetComponent<InputField>()->GetText(), "Tess");
    EXPECT_TRUE(breed.BreedButton->ActiveSelf());
    // Showing the rows changed no record.
    EXPECT_TRUE(Baby(3)->IsFollow());
    EXPECT_FALSE(PrefsKey::PartnerFollow());

    // The toggle flips the follow flag; a completed name refreshes the labels in the scene.
    row.Find("Toggle")->GetComponent<Toggle>()->SetIsOn(false);
    EXPECT_FALSE(Baby(3)->IsFollow());
    // Clearing the follow flag does not take the child out of the scene, so its name label is
    // still there to be refreshed.
    ASSERT_EQ(Members("Child").size(), 1u);
    InputField& name = *row.Find("InputName")->GetComponent<InputField>();
    name.ActivateInputField();
    name.SetText("Bobo");
    name.DeactivateInputField();
    EXPECT_EQ(Baby(3)->ChildName(), "Bobo");
    EXPECT_EQ(Members("Child")[0]->Object().Find("Canvas/NameText")->GetComponent<engine::Text>()->GetText(), "Bobo");
    // An empty name is handed straight to the completion handler and must not overwrite the stored
    // one.
    breed.OnCompleteInput_Partner("");
    EXPECT_EQ(PartnerRecord()->PartnerName(), "Tess");

    for (int n = 1; n <= 6; ++n) Baby(n)->SetIsBought(true);
    // Writing the records does not refresh the list by itself here; InitData reads them again.
    breed.InitData();
    EXPECT_FALSE(breed.BreedButton->ActiveSelf());
    // With no child left to breed, an attempt opens neither the purchase panel nor the level
    // panel.
    breed.StartBreed();
    EXPECT_FALSE(breed.BuyDinoPanel->ActiveSelf());
    EXPECT_FALSE(breed.RequireLevelPanel->ActiveSelf());
}

TEST_F(BreedTest, TheSkinButtonOpensTheSkinPanelOnTheMembersSharedMaterial) {
    FindPartner();
    LoadHome();
    Home::UIBreed& breed = Breed();
    breed.ShowSkinPanel(Baby(2));
    const auto skin = Baby(2)->SkinMaterial();
    // The preview must use the very same material object as the member, not a copy, so that a
    // colour edit reaches both.
    EXPECT_EQ(breed.Renders[0]->SharedMaterials()[0], skin);
    UISkin& panel = *breed.SkinSet;
    EXPECT_EQ(panel.PlayerMate, skin);
    EXPECT_EQ(panel.familyData, Baby(2));
    EXPECT_TRUE(Hub().SkinPanel->ActiveSelf());
    for (const Ref<Image>& swatch : panel.ColorsImage) EXPECT_EQ(swatch->GetColor(), Color::White());
    EXPECT_EQ(Problems(), "");
}

} // namespace
