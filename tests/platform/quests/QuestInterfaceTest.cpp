/*
 * Drives the quest windows of a HUD template from a quest giver and checks the scene objects they
 * produce. Starting a dialogue fills the offer panel with copies of its hidden templates;
 * accepting hands the quest to the tracker, which lists its title and counters as messages arrive.
 * The tracker and the removal of old copies are checked after a world step, while the offer's
 * content is checked directly after the call that changes it.
 */
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/quests/MessageSystem.h"
#include "platform/quests/QuestContentPanel.h"
#include "platform/quests/QuestDatabase.h"
#include "platform/quests/QuestDialogue.h"
#include "platform/quests/QuestGiver.h"
#include "platform/quests/QuestIconListTemplate.h"
#include "platform/quests/QuestIconTemplate.h"
#include "platform/quests/QuestSystem.h"
#include "platform/quests/QuestTextTemplate.h"
#include "platform/quests/QuestTrackerPanel.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace platform::quests;

namespace {

class QuestInterfaceTest : public primeval::testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        hud = Instantiate(*Resources::Load<Template>("Quests/Hud"));
        giver = SceneObject::Create("Giver")->AddComponent<QuestGiver>();
        // The giver is created apart from the HUD, so it must be given its database and the HUD's
        // dialogue before a test can start a conversation.
        giver->database = Resources::Load<QuestDatabase>("Quests/Database");
        giver->dialogue = hud->Find("Offer")->GetComponent<QuestDialogue>();
        tracker = hud->Find("Quest_HUD_Panel")->GetComponent<QuestTrackerPanel>();
    }
    static std::string TextOf(const SceneObject& o) { return o.GetComponent<Text>()->GetText(); }
    // The active copies under the tracker's content panel, as their texts.
    std::vector<std::string> TrackerTexts() const {
        std::vector<std::string> out;
        // ActiveSelf reads the child's own flag, so the texts can still be collected while the
        // content panel above them is hidden. The tracker test relies on this after it hides the
        // panel.
        for (SceneObject* child : tracker->ContentPanel()->Children())
            if (child->ActiveSelf()) out.push_back(TextOf(*child));
        return out;
    }

    SceneObject* hud = nullptr;
    QuestGiver* giver = nullptr;
    QuestTrackerPanel* tracker = nullptr;
};

TEST_F(QuestInterfaceTest, AnOfferShowsItsContentFromTheTemplates) {
    giver->StartDialogue(nullptr);
    auto* panel = hud->Find("Offer")->GetComponent<QuestContentPanel>();
    // Kept as a separate list, because declining empties the panel's own while the test still has
    // to look at these objects.
    const std::vector<SceneObject*> shown = panel->Shown();
    ASSERT_EQ(shown.size(), 3u); // heading, body, and one row for both icons
    EXPECT_EQ(TextOf(*shown[0]), "Kill Rex");
    EXPECT_EQ(TextOf(*shown[1]), "Kill 2 Rex");
    for (SceneObject* copy : shown) {
        EXPECT_TRUE(copy->ActiveSelf()) << copy->Name();
        EXPECT_EQ(copy->Parent(), hud->Find("Offer")) << copy->Name(); // beside its template
    }
    EXPECT_EQ(shown[0]->LocalPosition(), Vector3::Zero()); // the template stands at y 120

    std::vector<QuestIconTemplate*> icons = shown[2]->GetComponent<QuestIconListTemplate>()->Icons();
    ASSERT_EQ(icons.size(), 2u);
    struct Expected {
        std::string count;
        bool countShown;
        std::string caption;
    };
    // A count of 1 is still written into the text, but the text component is disabled, so "Rex
    // pup" shows no number while "Rex" shows its 2.
    const Expected expected[] = {{"2", true, "Rex"}, {"1", false, "Rex pup"}};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        ASSERT_NE(icons[i]->Picture(), nullptr);
        EXPECT_EQ(icons[i]->Picture()->Path(), "Icons/Rex");
        EXPECT_EQ(icons[i]->image->GetSprite(), icons[i]->Picture()); // the copy's own image shows it
        EXPECT_EQ(icons[i]->image->Object().Parent(), shown[2]);
        EXPECT_EQ(icons[i]->countText->GetText(), expected[i].count);
        EXPECT_EQ(icons[i]->countText->Enabled(), expected[i].countShown) << i;
        EXPECT_EQ(icons[i]->captionText->GetText(), expected[i].caption);
        EXPECT_EQ(icons[i]->Object().LocalScale(), Vector3::One()); // the template is at scale 2
        EXPECT_EQ(icons[i]->Object().Parent(), shown[2]);
    }
    for (const char* t : {"Heading", "Body", "Icons", "Icon"})
        EXPECT_FALSE(hud->Find("Offer")->Find(t)->ActiveSelf());

    // Declining takes the content away at once.
    giver->dialogue->DeclineQuest();
    EXPECT_TRUE(panel->Shown().empty());
    // These pointers are followed before the world steps; after the step only the child count of
    // the offer is read.
    for (SceneObject* copy : shown) EXPECT_FALSE(copy->ActiveSelf());
    World().Step();
    EXPECT_EQ(hud->Find("Offer")->ChildCount(), 4); // the templates only
}

TEST_F(QuestInterfaceTest, TheTrackerListsTheActiveQuestsAndTheirCountersAndShowsItsBackdropWhileItTracks) {
    World().Step();
    EXPECT_TRUE(tracker->Lines().empty());
    EXPECT_FALSE(tracker->Back()->ActiveSelf());

    giver->StartDialogue(nullptr);
    giver->dialogue->AcceptQuest();
    World().Step();
    EXPECT_EQ(tracker->Lines(), (std::vector<std::string>{"Kill Rex", "Kills: 0/2"}));
    // Compares the tracker's own list with the texts of the objects under its panel, so the two
    // cannot drift apart unnoticed.
    EXPECT_EQ(TrackerTexts(), tracker->Lines());
    EXPECT_TRUE(tracker->Back()->ActiveSelf());

    // The game hides the tracker at death; a change of the counters does not bring "Back" back.
    tracker->ContentPanel()->SetActive(false);
    // The panel and the backdrop are hidden separately, and they come back separately too: only
    // the panel is switched on again below.
    tracker->Back()->SetActive(false);
    MessageSystem::Send(nullptr, "Kill", "Rex");
    World().Step();
    EXPECT_EQ(TrackerTexts(),
              (std::vector<std::string>{"Kill Rex", "Kills: 1/2"})); // kept up to date, hidden
    EXPECT_FALSE(tracker->Back()->ActiveSelf());
    EXPECT_FALSE(tracker->ContentPanel()->ActiveSelf());
    tracker->ContentPanel()->SetActive(true);

    // The second of two kills. The count would read 2/2, but success ends the quest, so its title
    // and counter lines both go instead of showing a full count.
    MessageSystem::Send(nullptr, "Kill", "Rex"); // the quest succeeds: nothing left to track
    World().Step();
    EXPECT_EQ(QuestSystem::GetQuestState("KillRex"), QuestState::Successful);
    EXPECT_TRUE(tracker->Lines().empty());
    EXPECT_TRUE(TrackerTexts().empty());
    EXPECT_FALSE(tracker->Back()->ActiveSelf());
    // The constant has to equal the object's name in the HUD template, which SetUp looks up by a
    // literal.
    EXPECT_EQ(QuestTrackerPanel::kPanelName, tracker->Object().Name());
}

} // namespace
