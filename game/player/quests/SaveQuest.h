#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "platform/quests/QuestDatabase.h"
#include "platform/quests/QuestDialogue.h"
#include "platform/quests/QuestGiver.h"
#include "platform/quests/QuestState.h"

#include <memory>
#include <string>
#include <vector>

// The game scene's quest save: the state code of each quest of the database,
// stored as "Game_Quest_" + its position in the database, and the resume of
// the quest accepted in this run.
//
// On start the stored codes come back: once the last quest has been completed
// or dropped, every code is set to 0 and the quests start over (nothing else
// happens on that start); otherwise each completed or dropped quest becomes
// abandoned so it is not offered again. Then either the quest marker shows
// (no quest in progress) or the accepted quest is accepted again through the
// giver, with its counter carried from the last scene. The codes are stored
// when a quest's reward is paid (SaveAction). Codes follow the database's
// order: reordering the quests in content gives the stored codes to others.
class SaveQuest : public engine::Component {
    ENGINE_TYPE(SaveQuest, engine::Component)
public:
    // The stored codes.
    static constexpr int kNone = 0;
    static constexpr int kActive = 1;
    static constexpr int kSuccessful = 2;
    static constexpr int kDropped = 3; // abandoned or disabled

    engine::AssetRef<platform::quests::QuestDatabase> database;
    engine::Ref<platform::quests::QuestGiver> GiverSet;
    engine::Ref<platform::quests::QuestDialogue> QuestUISet;
    std::vector<engine::AssetRef<platform::quests::Quest>> ResetQuests;

    void Start() override;
    // Stores the code of every quest's current state.
    void SaveAction();
    // Lets each quest of ResetQuests be accepted 10000 times.
    void ResetQuest();

    static int StateCode(platform::quests::QuestState state);
    static std::string QuestKey(std::size_t index);
    // The stored code of the quest at that position (absent reads 0).
    static int StoredCode(std::size_t index);

    static void Reflect(engine::TypeBuilder<SaveQuest>& t);

private:
    void ResumeAcceptedQuest();
    std::vector<std::shared_ptr<platform::quests::Quest>> quests;
};
