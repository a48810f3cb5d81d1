/*
 * Keeps a counter within its bounds by clamping the starting value and each later one.
 */
#include "platform/quests/QuestCounter.h"

#include "platform/quests/Quest.h"

#include <algorithm>

namespace platform::quests {

QuestCounter::QuestCounter(const QuestCounterDefinition& d)
    : id_(d.id), name_(d.name), value_(std::clamp(d.initialValue, d.minValue, d.maxValue)), min_(d.minValue),
      max_(d.maxValue) {}

void QuestCounter::SetValue(int value) {
    // With bounds 0 to 5, adding 3 to 4 stores 5, and listeners see that clamped value.
    value_ = std::clamp(value, min_, max_);
    changed.Invoke(*this);
}

} // namespace platform::quests
