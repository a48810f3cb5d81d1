#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "platform/quests/QuestDatabase.h"
#include "platform/quests/QuestDialogue.h"

#include <memory>
#include <string>

namespace platform::quests {

// A quest giver: offers the first offerable quest of its database, in order,
// through its dialogue; accepting it there accepts it in the quest system.
class QuestGiver : public engine::Component {
    ENGINE_TYPE(QuestGiver, engine::Component)
public:
    std::string displayName; // the giver's text shown with an offer
    engine::AssetRef<QuestDatabase> database;
    engine::Ref<QuestDialogue> dialogue;

    // Starts the dialogue with the player: an offer, or "nothing to offer".
    // A missing dialogue raises MissingReferenceError.
    void StartDialogue(engine::SceneObject* player);
    std::shared_ptr<Quest> NextOfferableQuest() const;

    // For content buttons: StartDialogue without a player.
    void StartDialogueWithPlayer() { StartDialogue(nullptr); }
    static void Reflect(engine::TypeBuilder<QuestGiver>& t);
};

} // namespace platform::quests
