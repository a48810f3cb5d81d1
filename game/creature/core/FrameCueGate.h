#pragma once

#include "game/creature/core/Creature.h"

#include <string_view>

// The gate of every species' frame cues: a cue offered on frame slot `time`
// acts only while the frame clock shows that slot, the slot has not already
// sounded (lastframe), and the cue has a name. The species' cue player then
// plays what the name stands for and marks the slot with lastframe =
// currframe; a name it does not handle leaves the slot free.
inline bool FrameCueDue(const Creature& c, std::string_view name, int time) {
    return !name.empty() && c.currframe == static_cast<float>(time) && c.lastframe != c.currframe;
}
