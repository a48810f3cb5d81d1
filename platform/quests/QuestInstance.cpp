/*
 * Runs one accepted quest by turning messages into counter values and counter values into an end
 * state. A message listener sets a counter, the counter's changed event calls TestConditions, and
 * that asks QuestSystem::SetQuestState to end the quest. The call comes back through EnterState,
 * which stops the listening.
 */
#include "platform/quests/QuestInstance.h"

#include "platform/quests/MessageSystem.h"
#include "platform/quests/QuestSystem.h"

#include <algorithm>

namespace platform::quests {

// The quest must not be null, as its counters are read here. The counter listeners hold `this`, so
// the instance must stay at one address.
QuestInstance::QuestInstance(std::shared_ptr<Quest> quest) : quest_(std::move(quest)) {
    for (const QuestCounterDefinition& d : quest_->counters) {
        counters_.push_back(std::make_unique<QuestCounter>(d));
        counters_.back()->changed.AddListener([this](QuestCounter&) { TestConditions(); });
    }
}

QuestCounter* QuestInstance::GetCounter(int counterId) {
    for (const auto& c : counters_)
        if (c->Id() == counterId) return c.get();
    return nullptr;
}

void QuestInstance::Listen() {
    if (listening_) return;
    listening_ = true;
    for (const QuestCounterDefinition& d : quest_->counters) {
        for (const CounterMessage& m : d.messages) {
            MessageSystem::AddListener(this, m.message, m.parameter,
                                       [this, id = d.id, m](const MessageArgs&) {
                                           // The state is checked at delivery too, so a message
                                           // that still arrives after the quest has ended changes
                                           // nothing.
                                           QuestCounter* counter = GetCounter(id);
                                           if (!counter || state_ != QuestState::Active) return;
                                           // With a value of 3 and an amount of 2, Add passes 5 to
                                           // SetValue; any other operation passes 2.
                                           counter->SetValue(m.operation == CounterMessage::Operation::Add
                                                                 ? counter->Value() + m.amount
                                                                 : m.amount);
                                       });
        }
    }
}

void QuestInstance::StopListening() {
    if (!listening_) return;
    listening_ = false;
    MessageSystem::RemoveAllListeners(this);
}

void QuestInstance::TestConditions() {
    if (state_ != QuestState::Active) return;
    auto holds = [this](const QuestCondition& c) {
        const QuestCounter* counter = GetCounter(c.counter);
        // A condition that names an unknown counter does not hold, so it blocks success but never
        // causes failure.
        return counter && c.Holds(counter->Value());
    };
    const auto& fail = quest_->failWhen;
    const auto& success = quest_->successWhen;
    // Failure is tested first and wins when both sides hold. The empty check is needed because
    // all_of is true for an empty list, which would complete a quest without success conditions at
    // once.
    if (std::any_of(fail.begin(), fail.end(), holds))
        QuestSystem::SetQuestState(*this, QuestState::Failed);
    else if (!success.empty() && std::all_of(success.begin(), success.end(), holds))
        QuestSystem::SetQuestState(*this, QuestState::Successful);
}

void QuestInstance::EnterState(QuestState state) {
    state_ = state;
    if (state == QuestState::Active)
        Listen();
    else
        StopListening();
}

} // namespace platform::quests
