#pragma once

#include <string>

// The quest accepted in this run and its counter, held in memory for the whole
// run and never stored (the quest states are stored by the quest save).
class PrefsQuest {
public:
    // Identifier of the accepted quest; empty when no quest is in progress.
    static std::string currentQuestId;
    // The accepted quest's counter, carried from one game scene to the next.
    static int QuestCounter;

    static void ResetRunValues();
};
