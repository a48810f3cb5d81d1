/*
 * Finds a state's name by searching the EnumNames table, with "Unknown" for a value not listed
 * there.
 */
#include "platform/quests/QuestState.h"

namespace platform::quests {

const char* ToString(QuestState state) {
    for (const auto& [name, value] : engine::EnumNames<QuestState>::values)
        if (value == state) return name;
    return "Unknown";
}

} // namespace platform::quests
