// The skill book, the hot bar and the HUD's skill buttons, rebuilt from the
// player's records.
#include "engine/input/Input.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/items/ScriptableItem.h"
#include "game/ui/game/UISkillList.h"
#include "game/ui/game/UISkillSlot.h"
#include "game/ui/game/UISkillbar.h"
#include "game/ui/game/UISkillbarSlot.h"
#include "game/ui/game/UISkills.h"
#include "platform/localisation/LanguageTerms.h"
#include "platform/localisation/LocalizationManager.h"
#include "tests/game/player/skills/SkillSceneTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Shared setup for the tests below: one instance of the skills/Panels template in the scene that
// SkillSceneTest builds. The helpers find slots by child index and dereference what they find
// unchecked, so a step must have filled the panels first.
class SkillPanelsTest : public primeval::testing::SkillSceneTest {
protected:
    void SetUp() override {
        // The base goes first, since the panels are put into its scene and read its player.
        SkillSceneTest::SetUp();
        auto english = std::make_shared<platform::localisation::LanguageTerms>();
        english->SetLanguage("English");
        // Only the terms whose translation a test compares are registered. The first element
        // spells out std::pair, which fixes the element type for the two bare braces after it.
        for (const auto& [term, text] : {std::pair{"Skill_Learn", "Learn"},
                                         {"Skill_Upgrade", "Upgrade"},
                                         {"Skill_Skills_Bolt", "Fire bolt"}})
            english->Set(term, text);
        platform::localisation::LocalizationManager::AddLanguage(english);
        panels = Instantiate(*Resources::Load<Template>("skills/Panels"));
        World().Step();
    }
    UISkillSlot& BookSlot(int i) {
        // The child index equals the record index, which is why constants such as Bolt and Charge
        // serve for both BookSlot and Record.
        return *panels->Find("Book/Content")->GetChild(i)->GetComponent<UISkillSlot>();
    }
    UISkillbarSlot& BarSlot(int i) {
        return *panels->Find("Bar/Panel/Content")->GetChild(i)->GetComponent<UISkillbarSlot>();
    }
    SceneObject* panels = nullptr;
};

TEST_F(SkillPanelsTest, TheBookShowsEachRecordWithWhatItCanDo) {
    // Raised to level 1 so that the skill counts as learned; the dead button and the blocked drag
    // further down then come from its being passive and from nothing else.
    Record(Toughness).level = 1; // passive
    World().Step();
    ASSERT_EQ(panels->Find("Book/Content")->ChildCount(), kRecords);
    UISkillSlot& bolt = BookSlot(Bolt);
    // The drag object's name is the record's index written as text, so Bolt, the first record,
    // gives "0".
    EXPECT_EQ(bolt.dragAndDropable->Object().Name(), "0");
    EXPECT_TRUE(bolt.button->Interactable());
    EXPECT_TRUE(bolt.dragAndDropable->dragable);
    EXPECT_EQ(bolt.nameText->GetText(), "Fire bolt Lvl 1");
    EXPECT_EQ(bolt.descriptionText->GetText(), Record(Bolt).ToolTip(false));
    EXPECT_FALSE(bolt.unlockedOverlay->ActiveSelf());

    UISkillSlot& passive = BookSlot(Toughness);
    EXPECT_FALSE(passive.button->Interactable());
    EXPECT_FALSE(passive.dragAndDropable->dragable);

    // Not learned but learnable: "Learn" on its button, no cast.
    UISkillSlot& charge = BookSlot(Charge);
    // The overlay's name misleads: it is on while the skill is still to be learned, as here, and
    // off for the learned bolt above.
    EXPECT_TRUE(charge.unlockedOverlay->ActiveSelf());
    EXPECT_FALSE(charge.button->Interactable());
    EXPECT_FALSE(charge.dragAndDropable->dragable);
    ASSERT_TRUE(charge.upgradeButton->Object().ActiveSelf());
    EXPECT_EQ(charge.upgradeButton->Object().Find("Label")->GetComponent<Text>()->GetText(), "Learn");
    // The click raises the level in the record at once, so that is read before the step; the
    // button's label is read after it, when the book has caught up.
    charge.upgradeButton->onClick.Invoke();
    EXPECT_EQ(Record(Charge).level, 1);
    World().Step();
    EXPECT_TRUE(BookSlot(Charge).upgradeButton->Object().ActiveSelf()); // level 2 needs nothing more
    EXPECT_EQ(BookSlot(Charge).upgradeButton->Object().Find("Label")->GetComponent<Text>()->GetText(),
              "Upgrade");
    // With no cooldown a share of it would be zero divided by zero, which compares equal to
    // nothing; the expected 0 pins down that the slot handles this case.
    EXPECT_EQ(BookSlot(Charge).cooldownCircle->FillAmount(), 0.0f); // a skill without a cooldown

    // A click casts; the cooldown shows in whole seconds and as a share of the circle.
    bolt.button->onClick.Invoke();
    World().StepSeconds(2.6);
    EXPECT_TRUE(BookSlot(Bolt).cooldownOverlay->ActiveSelf());
    // The expected values come from the record's own remaining time, so the test need not know
    // when exactly the cooldown began. With 7.4 s left of 10, the text would be "7" and the circle
    // 0.74.
    EXPECT_EQ(BookSlot(Bolt).cooldownText->GetText(), FormatFixed(Record(Bolt).CooldownRemaining(), 0));
    EXPECT_NEAR(BookSlot(Bolt).cooldownCircle->FillAmount(), Record(Bolt).CooldownRemaining() / 10.0f, 1e-5f);
}

TEST_F(SkillPanelsTest, TheHotBarResolvesSkillsThenItemsAndForgetsWhatIsGone) {
    auto& inventory = *PlayerObject().GetComponent<PlayerInventory>();
    ASSERT_TRUE(inventory.Add(Item(*Resources::Load<ScriptableItem>("Inventory/Potions/HealthPotion")), 3));
    // Slot 2 names something only the inventory has, and slot 3 a name that neither skills nor
    // inventory know; together with the bolt in slot 0 they cover the three outcomes of resolving
    // a reference.
    bar->slots[2].reference = "HealthPotion";
    bar->slots[3].reference = "Gone";
    World().Step();
    ASSERT_EQ(panels->Find("Bar/Panel/Content")->ChildCount(), 6);
    EXPECT_TRUE(BarSlot(0).button->Interactable());
    EXPECT_EQ(BarSlot(0).tooltip->text, Record(Bolt).ToolTip(false));
    EXPECT_FALSE(BarSlot(0).amountOverlay->ActiveSelf());

    // The position in the inventory is looked up, not assumed. A negative result means not found
    // and must stop the test, because the value is used as an index below.
    const int potion = inventory.GetItemIndexByName("HealthPotion");
    ASSERT_GE(potion, 0);
    EXPECT_TRUE(BarSlot(2).amountOverlay->ActiveSelf());
    EXPECT_EQ(BarSlot(2).amountText->GetText(), "3");
    EXPECT_EQ(BarSlot(2).tooltip->text, inventory.slots[potion].ToolTip());
    EXPECT_EQ(BarSlot(2).cooldownCircle->FillAmount(), 0.0f);

    // The unresolved name is wiped from the player's own bar, not merely left undrawn, and its
    // slot goes blank: no tooltip, no drag, a transparent image.
    EXPECT_EQ(bar->slots[3].reference, "");
    EXPECT_FALSE(BarSlot(3).tooltip->Enabled());
    EXPECT_FALSE(BarSlot(3).dragAndDropable->dragable);
    EXPECT_EQ(BarSlot(3).image->GetColor(), Color::Clear());

    // The entry's button casts its skill.
    BarSlot(0).button->onClick.Invoke();
    World().Step();
    // Mana spent and a cooldown running show that the click led to a real cast.
    EXPECT_FLOAT_EQ(player->CurrentMana, 90.0f);
    EXPECT_FALSE(Record(Bolt).IsReady());
}

TEST_F(SkillPanelsTest, TheHudButtonsAreMadeOnceAndRefreshedThroughTheHub) {
    // A list with a place for each record but the last, the buttons' template, on the hub.
    SceneObject* places = SceneObject::Create("Places");
    // The panel, the template and the places are all assigned before the next step, because that
    // is when the list makes its buttons.
    auto* list = places->AddComponent<UISkillList>();
    list->panel = places;
    list->slotTemplate = Resources::Load<Template>("skills/SkillbarSlot");
    for (int i = 0; i < 6; ++i) {
        SceneObject* place = SceneObject::Create("Place" + std::to_string(i));
        place->SetParent(places, false);
        list->skillListTrans.emplace_back(place);
    }
    UIMainScene::Instance->UISkillSet = list;
    World().Step();
    ASSERT_EQ(list->skillBarSlots.size(), 6u);
    EXPECT_TRUE(Log::Contains("7 skills but places for 6 buttons", LogLevel::Error));
    // Button i stands for skill i and hangs under place i. The seventh record gets no button, only
    // the logged error.
    EXPECT_EQ(list->skillBarSlots[5]->skillIndex, 5);
    EXPECT_EQ(list->skillBarSlots[5]->Object().Parent(), list->skillListTrans[5].Get());

    // Refreshed a second after start, and at once through the hub.
    UISkillbarSlot& charge = *list->skillBarSlots[Charge];
    World().StepSeconds(1.1);
    EXPECT_TRUE(charge.unlernedOverlay->ActiveSelf());
    EXPECT_FALSE(charge.amountOverlay->ActiveSelf());
    EXPECT_TRUE(charge.upgradeButton->Object().ActiveSelf());
    // No step follows this change, so the new state checked below can only come from the
    // UpdateScripts call.
    Record(Charge).level = 2;
    UIMainScene::Instance->UpdateScripts("UISkillList");
    EXPECT_FALSE(charge.unlernedOverlay->ActiveSelf());
    EXPECT_TRUE(charge.amountOverlay->ActiveSelf());
    // For a skill the amount field shows its level, while for the potion on the hot bar it shows
    // how many are held.
    EXPECT_EQ(charge.amountText->GetText(), "2");
    EXPECT_FALSE(charge.upgradeButton->Object().ActiveSelf()); // at its maximum
    EXPECT_EQ(charge.tooltip->text, Record(Charge).ToolTip(false));

    // A button whose hot bar entry names no skill is left as it is.
    bar->slots[0].reference = "";
    Record(Bolt).level = 3;
    UIMainScene::Instance->UpdateScripts("UISkillList");
    // Still the "1" of the earlier refresh, although the record now says 3: with its hot bar entry
    // empty, the button was passed over.
    EXPECT_EQ(list->skillBarSlots[0]->amountText->GetText(), "1");
}

TEST_F(SkillPanelsTest, WithoutThePlayerTheBarHidesAndTheBookShowsNothingNew) {
    SceneObject* book = panels->Find("Book");
    Text& experience = *panels->Find("Book/Experience")->GetComponent<Text>();
    const std::string shown = experience.GetText();
    // The book is closed before the player goes, so that opening it again runs its start of
    // display with no player to read from.
    book->SetActive(false);
    DestroyImmediate(&PlayerObject());
    // Cleared after the destruction, so only errors from the reopening and the two frames count.
    Log::Clear();
    book->SetActive(true); // reopened with nobody to read
    World().StepFrames(2);
    EXPECT_FALSE(panels->Find("Bar/Panel")->ActiveSelf());
    EXPECT_EQ(experience.GetText(), shown);
    EXPECT_FALSE(Log::Contains("UISkills", LogLevel::Error));
}

} // namespace
