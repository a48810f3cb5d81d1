#pragma once

#include "engine/core/Event.h"

#include <string>

namespace platform::quests {

struct QuestCounterDefinition;

// A counter of a running quest: an integer kept within its bounds. Setting it
// tells its listeners (even when the value stays the same), then the quest
// tests its conditions.
class QuestCounter {
public:
    explicit QuestCounter(const QuestCounterDefinition& definition);

    int Id() const { return id_; }
    const std::string& Name() const { return name_; }
    int Value() const { return value_; }
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }

    void SetValue(int value);
    void AddValue(int delta) { SetValue(value_ + delta); }

    // Raised after every SetValue, with the counter.
    engine::Event<QuestCounter&> changed;

private:
    int id_;
    std::string name_;
    int value_;
    int min_;
    int max_;
};

} // namespace platform::quests
