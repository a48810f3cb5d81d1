/*
 * Carries the accepted quest and its counter between scenes in static members. A step registered
 * with PrefsKey calls SaveCounter at scene exit, which copies the running counter. A death sets
 * the counter to 0 but leaves the identifier, so the quest itself stays accepted.
 */
#include "game/player/quests/PrefsQuest.h"

#include "engine/core/Log.h"
#include "engine/core/RunValues.h"
#include "game/player/save/PrefsKey.h"
#include "platform/quests/QuestSystem.h"

std::string PrefsQuest::currentQuestId;
int PrefsQuest::QuestCounter = 0;

void PrefsQuest::ResetRunValues() {
    currentQuestId.clear();
    QuestCounter = 0;
}
ENGINE_RUN_VALUES(&PrefsQuest::ResetRunValues)

void PrefsQuest::SaveCounter(bool isDead) {
    if (currentQuestId.empty()) return;
    if (isDead) {
        QuestCounter = 0; // a death loses the quest's progress
        return;
    }
    using platform::quests::QuestSystem;
    // The instance may be missing, so the counter is looked up only when there is one; both cases
    // end in the warning below.
    platform::quests::QuestInstance* quest = QuestSystem::GetQuestInstance(currentQuestId);
    platform::quests::QuestCounter* counter = quest ? quest->GetCounter(kCounterId) : nullptr;
    if (!counter) {
        // Nothing to copy: the counter carried from the last scene stays.
        engine::Log::Warning("PrefsQuest: the accepted quest " + currentQuestId +
                             (quest ? " has no counter 0" : " is not running") + "; its counter stays at " +
                             std::to_string(QuestCounter));
        return;
    }
    QuestCounter = counter->Value();
}

namespace {
// This constant exists for its initialiser, which registers the step during static initialisation.
const bool kQuestCounterSaved = [] {
    PrefsKey::SetExitSaveStep(PrefsKey::ExitSaveStep::QuestCounter,
                              [](Player&, bool isDead) { PrefsQuest::SaveCounter(isDead); });
    return true;
}();
} // namespace
