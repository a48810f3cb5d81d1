/*
 * Connects a giver to the quest system: starting a dialogue looks up the first quest that is
 * offerable at that moment and passes it to the dialogue with two handlers. The quest is accepted
 * later, when the dialogue calls the accept handler.
 */
#include "platform/quests/QuestGiver.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/quests/QuestSystem.h"

namespace platform::quests {

void QuestGiver::Reflect(engine::TypeBuilder<QuestGiver>& t) {
    t.Field("displayName", &QuestGiver::displayName);
    t.Field("database", &QuestGiver::database);
    t.Field("dialogue", &QuestGiver::dialogue);
    t.Method("StartDialogue", &QuestGiver::StartDialogueWithPlayer);
}

ENGINE_REGISTER(QuestGiver)

std::shared_ptr<Quest> QuestGiver::NextOfferableQuest() const {
    if (!database) return nullptr;
    for (const auto& quest : database->quests)
        if (quest && QuestSystem::IsOfferable(*quest)) return quest;
    return nullptr;
}

void QuestGiver::StartDialogue(engine::SceneObject*) {
    QuestDialogue& d = *dialogue;
    const std::shared_ptr<Quest> quest = NextOfferableQuest();
    if (!quest) {
        d.ShowNoQuest(displayName);
        return;
    }
    // The decline handler does nothing, so declining changes no state or count and the same quest
    // can be offered again next time.
    d.OfferQuest(
        displayName, quest, [](const std::shared_ptr<Quest>& q) { QuestSystem::AcceptQuest(q); },
        [](const std::shared_ptr<Quest>&) {});
}

} // namespace platform::quests
