/*
 * Defines the states of a quest and the table that pairs each with its name.
 */
#pragma once

#include "engine/scene/FieldTraits.h"

#include <string>
#include <utility>

namespace platform::quests {

// Where a quest stands.
enum class QuestState {
    // Also the answer for a quest that has no instance and no recorded state.
    WaitingToStart = 0,
    // The one state in which an instance hears messages and tests its conditions.
    Active = 1,
    Successful = 2,
    Failed = 3,
    Abandoned = 4,
    Disabled = 5,
};

const char* ToString(QuestState state);

} // namespace platform::quests

template <>
struct engine::EnumNames<platform::quests::QuestState> {
    // ToString searches this table, so a new state needs a row here.
    static constexpr std::pair<const char*, platform::quests::QuestState> values[] = {
        {"WaitingToStart", platform::quests::QuestState::WaitingToStart},
        {"Active", platform::quests::QuestState::Active},
        {"Successful", platform::quests::QuestState::Successful},
        {"Failed", platform::quests::QuestState::Failed},
        {"Abandoned", platform::quests::QuestState::Abandoned},
        {"Disabled", platform::quests::QuestState::Disabled},
    };
};
