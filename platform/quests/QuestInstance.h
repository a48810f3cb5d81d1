#pragma once

#include "platform/quests/Quest.h"
#include "platform/quests/QuestCounter.h"
#include "platform/quests/QuestState.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::quests {

// A quest accepted in the running scene: its definition, its state and its
// live counters. While active its counters hear the messages their definition
// names; a counter change tests the quest's conditions.
class QuestInstance {
public:
    explicit QuestInstance(std::shared_ptr<Quest> quest);
    QuestInstance(const QuestInstance&) = delete;
    QuestInstance& operator=(const QuestInstance&) = delete;

    const std::string& Id() const { return quest_->id; }
    const Quest& Definition() const { return *quest_; }
    const std::shared_ptr<Quest>& Asset() const { return quest_; }
    QuestState State() const { return state_; }

    // The counter with that identifier, or null.
    QuestCounter* GetCounter(int counterId);
    const std::vector<std::unique_ptr<QuestCounter>>& Counters() const { return counters_; }

private:
    friend class QuestSystem;
    // Moves to `state`: starts or stops hearing messages, then sends the state's messages.
    void EnterState(QuestState state);
    void Listen();
    void StopListening();
    void TestConditions();

    std::shared_ptr<Quest> quest_;
    QuestState state_ = QuestState::WaitingToStart;
    std::vector<std::unique_ptr<QuestCounter>> counters_;
    bool listening_ = false;
};

} // namespace platform::quests
