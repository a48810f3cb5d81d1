/*
 * Keeps quest states, accept counts and instances for the current world. Accepting a quest creates
 * an instance and activates it through SetQuestState, which updates the instance, records the
 * state, raises the event and then sends the state's messages. Listeners may call back into this
 * code on the way, so a replaced or cleared instance moves to retired_ and is destroyed at a later
 * frame begin, and instances are looked up again after such calls.
 */
#include "platform/quests/QuestSystem.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "platform/quests/MessageSystem.h"

#include <algorithm>

namespace platform::quests {

QuestSystem::~QuestSystem() {
    // The world takes its systems down one by one: nothing here may reach another system.
    instances_.clear();
    retired_.clear();
}

QuestSystem& QuestSystem::Instance() {
    return engine::World::Current().System<QuestSystem>();
}

// Raises no StateChanged, and listeners of that event stay subscribed.
void QuestSystem::Clear() {
    for (auto& instance : instances_) {
        // The retired instance lives on for a while, so it must stop hearing messages now.
        instance->StopListening();
        retired_.push_back(std::move(instance));
    }
    instances_.clear();
    states_.clear();
    accepted_.clear();
}

void QuestSystem::Reset() {
    Instance().Clear();
}

// Pointers to instances retired before this point end here.
void QuestSystem::OnFrameBegin() {
    retired_.clear();
}

void QuestSystem::OnSceneChanged() {
    Clear();
}

// An ended instance stays in instances_ until it is replaced or cleared, so it answers here as
// well.
QuestState QuestSystem::GetQuestState(std::string_view questId) {
    if (const QuestInstance* instance = GetQuestInstance(questId)) return instance->State();
    QuestSystem& s = Instance();
    auto it = s.states_.find(std::string(questId));
    return it == s.states_.end() ? QuestState::WaitingToStart : it->second;
}

void QuestSystem::SetQuestState(std::string_view questId, QuestState state) {
    if (QuestInstance* instance = GetQuestInstance(questId)) {
        SetQuestState(*instance, state);
        return;
    }
    QuestSystem& s = Instance();
    const std::string id(questId);
    auto it = s.states_.find(id);
    const QuestState old = it == s.states_.end() ? QuestState::WaitingToStart : it->second;
    s.states_[id] = state;
    // Raised only on a real change: setting WaitingToStart for an unknown quest records it
    // silently. Without an instance there is no definition at hand, so no state messages are sent.
    if (old != state) s.stateChanged_.Invoke(id, state);
}

void QuestSystem::SetQuestState(QuestInstance& instance, QuestState state) {
    if (instance.State() == state) return;
    QuestSystem& s = Instance();
    const std::shared_ptr<Quest> quest = instance.Asset(); // the instance may be replaced by what follows
    // Comes before the event and the messages, so listeners see the new state and a quest turning
    // active can already hear its own start messages.
    instance.EnterState(state);
    s.states_[quest->id] = state;
    s.stateChanged_.Invoke(quest->id, state);
    for (const QuestStateAction& action : quest->actions)
        if (action.state == state)
            for (const QuestMessage& m : action.messages) MessageSystem::Send(nullptr, m);
    // Counters that already meet the goal end the quest at once.
    if (state == QuestState::Active)
        if (QuestInstance* running = GetQuestInstance(quest->id)) running->TestConditions();
}

QuestInstance* QuestSystem::GetQuestInstance(std::string_view questId) {
    for (const auto& instance : Instance().instances_)
        if (instance->Id() == questId) return instance.get();
    return nullptr;
}

std::vector<QuestInstance*> QuestSystem::Instances() {
    std::vector<QuestInstance*> out;
    for (const auto& instance : Instance().instances_) out.push_back(instance.get());
    return out;
}

int QuestSystem::TimesAccepted(std::string_view questId) {
    QuestSystem& s = Instance();
    auto it = s.accepted_.find(std::string(questId));
    return it == s.accepted_.end() ? 0 : it->second;
}

bool QuestSystem::IsOfferable(const Quest& quest) {
    // With maxTimes 2, a quest accepted once and then ended is not offerable until its state is
    // set back to WaitingToStart.
    return GetQuestState(quest.id) == QuestState::WaitingToStart && TimesAccepted(quest.id) < quest.maxTimes;
}

QuestInstance* QuestSystem::AcceptQuest(const std::shared_ptr<Quest>& quest) {
    if (!quest) return nullptr;
    QuestSystem& s = Instance();
    if (QuestInstance* running = GetQuestInstance(quest->id)) {
        if (running->State() == QuestState::Active) {
            engine::Log::Warning("Quest '" + quest->id + "' is active already");
            return running;
        }
        // Kept until the next frame: the ended instance may still be on the stack (a handler of its
        // own ending accepting it again).
        running->StopListening();
        // The search needs no end check, since `running` came from this same vector.
        auto it = std::find_if(s.instances_.begin(), s.instances_.end(),
                               [&](const auto& i) { return i.get() == running; });
        s.retired_.push_back(std::move(*it));
        s.instances_.erase(it);
    }
    // Counted before activation, so handlers of the state change already see the new count.
    ++s.accepted_[quest->id];
    s.instances_.push_back(std::make_unique<QuestInstance>(quest));
    QuestInstance* instance = s.instances_.back().get();
    SetQuestState(*instance, QuestState::Active);
    // Activation can end, replace or clear the instance, so the result may be an ended quest, a
    // newer instance or null.
    return GetQuestInstance(quest->id);
}

engine::Event<std::string, QuestState>& QuestSystem::StateChanged() {
    return Instance().stateChanged_;
}

} // namespace platform::quests
