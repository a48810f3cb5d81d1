#pragma once

#include "engine/core/math/Quaternion.h"
#include "game/creature/wild/WildDefinition.h"

// The shape the swimmer families share: the swimmer step with no foot plan and
// no head look, the swimmers' flags, contacts without the pitch and crouch
// maxima, and their "Swim" and "Die" cues.
class WildSpecies;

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

// The swimmers' common bends: the body pitch clamp(-pitch, -90, 90), Root
// pitched by it, the spine and head by (spineY, 0, spineX), the tail the
// other way, the jaw's hit recoil about x.
float PitchDown(const WildSpecies& s);
engine::Quaternion RootPitch(const WildSpecies& s);
engine::Quaternion SpineBend(const WildSpecies& s);
engine::Quaternion TailBend(const WildSpecies& s);
engine::Quaternion JawRecoil(const WildSpecies& s);

} // namespace wild
