#pragma once

#include "game/creature/wild/SpeciesDefinition.h"

// The shape the swimmer families share: the swimmer step with no foot plan and
// no head look, the swimmers' flags, contacts without the pitch and crouch
// maxima, and their "Swim" and "Die" cues.
namespace wild {

// A swimmer of `family` with its fields, the flags the swimmer step clears,
// the swimmer behaviour and RotateBone(None, maxX, maxY, false, 0.5).
SpeciesDef Swimmer(const char* code, Family family, std::vector<std::string> bones, std::vector<std::string> clips,
                   Creature::IdleCodes idles, float maxX, float maxY);

// "Swim" on the body channel: `surfaceGround` at the surface when also on the
// ground, `surface` at the surface, `stranded` on the ground out of the water.
CueDef SwimCue(float pitchLo, float pitchHi, ClipChoice surfaceGround, ClipChoice surface, ClipChoice stranded);

// "Die" on the voice channel: the clip, then IsDead.
CueDef DieCue(float pitchLo, float pitchHi, ClipChoice clip);

} // namespace wild
