/*
 * Lets one quest be in progress at a time and notes the accepted one in PrefsQuest. OfferQuest
 * selects the quest and its handlers even when it shows nothing, and both ways of accepting build
 * on that selection.
 */
#include "game/player/quests/GameQuestDialogue.h"

#include "engine/scene/TypeRegistration.h"
#include "game/player/quests/PrefsQuest.h"
#include "platform/quests/QuestSystem.h"

ENGINE_REGISTER(GameQuestDialogue)

using platform::quests::Quest;
using platform::quests::QuestHandler;

void GameQuestDialogue::OfferQuest(const std::string& giverText, const std::shared_ptr<Quest>& quest,
                                   QuestHandler accept, QuestHandler decline) {
    Select(quest, std::move(accept), std::move(decline));
    if (PrefsQuest::currentQuestId.empty() && quest) ShowOffer(giverText, *quest);
}

void GameQuestDialogue::AcceptQuest() {
    if (!SelectedQuest() || !AcceptHandler()) return;
    // Set before the base acceptance, so code run by it already finds this quest in progress.
    PrefsQuest::currentQuestId = SelectedQuest()->id;
    QuestDialogue::AcceptQuest();
}

void GameQuestDialogue::AcceptInstead(const std::shared_ptr<Quest>& quest) {
    QuestHandler accept = AcceptHandler();
    // AcceptQuest returns early without a handler, so one has to be supplied here.
    if (!accept)
        accept = [](const std::shared_ptr<Quest>& q) { platform::quests::QuestSystem::AcceptQuest(q); };
    Select(quest, std::move(accept), DeclineHandler());
    AcceptQuest();
}
