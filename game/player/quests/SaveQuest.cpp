/*
 * Stores the state of each database quest as a number and brings the quests back when the
 * component starts. Start either wipes the codes, once the last quest is finished, or marks the
 * finished quests as abandoned and resumes the accepted one with its counter from PrefsQuest.
 * SaveAction writes the codes again from the quest system. Keys follow a quest's position in the
 * database, so reordering the database assigns stored codes to other quests.
 */
#include "game/player/quests/SaveQuest.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "game/player/Player.h"
#include "game/player/quests/GameQuestDialogue.h"
#include "game/player/quests/PrefsQuest.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/quests/QuestSystem.h"

ENGINE_REGISTER(SaveQuest)

using platform::quests::QuestState;
using platform::quests::QuestSystem;

namespace {
// How often a quest of ResetQuests may be accepted after ResetQuest.
constexpr int kResetTimes = 10000;
} // namespace

void SaveQuest::Reflect(engine::TypeBuilder<SaveQuest>& t) {
    t.Field("database", &SaveQuest::database);
    t.Field("GiverSet", &SaveQuest::GiverSet);
    t.Field("QuestUISet", &SaveQuest::QuestUISet);
    t.Field("ResetQuests", &SaveQuest::ResetQuests);
    t.Method("SaveAction", &SaveQuest::SaveAction);
    t.Method("ResetQuest", &SaveQuest::ResetQuest);
}

// Reduces the quest system's states to four stored codes. Failed and waiting quests share kNone,
// which IsFinished does not count as done, so they are not marked abandoned on loading.
int SaveQuest::StateCode(QuestState state) {
    switch (state) {
    case QuestState::Active:
        return kActive;
    case QuestState::Successful:
        return kSuccessful;
    case QuestState::Abandoned:
    case QuestState::Disabled:
        return kDropped;
    default: // waiting to start, failed
        return kNone;
    }
}

std::string SaveQuest::QuestKey(std::size_t index) {
    return std::string(PrefsKey::Keys::GameQuest) + std::to_string(index);
}

int SaveQuest::StoredCode(std::size_t index) {
    return engine::Prefs::GetInt(QuestKey(index), kNone);
}

namespace {
bool IsFinished(int code) {
    return code == SaveQuest::kSuccessful || code == SaveQuest::kDropped;
}
} // namespace

void SaveQuest::Start() {
    // SaveAction walks this list, so Start has to fill it first.
    quests = engine::Require(database.get(), "the quest database").quests;
    if (quests.empty()) return;

    // The check above for an empty list keeps this unsigned subtraction from wrapping round.
    const std::size_t last = quests.size() - 1;
    // Only the last quest's code decides on the restart; earlier quests may still be unfinished.
    if (engine::Prefs::HasKey(QuestKey(last)) && IsFinished(StoredCode(last))) {
        // The last quest is done: every quest is offered again from the first.
        for (std::size_t i = 0; i < quests.size(); ++i) engine::Prefs::SetInt(QuestKey(i), kNone);
        return;
    }
    // A quest stored as successful also comes back as Abandoned, so the next SaveAction stores it
    // as kDropped. IsFinished treats both codes alike.
    for (std::size_t i = 0; i < quests.size(); ++i)
        if (quests[i] && engine::Prefs::HasKey(QuestKey(i)) && IsFinished(StoredCode(i)))
            QuestSystem::SetQuestState(quests[i]->id, QuestState::Abandoned);

    if (PrefsQuest::currentQuestId.empty()) {
        if (UIMainScene* hub = UIMainScene::Instance.Get()) hub->SetQuestPoint(true);
        return;
    }
    ResumeAcceptedQuest();
}

void SaveQuest::ResumeAcceptedQuest() {
    const std::string& id = PrefsQuest::currentQuestId;
    const std::shared_ptr<platform::quests::Quest> quest = database->Find(id);
    if (!quest) {
        engine::Log::Error("SaveQuest: the accepted quest " + id + " is not in the quest database " +
                           database->Path() + "; it is not resumed");
        return;
    }
    // The giver offers its next quest, which the offer gate only remembers while
    // a quest is in progress; the accepted quest is the one taken, whichever that was.
    engine::Require(GiverSet.Get(), "SaveQuest.GiverSet (the quest giver)")
        .StartDialogue(Player::player.Get());
    // GiverSet can be dereferenced here because the Require above has already checked it.
    platform::quests::QuestDialogue& dialogue =
        engine::Require(QuestUISet ? QuestUISet.Get() : GiverSet->dialogue.Get(),
                        "SaveQuest.QuestUISet (the quest dialogue)");
    // GameQuestDialogue can be told which quest to take; another dialogue type accepts whatever it
    // has selected.
    if (auto* hooks = dynamic_cast<GameQuestDialogue*>(&dialogue))
        hooks->AcceptInstead(quest);
    else
        dialogue.AcceptQuest();

    // Looked up after the acceptance, since that is what should have set the quest running.
    platform::quests::QuestInstance* running = QuestSystem::GetQuestInstance(id);
    platform::quests::QuestCounter* counter = running ? running->GetCounter(PrefsQuest::kCounterId) : nullptr;
    if (!counter) {
        engine::Log::Error("SaveQuest: the accepted quest " + id +
                           (running ? " has no counter 0" : " is not running after its acceptance") +
                           "; its counter is not restored");
        return;
    }
    // A quest left with its counter at 3 goes on from 3 in the new scene.
    counter->SetValue(PrefsQuest::QuestCounter);
}

void SaveQuest::SaveAction() {
    // Empty entries are skipped but still use up their index, so the keys of later quests do not
    // shift.
    for (std::size_t i = 0; i < quests.size(); ++i)
        if (quests[i])
            engine::Prefs::SetInt(QuestKey(i), StateCode(QuestSystem::GetQuestState(quests[i]->id)));
}

// Raises the acceptance limit of the listed quests and leaves their states and stored codes as
// they are.
void SaveQuest::ResetQuest() {
    for (const auto& quest : ResetQuests)
        if (quest) quest->maxTimes = kResetTimes;
}
