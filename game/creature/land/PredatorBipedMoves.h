#pragma once

#include "game/creature/land/PlayerFrame.h"

// The player-driven large predators on the shared biped state set (walks and
// runs with growls, steps and strafes, bites, eating, sleep, four idles, two
// deaths and the get-up): CarnMove, BaryMove and SpinoMove_NoSwim. They differ
// in prefix, voices, slow factor, lock list, audio gathering and two cue volumes.

#define PREDATOR_BIPED_BONES(X)                                                                                \
    X(Spine0) X(Spine1) X(Spine2) X(Neck0) X(Neck1) X(Neck2) X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6)      \
        X(Left_Hips) X(Right_Hips) X(Left_Leg) X(Right_Leg) X(Left_Foot0) X(Right_Foot0)
#define PREDATOR_BIPED_CLIPS(X, Voice)                                                                         \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Bigstep) X(Largesplash) X(Largestep) X(Idlecarn) X(Bite) \
        X(Swallow) X(Sniff1) X(Voice##1) X(Voice##2) X(Voice##3) X(Voice##4)
#define CARN_MOVE_CLIPS(X) PREDATOR_BIPED_CLIPS(X, Carn)
#define BARY_MOVE_CLIPS(X) PREDATOR_BIPED_CLIPS(X, Bary)
#define SPINO_MOVE_CLIPS(X) PREDATOR_BIPED_CLIPS(X, Spino)

PLAYER_FRAME_CLASS(CarnMove, PREDATOR_BIPED_BONES, CARN_MOVE_CLIPS)
PLAYER_FRAME_CLASS(BaryMove, PREDATOR_BIPED_BONES, BARY_MOVE_CLIPS)
PLAYER_FRAME_CLASS(SpinoMove_NoSwim, PREDATOR_BIPED_BONES, SPINO_MOVE_CLIPS)

// PachyMove: the plant-eating biped on the same rig, with a charging run
// ("RunAtk") and a standing blow ("IdleAtk"), chewing in place of biting.
#define PACHY_MOVE_CLIPS(X)                                                                                    \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Sniff2) X(Chew) X(Idleherb)     \
        X(Pachy1) X(Pachy2) X(Pachy3) X(Pachy4)
PLAYER_FRAME_CLASS(PachyMove, PREDATOR_BIPED_BONES, PACHY_MOVE_CLIPS)

namespace player_species {
// The 25 land rows of the large predators, for every class on that state set
// (the swimming Spino adds its water rows to them).
std::vector<Row> PredatorBipedLandRows();
// The land definition of the large predator with state prefix and voice clip stem `voice`.
Description PredatorBiped(const std::string& voice);
// The cue of that name in `d`; std::logic_error when there is none.
CueSound& CueNamed(Description& d, const char* name);
// SpinoMove_NoSwim's definition, on land the swimming Spino's too: the stick
// also locked in "Idle1B" and "Idle2C", the swallow at 0.1.
Description SpinoOnLand();
} // namespace player_species
