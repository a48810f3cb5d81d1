#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "platform/quests/QuestDatabase.h"
#include "platform/quests/QuestIconListTemplate.h"
#include "platform/quests/QuestIconTemplate.h"
#include "platform/quests/QuestTextTemplate.h"

#include <memory>
#include <string>
#include <vector>

// The preparation hub's quest panel: it offers one quest of the database, the
// quest in progress when there is one, else the first whose stored code is 0
// (not yet taken, finished or dropped), showing its offer's headings, bodies
// and icons translated word by word. Its accept button takes that quest as
// the run's quest in progress (the game scene then starts it); nothing is stored.
class UIQuestList : public engine::Component {
    ENGINE_TYPE(UIQuestList, engine::Component)
public:
    engine::AssetRef<platform::quests::QuestDatabase> database;
    std::vector<std::shared_ptr<platform::quests::Quest>> quests;
    engine::Ref<engine::SceneObject> BottomButtonPanel;
    engine::Ref<platform::quests::QuestTextTemplate> m_headingTemplate;
    engine::Ref<platform::quests::QuestTextTemplate> m_bodyTemplate;
    engine::Ref<platform::quests::QuestIconListTemplate> currentIconListTemplate;
    engine::Ref<platform::quests::QuestIconTemplate> m_iconListTemplate;
    // Database index of the quest shown; -1 while nothing is offered.
    int questIndex = -1;
    engine::Ref<platform::quests::QuestIconListTemplate> currentIconList;

    // The accept button's panel shows only while no quest is in progress.
    void OnEnable() override;
    // Chooses the quest and shows its offer.
    void Start() override;
    // Takes the offered quest, with its counter at 0; with nothing offered, nothing.
    void ReceiveQuest();

    // The offer's texts word by word ("Kill Raptor", "Kill 5 Raptor"), or as
    // they stand when they cannot be.
    static std::string GetTranslationHeading(const std::string& heading);
    static std::string GetTranslationBody(const std::string& body);

    static void Reflect(engine::TypeBuilder<UIQuestList>& t);

private:
    void ShowOffer(const platform::quests::Quest& quest);
};
