#pragma once

#include "engine/WorldSystem.h"
#include "engine/core/Event.h"
#include "platform/quests/QuestInstance.h"
#include "platform/quests/QuestState.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::quests {

// The quests of the running scene: the state of each quest by identifier,
// how often each was accepted, and the running instances. It starts afresh
// whenever a scene load replaces the active scene; what a game keeps of its
// quests across scenes it saves itself.
//
// A quest is offerable while it is waiting to start and has been accepted
// fewer times than its maximum.
class QuestSystem : public engine::WorldSystem {
public:
    ~QuestSystem() override;

    // The state of the quest with that identifier: its instance's state when it
    // runs, else the state last set for it, else waiting to start.
    static QuestState GetQuestState(std::string_view questId);
    // Sets the state of the running instance (which then stops or starts hearing
    // its messages and sends the state's messages), or records it for a quest not running.
    static void SetQuestState(std::string_view questId, QuestState state);
    static void SetQuestState(QuestInstance& instance, QuestState state);

    // The running instance of that identifier, or null.
    static QuestInstance* GetQuestInstance(std::string_view questId);
    static std::vector<QuestInstance*> Instances();
    static int TimesAccepted(std::string_view questId);
    static bool IsOfferable(const Quest& quest);

    // Accepts a quest: a new running instance, active, counted as accepted. An
    // instance already active is kept as it is (with a warning); one that has
    // ended is replaced.
    static QuestInstance* AcceptQuest(const std::shared_ptr<Quest>& quest);

    // Raised on every state change, with the quest's identifier and its new state.
    static engine::Event<std::string, QuestState>& StateChanged();

    // Forgets every quest state, count and instance.
    static void Reset();

    void OnFrameBegin() override;
    void OnSceneChanged() override;

private:
    static QuestSystem& Instance();
    void Clear();

    std::unordered_map<std::string, QuestState> states_;
    std::unordered_map<std::string, int> accepted_;
    std::vector<std::unique_ptr<QuestInstance>> instances_;
    std::vector<std::unique_ptr<QuestInstance>> retired_;
    engine::Event<std::string, QuestState> stateChanged_;
};

} // namespace platform::quests
