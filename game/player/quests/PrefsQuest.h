#pragma once

#include <string>

// The quest accepted in this run and its counter, held in memory for the whole
// run and never stored (the quest states are stored by the quest save).
class PrefsQuest {
public:
    // The counter of a quest that is carried from scene to scene.
    static constexpr int kCounterId = 0;

    // Identifier of the accepted quest; empty when no quest is in progress.
    static std::string currentQuestId;
    // The accepted quest's counter, carried from one game scene to the next.
    static int QuestCounter;

    // The scene-exit step: with a quest accepted, QuestCounter becomes its
    // running counter's value, or 0 after a death. Without a running quest of
    // that identifier (or its counter) the carried value stays, with a warning.
    static void SaveCounter(bool isDead);

    static void ResetRunValues();
};
