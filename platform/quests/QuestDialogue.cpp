/*
 * Holds the state of a quest offer and passes the player's answer to the giver's handlers.
 * OfferQuest stores the quest with its two handlers and then fills in the texts and the content
 * panel. AcceptQuest and DeclineQuest take the quest out, hide the dialogue and call the matching
 * handler. The panel is optional, and the text state is kept without it.
 */
#include "platform/quests/QuestDialogue.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/quests/QuestContentPanel.h"

namespace platform::quests {

void QuestDialogue::Reflect(engine::TypeBuilder<QuestDialogue>& t) {
    t.Field("contentPanel", &QuestDialogue::contentPanel);
    t.Method("AcceptQuest", &QuestDialogue::AcceptQuest);
    t.Method("DeclineQuest", &QuestDialogue::DeclineQuest);
    t.Method("Hide", &QuestDialogue::Hide);
}

ENGINE_REGISTER(QuestDialogue)

void QuestDialogue::Select(const std::shared_ptr<Quest>& quest, QuestHandler accept, QuestHandler decline) {
    selectedQuest_ = quest;
    accept_ = std::move(accept);
    decline_ = std::move(decline);
}

void QuestDialogue::ShowOffer(const std::string& giverText, const Quest& quest) {
    shown_ = true;
    offerShown_ = true;
    giverText_ = giverText;
    text_ = quest.offerText;
    if (QuestContentPanel* panel = contentPanel.Get()) panel->ShowContent(quest.offerContent);
}

void QuestDialogue::OfferQuest(const std::string& giverText, const std::shared_ptr<Quest>& quest,
                               QuestHandler accept, QuestHandler decline) {
    Select(quest, std::move(accept), std::move(decline));
    // A null quest replaces the selection but leaves the display as it was.
    if (quest) ShowOffer(giverText, *quest);
}

void QuestDialogue::AcceptQuest() {
    // With no quest or no accept handler, the dialogue stays as it is.
    if (!selectedQuest_ || !accept_) return;
    const std::shared_ptr<Quest> quest = std::move(selectedQuest_);
    // Copied because the handler may offer another quest, which replaces accept_ while the call is
    // still running.
    const QuestHandler accept = accept_;
    selectedQuest_.reset();
    // Hidden before the handler runs; the other way round, an offer made by the handler would be
    // wiped at once.
    Hide();
    accept(quest);
}

void QuestDialogue::DeclineQuest() {
    const std::shared_ptr<Quest> quest = std::move(selectedQuest_);
    const QuestHandler decline = decline_;
    selectedQuest_.reset();
    Hide();
    // Unlike accepting, declining closes the dialogue even when there is no quest or handler to
    // notify.
    if (quest && decline) decline(quest);
}

void QuestDialogue::ShowNoQuest(const std::string& giverText) {
    shown_ = true;
    offerShown_ = false;
    giverText_ = giverText;
    text_.clear();
    if (QuestContentPanel* panel = contentPanel.Get()) panel->Clear();
}

void QuestDialogue::Hide() {
    shown_ = false;
    offerShown_ = false;
    if (QuestContentPanel* panel = contentPanel.Get()) panel->Clear();
}

} // namespace platform::quests
