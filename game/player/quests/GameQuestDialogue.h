#pragma once

#include "platform/quests/QuestDialogue.h"

// The quest dialogue of the game: the offer gate shows an offer only while no
// quest is in progress (it still remembers the quest offered), and the accept
// hook takes the accepted quest's identifier as the run's quest in progress.
class GameQuestDialogue : public platform::quests::QuestDialogue {
    ENGINE_TYPE(GameQuestDialogue, platform::quests::QuestDialogue)
public:
    void OfferQuest(const std::string& giverText, const std::shared_ptr<platform::quests::Quest>& quest,
                    platform::quests::QuestHandler accept, platform::quests::QuestHandler decline) override;
    void AcceptQuest() override;

    // Accepts `quest` through the handlers of the offer last made (the quest
    // system's own acceptance when the giver had nothing to offer), whatever
    // quest that offer was.
    void AcceptInstead(const std::shared_ptr<platform::quests::Quest>& quest);

    static void Reflect(engine::TypeBuilder<GameQuestDialogue>&) {}
};
