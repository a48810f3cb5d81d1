/*
 * Follows quests from offer to outcome, using a giver, a dialogue with replaced steps and the
 * static quest system. The giver picks the next offerable quest and the dialogue selects it;
 * accepting creates an instance whose counters listen for messages until a success or failure
 * condition ends it. Quest states are kept by quest id, also for quests without an instance, and a
 * scene load clears them. The fixture's listeners note what the quests send, so tests can compare
 * both the messages and the state at that moment.
 */
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/quests/MessageSystem.h"
#include "platform/quests/QuestDatabase.h"
#include "platform/quests/QuestGiver.h"
#include "platform/quests/QuestSystem.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace platform::quests;

namespace {

// A dialogue whose offer and accept steps are replaced, as a game does: while a
// quest is in progress the offer is only remembered; accepting records the quest.
class GatedDialogue : public QuestDialogue {
    ENGINE_TYPE(GatedDialogue, QuestDialogue)
public:
    // Id of the last accepted quest. Nothing here clears it when that quest ends, so later offers
    // stay without a window until a test changes it.
    std::string inProgress;
    void OfferQuest(const std::string& giverText, const std::shared_ptr<Quest>& quest, QuestHandler accept,
                    QuestHandler decline) override {
        // Selecting comes before the check, so a quest whose offer stays hidden can still be
        // accepted through AcceptQuest.
        Select(quest, std::move(accept), std::move(decline));
        if (inProgress.empty()) ShowOffer(giverText, *quest);
    }
    void AcceptQuest() override {
        // Without a selection the remembered id stays as it was, and the base step is still
        // called.
        if (SelectedQuest()) inProgress = SelectedQuest()->id;
        QuestDialogue::AcceptQuest();
    }
};
ENGINE_REGISTER(GatedDialogue)

class QuestTest : public primeval::testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SceneObject* o = SceneObject::Create("Giver");
        dialogue = o->AddComponent<GatedDialogue>();
        giver = o->AddComponent<QuestGiver>();
        giver->displayName = "Old Rex";
        giver->database = Resources::Load<QuestDatabase>("Quests/Database");
        giver->dialogue = dialogue;
        MessageSystem::AddListener(this, "Spawn", "", [this](const MessageArgs& m) { Note(m); });
        // Besides noting the message, this captures the quest's state during delivery, which shows
        // whether the state had changed before the reward went out.
        MessageSystem::AddListener(this, "Reward", "Coin", [this](const MessageArgs& m) {
            Note(m);
            stateWhenPaid = QuestSystem::GetQuestState("KillRex");
        });
    }
    // Dereferences the first text value, so it suits only messages that carry one. A "Spawn" for
    // "Dinos" with "Rex_2" becomes "Spawn/Dinos/Rex_2".
    void Note(const MessageArgs& m) { sent.push_back(m.message + "/" + m.parameter + "/" + *m.FirstText()); }

    GatedDialogue* dialogue = nullptr;
    QuestGiver* giver = nullptr;
    std::vector<std::string> sent;
    QuestState stateWhenPaid = QuestState::WaitingToStart;
};

TEST_F(QuestTest, AGiverOffersItsNextQuestAndAnAcceptedQuestCountsItsMessagesToSuccess) {
    giver->StartDialogue(nullptr);
    EXPECT_TRUE(dialogue->IsOfferShown());
    EXPECT_EQ(dialogue->ShownGiverText(), "Old Rex");
    EXPECT_EQ(dialogue->ShownText(), "Hunt two Rex for me.");
    ASSERT_EQ(dialogue->SelectedQuest()->id, "KillRex");

    dialogue->AcceptQuest();
    EXPECT_FALSE(dialogue->IsShown());
    EXPECT_EQ(dialogue->inProgress, "KillRex");
    EXPECT_EQ(QuestSystem::GetQuestState("KillRex"), QuestState::Active);
    EXPECT_EQ(QuestSystem::TimesAccepted("KillRex"), 1);
    EXPECT_EQ(sent, (std::vector<std::string>{"Spawn/Dinos/Rex_2"})); // the active state's message

    QuestCounter* kills = QuestSystem::GetQuestInstance("KillRex")->GetCounter(0);
    std::vector<int> told;
    // Called once for a counted change, with the new value already set: the Raptor adds nothing
    // and the first Rex gives 1.
    kills->changed.AddListener([&](QuestCounter& c) { told.push_back(c.Value()); });
    MessageSystem::Send(nullptr, "Kill", "Raptor"); // another parameter
    MessageSystem::Send(nullptr, "Kill", "Rex");
    EXPECT_EQ(told, (std::vector<int>{1}));
    EXPECT_EQ(QuestSystem::GetQuestState("KillRex"), QuestState::Active);
    MessageSystem::Send(nullptr, "Kill", "Rex");
    EXPECT_EQ(QuestSystem::GetQuestState("KillRex"), QuestState::Successful);
    EXPECT_EQ(stateWhenPaid, QuestState::Successful); // the reward's listener already sees the success
    EXPECT_EQ(sent.back(), "Reward/Coin/100_50");
    MessageSystem::Send(nullptr, "Kill", "Rex"); // an ended quest hears nothing
    // Two counted kills gave two calls; the third "Kill" came after the success and added none.
    EXPECT_EQ(told.size(), 2u);

    // inProgress still holds "KillRex" although that quest has ended, which is why FindEgg is
    // selected without a window.
    giver->StartDialogue(nullptr); // the finished quest is not offered again
    EXPECT_EQ(dialogue->SelectedQuest()->id, "FindEgg");
    EXPECT_FALSE(dialogue->IsOfferShown()); // the replaced offer step only remembers it
}

TEST_F(QuestTest, StatesOfQuestsNotRunningAreRecordedAndKeepThemFromBeingOffered) {
    // No instance exists for this id, so the state is only recorded. It is enough to make the
    // giver pass over the quest.
    QuestSystem::SetQuestState("KillRex", QuestState::Abandoned);
    EXPECT_EQ(QuestSystem::GetQuestState("KillRex"), QuestState::Abandoned);
    EXPECT_EQ(QuestSystem::GetQuestInstance("KillRex"), nullptr);
    EXPECT_EQ(giver->NextOfferableQuest()->id, "FindEgg");

    // With one quest abandoned and the other disabled the giver has nothing to offer; the dialogue
    // still opens, but without an offer or a selection.
    QuestSystem::SetQuestState("FindEgg", QuestState::Disabled);
    giver->StartDialogue(nullptr);
    EXPECT_TRUE(dialogue->IsShown());
    EXPECT_FALSE(dialogue->IsOfferShown());
    EXPECT_EQ(dialogue->SelectedQuest(), nullptr);
    dialogue->AcceptQuest(); // nothing selected: cannot accept
    EXPECT_TRUE(QuestSystem::Instances().empty());

    // A quest may be accepted no more often than its maximum.
    QuestSystem::SetQuestState("KillRex", QuestState::WaitingToStart);
    std::shared_ptr<Quest> rex = giver->database->Find("KillRex");
    QuestSystem::AcceptQuest(rex);
    QuestSystem::SetQuestState("KillRex", QuestState::Abandoned);
    QuestSystem::SetQuestState("KillRex", QuestState::WaitingToStart);
    // Setting the state back to waiting does not reset the number of accepts. One accept has used
    // up the maximum; raising it to 2 leaves room for another.
    EXPECT_FALSE(QuestSystem::IsOfferable(*rex));
    rex->maxTimes = 2;
    EXPECT_TRUE(QuestSystem::IsOfferable(*rex));
}

TEST_F(QuestTest, AResumedQuestTakesItsCarriedCounterAndFailureConditionsEndIt) {
    // Resuming: the giver's offer is only remembered, the accept step takes it, the counter is restored.
    dialogue->inProgress = "FindEgg";
    // Takes KillRex out of the choice, so the giver's next quest is FindEgg.
    QuestSystem::SetQuestState("KillRex", QuestState::Abandoned);
    giver->StartDialogue(nullptr);
    EXPECT_FALSE(dialogue->IsShown());
    dialogue->AcceptQuest();
    QuestInstance* egg = QuestSystem::GetQuestInstance("FindEgg");
    ASSERT_NE(egg, nullptr);
    int told = 0;
    egg->GetCounter(1)->changed.AddListener([&](QuestCounter&) { ++told; });
    // Setting a value directly notifies listeners and tests the conditions as well. 2 is still
    // below the failing value of 3, so the quest stays active.
    egg->GetCounter(1)->SetValue(2);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(QuestSystem::GetQuestState("FindEgg"), QuestState::Active);
    egg->GetCounter(1)->SetValue(99); // clamped to its maximum of 3, which fails the quest
    EXPECT_EQ(egg->GetCounter(1)->Value(), 3);
    EXPECT_EQ(QuestSystem::GetQuestState("FindEgg"), QuestState::Failed);
    // A failed quest no longer listens, so its other counter stays at 0.
    MessageSystem::Send(nullptr, "Find", "Egg");
    EXPECT_EQ(egg->GetCounter(0)->Value(), 0);

    // Accepting an ended quest again replaces its instance.
    giver->database->Find("FindEgg")->maxTimes = 10000;
    // FindEgg has been accepted once before, hence the raised maximum. The new instance starts its
    // counters at 0, though the failed one had reached 3; use the returned pointer from here on,
    // not egg.
    QuestInstance* again = QuestSystem::AcceptQuest(giver->database->Find("FindEgg"));
    EXPECT_EQ(again->GetCounter(1)->Value(), 0);
    MessageSystem::Send(nullptr, "Find", "Egg"); // "Set" to 1 meets the goal
    EXPECT_EQ(QuestSystem::GetQuestState("FindEgg"), QuestState::Successful);
}

TEST_F(QuestTest, ASceneLoadStartsTheQuestsAfresh) {
    QuestSystem::AcceptQuest(giver->database->Find("KillRex"));
    QuestSystem::SetQuestState("FindEgg", QuestState::Abandoned);
    // Before the load there is one running instance and one merely recorded state, so both kinds
    // are shown to be cleared. Nothing after it uses the fixture's giver or dialogue, which were
    // created before the load.
    SceneManager::LoadScene("PoolScene");
    World().Step();
    EXPECT_EQ(QuestSystem::GetQuestState("KillRex"), QuestState::WaitingToStart);
    EXPECT_EQ(QuestSystem::GetQuestState("FindEgg"), QuestState::WaitingToStart);
    EXPECT_EQ(QuestSystem::TimesAccepted("KillRex"), 0);
    MessageSystem::Send(nullptr, "Kill", "Rex"); // the old instance no longer listens
    EXPECT_TRUE(QuestSystem::Instances().empty());
}

TEST_F(QuestTest, BadQuestContentNamesTheFileAndTheField) {
    struct Case {
        const char* path;
        const char* fragment;
    };
    const Case cases[] = {
        {"BadContent/QuestWithoutId", "id"},
        {"BadContent/QuestBadCondition", "successWhen[0].counter"},
        {"BadContent/RepeatedQuests", "'KillRex' repeats"},
    };
    for (const Case& c : cases) {
        try {
            Resources::LoadAsset(c.path, Asset::StaticType());
            // Reached only when the load returns normally. ADD_FAILURE records the failure without
            // leaving the test, so the remaining files are still tried.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.path), std::string::npos) << what;
            // The fragment pins down the place as well as the file: "successWhen[0].counter" names
            // the list, the entry and its field.
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
        }
    }
}

} // namespace
