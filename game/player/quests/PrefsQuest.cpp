#include "game/player/quests/PrefsQuest.h"

#include "engine/core/RunValues.h"

std::string PrefsQuest::currentQuestId;
int PrefsQuest::QuestCounter = 0;

void PrefsQuest::ResetRunValues() {
    currentQuestId.clear();
    QuestCounter = 0;
}
ENGINE_RUN_VALUES(&PrefsQuest::ResetRunValues)
