#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/quests/Quest.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::quests {

class QuestContentPanel;

using QuestHandler = std::function<void(const std::shared_ptr<Quest>&)>;

// The dialogue through which a giver offers a quest. OfferQuest and
// AcceptQuest are the steps a game may replace in a derived dialogue:
// OfferQuest remembers the quest and its handlers and shows the offer;
// AcceptQuest hands the remembered quest to the accept handler (which accepts
// it in the quest system) and closes the dialogue. What is shown is kept as
// state (giver text, offer text, buttons) for the interface to present; with a
// content panel, the offer's content shows there too (and goes with the offer).
class QuestDialogue : public engine::Component {
    ENGINE_TYPE(QuestDialogue, engine::Component)
public:
    engine::Ref<QuestContentPanel> contentPanel;

    virtual void OfferQuest(const std::string& giverText, const std::shared_ptr<Quest>& quest,
                            QuestHandler accept, QuestHandler decline);
    // Accepts the selected quest; a dialogue without a selected quest or accept handler cannot.
    virtual void AcceptQuest();
    virtual void DeclineQuest();
    // The giver has nothing to offer.
    virtual void ShowNoQuest(const std::string& giverText);
    void Hide();

    const std::shared_ptr<Quest>& SelectedQuest() const { return selectedQuest_; }
    bool IsShown() const { return shown_; }
    // The offer's accept and decline buttons are up.
    bool IsOfferShown() const { return offerShown_; }
    const std::string& ShownGiverText() const { return giverText_; }
    const std::string& ShownText() const { return text_; }

    static void Reflect(engine::TypeBuilder<QuestDialogue>& t);

protected:
    // Remembers the quest and both handlers.
    void Select(const std::shared_ptr<Quest>& quest, QuestHandler accept, QuestHandler decline);
    // Shows the giver's text with the quest's offer text and sets the buttons for an offer.
    void ShowOffer(const std::string& giverText, const Quest& quest);
    const QuestHandler& AcceptHandler() const { return accept_; }
    const QuestHandler& DeclineHandler() const { return decline_; }

private:
    std::shared_ptr<Quest> selectedQuest_;
    QuestHandler accept_;
    QuestHandler decline_;
    bool shown_ = false;
    bool offerShown_ = false;
    std::string giverText_;
    std::string text_;
};

} // namespace platform::quests
