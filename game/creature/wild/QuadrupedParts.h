#pragma once

#include "engine/core/math/Quaternion.h"
#include "game/creature/wild/WildDefinition.h"

#include <string>
#include <vector>

// What the four-legged families share: the limb bones and foot plan, the
// footfall and fall cues, the first rows of the chains, and the common bends.
namespace wild::quad {

// The arm, hip, leg and foot bones in their declaration order.
std::vector<std::string> Limbs();

// A four-legged species named and prefixed `code`: its fields, its plan with
// RotateBone of the foot plan (maximum 40, then patched per species), the
// running lean 10, 0.1, 20, the medium footfalls with the large fall, the
// Step and Die cues on the body source and the leg plan with the shoulders
// as arms and `feetOffset` in multiples of size.
SpeciesDef Quadruped(const char* code, Family family, std::vector<std::string> bones, std::vector<std::string> clips,
                     Creature::IkType ik, float feetOffset);

// A body cue playing `dry` on land and `wet` in or on water.
CueDef DryOrWet(const char* name, float pitchLo, float pitchHi, ClipChoice dry, ClipChoice wet);

// Rows 1 and 2 of the swipers, chargers and rearing species: standing and
// dying (a "Growl" at 2, "Die" at 12 or 10), and walking: every state of
// `walk` pushes by the walk force except "Step1" (never) and "Step2" (up to
// nt 0.8), "Walk" and "WalkGrowl" step at 6 and 13, the `stepOnly` ones at 9.
void StandWalkRows(Chain& c, std::vector<StateCase> walk, std::vector<std::string> stepOnly);

// Rows `first` to `first` + 4: eating (chewing at 10, then at 1, 4, 8 and 12,
// then resetting), sitting down (pinned) and sleeping (pinned, reset, "Repose" at 2).
void EatSitSleepRows(Chain& c, int first);

// Rows `no` and `no` + 1: the sideways steps, right then left, with two footfalls.
void StrafeRows(Chain& c, int no, std::vector<StateCase> right, std::vector<StateCase> left, int first, int second);

// The common bends.
engine::Quaternion SpineAboutZ(const WildSpecies& s);      // Euler(0, 0, spineX)
engine::Quaternion TailAgainstSpine(const WildSpecies& s); // Euler(0, 0, -spineX)
engine::Quaternion HipRoll(const WildSpecies& s);          // Euler(-roll, 0, 0)
engine::Quaternion LeftShoulderRoll(const WildSpecies& s); // Euler(0, roll, 0)
engine::Quaternion JawDown(const WildSpecies& s);          // Euler(-lastHit, 0, 0)

} // namespace wild::quad
