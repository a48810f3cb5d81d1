// The quest save and resume, the quest handler's messages, the offer gate and
// accept hook, the scene-exit copy of the counter, and both text translators.
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/player/quests/GameQuestDialogue.h"
#include "game/player/quests/PrefsQuest.h"
#include "game/player/quests/QuestInventory.h"
#include "game/player/quests/QuestTranslation.h"
#include "game/player/quests/SaveQuest.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/game/UIQuestList.h"
#include "game/ui/tween/XTweenScale.h"
#include "platform/localisation/LanguageTerms.h"
#include "platform/localisation/LocalizationManager.h"
#include "platform/quests/MessageSystem.h"
#include "platform/quests/QuestIconListTemplate.h"
#include "platform/quests/QuestIconTemplate.h"
#include "platform/quests/QuestSystem.h"
#include "platform/quests/QuestTextTemplate.h"
#include "tests/game/player/PlayerSceneTest.h"

#include <gtest/gtest.h>

using namespace engine;
using platform::quests::MessageSystem;
using platform::quests::QuestState;
using platform::quests::QuestSystem;

namespace {

// The position in this list is the number in the quest's key: KillRex is Game_Quest_0, FindEgg
// Game_Quest_1 and CloseRaptor Game_Quest_2. The code lists in the tests follow the same order.
const char* const kIds[] = {"KillRex", "FindEgg", "CloseRaptor"};

// Game-scene tests for the quests object. The start-up reads the stored codes and the PrefsQuest
// statics, so a test that resumes something must set both before it calls StartGameScene; values
// set afterwards reach only the dialogue, the messages and the exit save.
class QuestsTest : public primeval::testing::PlayerSceneTest {
protected:
    // The stored codes, -1 for a key not there.
    void StoreCodes(std::initializer_list<int> codes) {
        // The index moves on for a negative code too, so {0, 1, -1} writes keys 0 and 1 and leaves
        // key 2 untouched. A -1 does not delete a key that an earlier call stored.
        int i = 0;
        for (int code : codes) {
            if (code >= 0) Prefs::SetInt("Game_Quest_" + std::to_string(i), code);
            ++i;
        }
    }
    std::vector<int> Codes() const {
        std::vector<int> out;
        // The default of -1 keeps a missing key apart from a stored 0, which is the code of a
        // quest waiting to start.
        for (int i = 0; i < 3; ++i) out.push_back(Prefs::GetInt("Game_Quest_" + std::to_string(i), -1));
        return out;
    }
    // A started game scene with the player and its quests.
    void StartGameScene() {
        BuildScene("GameScene", Hub::Game);
        QuestSystem::Reset(); // what a scene load does
        player = &AddPlayer();
        quests = Instantiate(*Resources::Load<Template>("quests/Quests"));
        // This step runs the start-up of the new objects, which restores the states and resumes
        // the accepted quest. The tests look at the results right after it.
        World().Step();
        ClearFeedback();
    }
    GameQuestDialogue& Dialogue() { return *quests->GetComponent<GameQuestDialogue>(); }
    SaveQuest& Save() { return *quests->GetComponent<SaveQuest>(); }
    // The quest marker belongs to the main scene's interface, not to the quests object, so it can
    // be asked only once a scene has been built.
    static bool Marker() { return UIMainScene::Instance->QuestPoint->ActiveSelf(); }
    static void Send(const std::string& message, const std::string& parameter,
                     std::vector<platform::quests::MessageValue> values) {
        MessageSystem::Send(nullptr, message, parameter, std::move(values));
    }
    static void AddTerms(std::initializer_list<std::pair<const char*, const char*>> terms) {
        auto english = std::make_shared<platform::localisation::LanguageTerms>();
        english->SetLanguage("English");
        for (const auto& [term, text] : terms) english->Set(term, text);
        platform::localisation::LocalizationManager::AddLanguage(english);
    }

    Player* player = nullptr;
    SceneObject* quests = nullptr;
};

// The mapping is not reversible: Failed shares 0 with WaitingToStart, and Disabled shares 3 with
// Abandoned. A failed quest therefore cannot be told from one that was never started once only its
// code is left.
TEST_F(QuestsTest, EachStateHasItsStoredCode) {
    const std::pair<QuestState, int> cases[] = {{QuestState::WaitingToStart, 0}, {QuestState::Active, 1},
                                                {QuestState::Successful, 2},     {QuestState::Failed, 0},
                                                {QuestState::Abandoned, 3},      {QuestState::Disabled, 3}};
    for (const auto& [state, code] : cases) EXPECT_EQ(SaveQuest::StateCode(state), code) << ToString(state);
}

// Codes 2 and 3 both come back as Abandoned, so a quest completed earlier is not restored as
// Successful. The giver passes over both and reaches the third quest, the only one still waiting.
TEST_F(QuestsTest, FinishedQuestsAreNotOfferedAgainUntilTheLastIsFinished) {
    StoreCodes({2, 3, 0});
    StartGameScene();
    EXPECT_EQ(QuestSystem::GetQuestState("KillRex"), QuestState::Abandoned);
    EXPECT_EQ(QuestSystem::GetQuestState("FindEgg"), QuestState::Abandoned);
    EXPECT_EQ(quests->GetComponent<platform::quests::QuestGiver>()->NextOfferableQuest()->id, "CloseRaptor");
    EXPECT_TRUE(Marker());
    // KillRex keeps its 2 although its restored state, Abandoned, has the code 3. The start-up
    // must not write the restored states back, or the record of a success would be lost.
    EXPECT_EQ(Codes(), (std::vector<int>{2, 3, 0}));

    // With the last one finished every code goes back to 0 and nothing else happens.
    StoreCodes({2, 2, 2});
    StartGameScene();
    EXPECT_EQ(Codes(), (std::vector<int>{0, 0, 0}));
    for (const char* id : kIds) EXPECT_EQ(QuestSystem::GetQuestState(id), QuestState::WaitingToStart) << id;
    // All three quests are waiting again, yet the start that did the reset shows no marker.
    EXPECT_FALSE(Marker());
}

// The accepted id alone decides what is resumed. FindEgg has the stored code 1, that of an active
// quest, and is still not started, while CloseRaptor has no code at all and is.
TEST_F(QuestsTest, TheAcceptedQuestIsResumedWithItsCounterAndNoOffer) {
    PrefsQuest::currentQuestId = "CloseRaptor"; // the giver would offer KillRex first
    PrefsQuest::QuestCounter = 1;
    StoreCodes({0, 1, -1});
    StartGameScene();
    EXPECT_FALSE(Dialogue().IsOfferShown());
    EXPECT_FALSE(Marker());
    EXPECT_EQ(PrefsQuest::currentQuestId, "CloseRaptor");
    // Restoring a quest as waiting creates no instance; only the resumed quest has one.
    EXPECT_EQ(QuestSystem::GetQuestInstance("KillRex"), nullptr);
    platform::quests::QuestInstance* raptor = QuestSystem::GetQuestInstance("CloseRaptor");
    ASSERT_TRUE(raptor);
    EXPECT_EQ(raptor->State(), QuestState::Active);
    // The value comes from PrefsQuest::QuestCounter. The quest asks for 2, so the single message
    // below takes it from 1 to 2 and completes it.
    EXPECT_EQ(raptor->GetCounter(0)->Value(), 1);
    // The counter then advances with the quest's messages.
    Send("Close", "Raptor", {});
    EXPECT_EQ(raptor->State(), QuestState::Successful);
    EXPECT_EQ(PrefsQuest::currentQuestId, "");
    // Completion writes the codes of all three quests, not just its own: the missing third key
    // becomes 2, and FindEgg's stored 1 becomes 0 because that quest was never running here.
    EXPECT_EQ(Codes(), (std::vector<int>{0, 0, 2}));
}

// An id that is not in the database is reported as an error and the start-up goes on without an
// instance or an offer. The carried counter is left as it was.
TEST_F(QuestsTest, AnAcceptedQuestTheDatabaseLacksIsNotResumed) {
    PrefsQuest::currentQuestId = "Gone";
    PrefsQuest::QuestCounter = 2;
    StartGameScene();
    EXPECT_TRUE(Log::Contains("the accepted quest Gone is not in the quest database", LogLevel::Error));
    EXPECT_TRUE(QuestSystem::Instances().empty());
    EXPECT_FALSE(Dialogue().IsOfferShown());
    EXPECT_EQ(PrefsQuest::QuestCounter, 2);
}

// The gate stands between selecting and showing. With an id in currentQuestId the giver still
// selects KillRex for the dialogue, but the offer stays hidden; once the id is cleared the same
// call shows it.
TEST_F(QuestsTest, TheOfferGateShowsOffersOnlyWhileNoQuestIsInProgressAndTheHookTakesTheQuest) {
    StartGameScene();
    auto& giver = *quests->GetComponent<platform::quests::QuestGiver>();
    // Set only after the start-up, so that the resume does not try to look this id up. It is none
    // of the three quests, which shows that holding an id is enough to close the gate.
    PrefsQuest::currentQuestId = "Other";
    giver.StartDialogue(&player->Object());
    EXPECT_FALSE(Dialogue().IsOfferShown());
    ASSERT_TRUE(Dialogue().SelectedQuest());
    EXPECT_EQ(Dialogue().SelectedQuest()->id, "KillRex");

    PrefsQuest::currentQuestId.clear();
    giver.StartDialogue(&player->Object());
    EXPECT_TRUE(Dialogue().IsOfferShown());
    Dialogue().AcceptQuest();
    // Accepting does two things that must go together: the id is recorded for later scenes and the
    // quest becomes active in this one.
    EXPECT_EQ(PrefsQuest::currentQuestId, "KillRex");
    EXPECT_EQ(QuestSystem::GetQuestState("KillRex"), QuestState::Active);
    // A dialogue without a selected quest cannot accept.
    PrefsQuest::currentQuestId = "Kept";
    // The first accept used up the selection, so this second call must leave the id alone.
    // Otherwise a stray press would replace the quest in progress.
    Dialogue().AcceptQuest();
    EXPECT_EQ(PrefsQuest::currentQuestId, "Kept");
}

// One Reward message drives everything checked below. Its value is two numbers joined by an
// underscore, coins first and experience second, so "100_50" pays 100 coins and 50 experience.
TEST_F(QuestsTest, TheRewardPaysShowsStoresEndsTheQuestAndAsksForARating) {
    StartGameScene();
    auto& giver = *quests->GetComponent<platform::quests::QuestGiver>();
    giver.StartDialogue(&player->Object());
    Dialogue().AcceptQuest(); // KillRex
    // Made non-zero so that the return to 0 further down is a visible change.
    PrefsQuest::QuestCounter = 2;
    const int coins = PrefsKey::GameCoins();
    // Sent by hand, so the reward arrives while KillRex is still active and not because its
    // counter was filled.
    Send("Reward", "Coin", {std::string("100_50")});
    EXPECT_EQ(PrefsKey::GameCoins(), coins + 100);
    EXPECT_EQ(player->CurrentLevel, 3); // 50 experience: 5 and 20 for two levels, 25 left
    EXPECT_FLOAT_EQ(player->CurrentExp, 25.0f);
    const std::vector<SceneObject*>& banners = SpawnManager::Instance->PickUps->Children();
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back()->Find(SpawnManager::kDescription)->GetComponent<Text>()->GetText(),
              "Great! $100 Exp 50");
    // The reward stores each quest's state as it stands. KillRex was not completed here and so
    // gets 1; when its kills complete it, as in the last list test, it gets 2.
    EXPECT_EQ(Codes(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(PrefsQuest::currentQuestId, "");
    EXPECT_EQ(PrefsQuest::QuestCounter, 0);
    EXPECT_EQ(PrefsKey::CallRateCount(), 1);
    EXPECT_TRUE(UIMainScene::Instance->RatePanel->ActiveSelf());
    EXPECT_TRUE(Marker());
    EXPECT_TRUE(UIMainScene::Instance->BagTween->Enabled());
}

// A value is checked as a whole before any part of it is applied. "100_x" has a good coin part,
// yet the coins must stay the same because the experience part cannot be read.
TEST_F(QuestsTest, ABadQuestValueIsLoggedAndChangesNothing) {
    StartGameScene();
    PrefsQuest::currentQuestId = "KillRex";
    const int coins = PrefsKey::GameCoins();
    // The rejected forms are a missing part ("100", "Rex"), a part that is not a number ("x_50",
    // "Rex_many"), one part too many ("Big_Rex_3") and a value that is not text (5).
    const struct {
        const char* parameter;
        platform::quests::MessageValue value;
    } cases[] = {{"Coin", std::string("100")},       {"Coin", std::string("100_x")},
                 {"Coin", std::string("x_50")},      {"Coin", 5},
                 {"Dinos", std::string("Rex")},      {"Dinos", std::string("Big_Rex_3")},
                 {"Dinos", std::string("Rex_many")}, {"Items", std::string("quests/Nothing")}};
    for (const auto& c : cases) {
        // Cleared for each case, so that the error of one value cannot satisfy the check for the
        // next.
        Log::Clear();
        Send(c.parameter == std::string("Coin") ? "Reward" : "Spawn", c.parameter, {c.value});
        EXPECT_TRUE(Log::Contains("nothing changes", LogLevel::Error)) << c.parameter;
    }
    // An empty reward does nothing, quietly.
    Log::Clear();
    Send("Reward", "Coin", {std::string("")});
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(PrefsKey::GameCoins(), coins);
    // A rejected or empty reward does not end the quest in progress either: the id stays and no
    // code is stored, so every key is still missing below.
    EXPECT_EQ(PrefsQuest::currentQuestId, "KillRex");
    EXPECT_EQ(SpawnManager::Instance->SpawnerNumber, 0);
    EXPECT_EQ(Codes(), (std::vector<int>{-1, -1, -1}));
}

// Covers what the handler does with the Spawn and Reset messages, one after the other in a single
// scene, so the spawner's number carries over to the last check.
TEST_F(QuestsTest, SpawnAndResetMessagesMakeCreaturesItemsAndAnotherChance) {
    StartGameScene();
    DinosState rex;
    rex.DinoName = "Rex";
    rex.CurrentNumber = 1;
    SpawnManager::Instance->Dinos = {rex};
    // The number in the message is the total wanted, not the number to add. One Rex is already
    // counted, so "Rex_3" asks for 3 - 1 = 2.
    Send("Spawn", "Dinos", {std::string("Rex_3")});
    EXPECT_EQ(SpawnManager::Instance->SpawnerNumber, 2); // two more Rex on their way

    player->Object().SetPosition(Vector3(5, 100, 5));
    // The part before the underscore is the template path, and the rest has no effect on what is
    // made. The item is put 10 units in front of the player.
    Send("Spawn", "Items", {std::string("quests/Egg_unused")});
    SceneObject* egg = SceneObject::FindByName("Egg(Clone)");
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->Position(), Vector3(5, 100, 5) + player->Object().Forward() * 10.0f); // no ground below

    auto kill = Save().database->Find("KillRex");
    // Raised above 1 so that the reset is visible. The quest comes from the database itself, so
    // the handler changes this same object.
    kill->maxTimes = 4;
    Send("Reset", "MaxTime", {std::string("KillRex")});
    EXPECT_EQ(kill->maxTimes, 1);
    // Resetting also moves the quest to Abandoned, although it was never accepted in this scene.
    EXPECT_EQ(QuestSystem::GetQuestState("KillRex"), QuestState::Abandoned);
    Send("Reset", "MaxTime", {std::string("Nobody")}); // nothing

    // A disabled handler hears nothing.
    quests->GetComponent<QuestInventory>()->SetEnabled(false);
    Send("Spawn", "Dinos", {std::string("Rex_5")});
    EXPECT_EQ(SpawnManager::Instance->SpawnerNumber, 2);
}

// The exit save reads the counter of the running instance only when the accepted id names it.
// KillRex runs with a counter of 2 throughout, and just the id, the carried value and the death
// flag change between cases.
TEST_F(QuestsTest, LeavingTheSceneCopiesTheRunningQuestsCounter) {
    StartGameScene();
    quests->GetComponent<platform::quests::QuestGiver>()->StartDialogue(&player->Object());
    Dialogue().AcceptQuest();
    QuestSystem::GetQuestInstance("KillRex")->GetCounter(0)->SetValue(2);
    // Alive with KillRex, the carried 0 becomes 2. After a death the result is 0, whatever the
    // instance (2) or the carried value (5) holds. FindEgg has no instance, so its carried 1
    // stays, and with no id the 7 stays too.
    const struct {
        const char* questId;
        bool dead;
        int carried;
        int expected;
    } cases[] = {
        {"KillRex", false, 0, 2}, {"KillRex", true, 5, 0}, {"FindEgg", false, 1, 1}, {"", false, 7, 7}};
    for (const auto& c : cases) {
        PrefsQuest::currentQuestId = c.questId;
        PrefsQuest::QuestCounter = c.carried;
        PrefsKey::SaveData(Vector3::Zero(), Quaternion::Identity(), c.dead, false);
        EXPECT_EQ(PrefsQuest::QuestCounter, c.expected) << c.questId << c.dead;
    }
    // An accepted quest without an instance is worth a warning, since its progress could not be
    // copied.
    EXPECT_TRUE(Log::Contains("the accepted quest FindEgg is not running", LogLevel::Warning));
}

// Tests of the offer list, which works in another scene without the quests object. It shares the
// helpers above for codes and terms; both must be in place before OpenList, because the list fills
// itself during that step.
class UIQuestListTest : public QuestsTest {
protected:
    UIQuestList& OpenList() {
        World().ReplaceActiveScene("PrepareScene");
        list = Instantiate(*Resources::Load<Template>("quests/QuestList"))->GetComponent<UIQuestList>();
        World().Step();
        return *list;
    }
    // What the offer shows: the texts of its heading and body copies, and the captions of its icons.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (SceneObject* o : list->Object().Find("Content")->Children()) {
            // Inactive children are not on screen and are left out, so the result holds just what
            // a player would see, in the order of the children.
            if (!o->ActiveSelf()) continue;
            if (auto* text = o->GetComponent<platform::quests::QuestTextTemplate>())
                out.push_back(text->Shown());
            if (auto* row = o->GetComponent<platform::quests::QuestIconListTemplate>())
                for (auto* icon : row->Icons()) out.push_back("icon " + icon->captionText->GetText());
        }
        return out;
    }
    UIQuestList* list = nullptr;
};

// The missing third key counts as not taken, just like a stored 0, so the list passes over the two
// finished quests and stops at index 2.
TEST_F(UIQuestListTest, TheFirstQuestNotTakenIsOfferedAndTakenWithoutStoring) {
    AddTerms({{"Quest_Close", "Approach"}, {"Quest_List_Raptor", "Velociraptor"}});
    StoreCodes({2, 2, -1});
    UIQuestList& panel = OpenList();
    EXPECT_EQ(panel.questIndex, 2);
    EXPECT_TRUE(panel.BottomButtonPanel->ActiveSelf());
    // Heading and body go through the translator, but the icon's caption stays "Raptor" although a
    // term for it has been added.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Approach Velociraptor", "Approach 2 Velociraptor\n\n",
                                                 "icon Raptor"}));
    panel.ReceiveQuest();
    EXPECT_TRUE(Log::Contains(" =============== ReceiveQuest"));
    EXPECT_EQ(PrefsQuest::currentQuestId, "CloseRaptor");
    EXPECT_EQ(PrefsQuest::QuestCounter, 0);
    // Taking a quest sets only the id and the counter, which last for the run. The stored codes
    // are left to the game scene.
    EXPECT_EQ(Codes(), (std::vector<int>{2, 2, -1}));
}

// The accepted id goes before the codes: no code is stored, so a search for the first untaken
// quest would have stopped at index 0, not 1.
TEST_F(UIQuestListTest, TheQuestInProgressIsShownWithoutTheAcceptButton) {
    AddTerms({{"Quest_Find", "Search"}, {"Quest_List_Egg", "egg"}});
    PrefsQuest::currentQuestId = "FindEgg";
    PrefsQuest::QuestCounter = 3;
    UIQuestList& panel = OpenList();
    EXPECT_FALSE(panel.BottomButtonPanel->ActiveSelf());
    EXPECT_EQ(panel.questIndex, 1);
    // The body gives the quest's goal, not its progress: it says 1 although the carried counter is
    // 3.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Search egg", "Search 1 egg\n\n"}));
}

// The list is empty in two ways: no id while all codes are non-zero, where even 1 counts as taken,
// and an id the database does not have.
TEST_F(UIQuestListTest, WithNothingOfferedTheAcceptButtonTakesNothing) {
    for (bool missing : {false, true}) {
        PrefsQuest::currentQuestId = missing ? "Gone" : "";
        StoreCodes({1, 2, 3});
        UIQuestList& panel = OpenList();
        EXPECT_TRUE(Shown().empty());
        // Taking a quest sets the counter to 0, so a 4 that survives the call shows that nothing
        // was taken.
        PrefsQuest::QuestCounter = 4;
        panel.ReceiveQuest();
        EXPECT_EQ(PrefsQuest::currentQuestId, missing ? "Gone" : "");
        EXPECT_EQ(PrefsQuest::QuestCounter, 4);
        EXPECT_TRUE(Log::Contains("no quest is offered", LogLevel::Warning));
    }
}

// Follows one quest through the whole chain: the list sets the id, the first game scene resumes
// and counts, the exit save copies the counter, and the second scene restores it and pays.
TEST_F(UIQuestListTest, AQuestTakenInTheHubIsPlayedOverTwoGameScenesAndPaid) {
    // The hub: the first quest is offered and taken.
    UIQuestList& panel = OpenList();
    ASSERT_EQ(panel.questIndex, 0);
    panel.ReceiveQuest();
    ASSERT_EQ(PrefsQuest::currentQuestId, "KillRex");

    // The game scene resumes it without an offer; its start asks the spawner for three Rex.
    auto withRex = [] {
        // This must run after BuildScene, which provides the spawner, and before the step, in
        // which the quest asks for its creatures. StartGameScene leaves no room between the two,
        // so its steps are written out here. No Rex is counted yet, so all three are asked for.
        DinosState rex;
        rex.DinoName = "Rex";
        SpawnManager::Instance->Dinos = {rex};
    };
    BuildScene("GameScene", Hub::Game);
    QuestSystem::Reset();
    withRex();
    player = &AddPlayer();
    quests = Instantiate(*Resources::Load<Template>("quests/Quests"));
    World().Step();
    EXPECT_FALSE(Dialogue().IsOfferShown());
    EXPECT_EQ(SpawnManager::Instance->SpawnerNumber, 3);
    Send("Kill", "Rex", {});
    EXPECT_EQ(QuestSystem::GetQuestInstance("KillRex")->GetCounter(0)->Value(), 1);

    // Leaving the scene carries the counter.
    PrefsKey::SaveData(Vector3::Zero(), Quaternion::Identity(), false, false);
    EXPECT_EQ(PrefsQuest::QuestCounter, 1);

    // The next game scene restores it; two more kills complete the quest and pay.
    const int coins = PrefsKey::GameCoins();
    BuildScene("GameScene", Hub::Game);
    QuestSystem::Reset();
    withRex();
    player = &AddPlayer();
    quests = Instantiate(*Resources::Load<Template>("quests/Quests"));
    World().Step();
    // The counter starts from the carried 1, so the two kills below bring it to 3 and complete the
    // quest.
    EXPECT_EQ(QuestSystem::GetQuestInstance("KillRex")->GetCounter(0)->Value(), 1);
    Send("Kill", "Rex", {});
    Send("Kill", "Rex", {});
    EXPECT_EQ(QuestSystem::GetQuestState("KillRex"), QuestState::Successful);
    EXPECT_EQ(PrefsKey::GameCoins(), coins + 100);
    EXPECT_EQ(PrefsQuest::currentQuestId, "");
    EXPECT_EQ(PrefsQuest::QuestCounter, 0);
    // KillRex stores 2 because the reward now follows from its success, unlike a reward message
    // sent while the quest is still active.
    EXPECT_EQ(Codes(), (std::vector<int>{2, 0, 0}));
}

// Both translators over the same terms: "Quest_Kill", "Quest_Find", "Quest_Close",
// "Quest_Reward", "Quest_GetDes", "Quest_Hunt", "Dino_Rex", "Quest_List_Raptor",
// "Quest_List_Egg", "Quest_List_Nest" and the blank "Dino_Blank" and "Quest_List_Blank".
class QuestTextTest : public primeval::testing::WorldTest {
protected:
    // The translators are static functions that need only the terms, so no scene or player is
    // built.
    void SetUp() override {
        WorldTest::SetUp();
        auto english = std::make_shared<platform::localisation::LanguageTerms>();
        english->SetLanguage("English");
        // The first entry names std::pair so that the element type of the list can be deduced; the
        // bare braces after it are converted to that type.
        for (const auto& [term, text] : {std::pair{"Quest_Kill", "Hunt down"},
                                         {"Quest_Find", "Look for"},
                                         {"Quest_Close", "Approach"},
                                         {"Quest_Reward", "Prize"},
                                         {"Quest_GetDes", "You get"},
                                         {"Quest_Hunt", "Chase"},
                                         {"Dino_Rex", "Tyrannosaurus"},
                                         {"Quest_List_Raptor", "Velociraptor"},
                                         {"Quest_List_Egg", "egg"},
                                         {"Quest_List_Nest", "nest"},
                                         {"Dino_Blank", " "},
                                         {"Quest_List_Blank", " "}})
            english->Set(term, text);
        platform::localisation::LocalizationManager::AddLanguage(english);
    }
};

TEST_F(QuestTextTest, TheQuestTranslatorsHeadings) {
    // For Kill the name is looked up as a Dino term, then as a Quest_List term, and then kept as
    // it is: Rex finds the first, Raptor the second, Stego neither. Any other verb needs a
    // Quest_List term for the name, or the whole heading comes back unchanged, as with "Hunt
    // Stego".
    const std::pair<const char*, const char*> cases[] = {
        {"Kill Rex", "Hunt down Tyrannosaurus"},
        {"Kill Raptor", "Hunt down Velociraptor"},
        {"Kill Stego", "Hunt down Stego"},
        {"Kill Blank", "Hunt down Blank"}, // blank terms count as none
        {"Kill Rex Reward", "Prize"},
        {"Kill", "Kill"},
        {"Find Egg", "Look for egg"},
        {"Find the Nest", "Look for nest"},
        {"Find", "Find"},
        {"Hunt Nest", "Chase nest"},
        {"Hunt Stego", "Hunt Stego"},
        {"Nest", "Nest"},
        {"Close Raptor", "Approach Velociraptor"}, // a verb like any other here
    };
    for (const auto& [heading, expected] : cases)
        EXPECT_EQ(QuestTranslation::GetTranslationHeading(heading), expected) << heading;
}

TEST_F(QuestTextTest, TheQuestTranslatorsBodies) {
    // A body is translated when it has a verb, a number and a name, and the result then ends in
    // two line breaks. Without the number, as in "Kill Rex", it comes back unchanged. "Kill 5
    // Blank" keeps the blank term, where the heading falls back to the name.
    const std::pair<const char*, const char*> cases[] = {
        {"Kill 5 Rex", "Hunt down 5 Tyrannosaurus\n\n"},
        {"Kill 5 Raptor", "Hunt down 5 Velociraptor\n\n"},
        {"Kill 5 Stego", "Hunt down 5 Stego\n\n"},
        {"Kill 5 Blank", "Hunt down 5  \n\n"}, // only an empty term counts as none here
        {"Kill Rex", "Kill Rex"},
        {"You will be rewarded", "You get"},
        {"Find 1 Egg", "Look for 1 egg\n\n"},
        {"Find Egg", "Find Egg"},
        {"Hunt 2 Nest", "Chase 2 nest\n\n"},
        {"Hunt 2 Stego", "Hunt 2 Stego"},
        {"Hunt Nest", "Hunt Nest"},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(QuestTranslation::GetTranslationBody(body), expected) << body;
}

TEST_F(QuestTextTest, TheOfferListsHeadingsAndBodies) {
    // The list has its own translator, which differs from the quest one for a single word: "Egg"
    // becomes its list term here, while the other returns "Nest" as it stands. Words are split at
    // each space, so "Kill  Rex" gives "Kill", an empty word and "Rex", and nothing follows the
    // verb.
    const std::pair<const char*, const char*> headings[] = {
        {"Kill Rex", "Hunt down Tyrannosaurus"},
        {"Kill Raptor", "Hunt down Velociraptor"},
        {"Kill Stego", "Hunt down Stego"},
        {"Kill Blank", "Hunt down Blank"},
        {"Kill Raptor Reward", "Prize"},
        {"Close Raptor", "Approach Velociraptor"},
        {"Close", "Close"},
        {"Find Egg", "Look for egg"},
        {"Egg", "egg"},     // one word: its list term
        {"Stego", "Stego"}, // or itself
        {"Blank", " "},     // a blank term is still a translation here
        {"Hunt Nest", "Chase nest"},
        {"Hunt Stego", "Hunt Stego"},
        {"Kill  Rex", "Hunt down "}, // two spaces: word 2 is empty
    };
    for (const auto& [heading, expected] : headings)
        EXPECT_EQ(UIQuestList::GetTranslationHeading(heading), expected) << heading;
    // The one-word rule holds for bodies too, so "Egg" is translated while the two-word "Find Egg"
    // and "Lost Egg" stay as they are.
    const std::pair<const char*, const char*> bodies[] = {
        {"Kill 5 Rex", "Hunt down 5 Tyrannosaurus\n\n"},
        {"Kill 5 Blank", "Hunt down 5  \n\n"},
        {"Close 2 Raptor", "Approach 2 Velociraptor\n\n"},
        {"You will be rewarded", "You get"},
        {"Find 1 Egg", "Look for 1 egg\n\n"},
        {"Find Egg", "Find Egg"}, // fewer than three words
        {"Egg", "egg"},
        {"Lost Egg", "Lost Egg"},
        {"Hunt 2 Nest", "Chase 2 nest\n\n"},
        {"Hunt 2 Stego", "Hunt 2 Stego"},
    };
    for (const auto& [body, expected] : bodies)
        EXPECT_EQ(UIQuestList::GetTranslationBody(body), expected) << body;
}

} // namespace
