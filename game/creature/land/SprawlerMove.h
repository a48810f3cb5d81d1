#pragma once

#include "game/creature/land/PlayerFrame.h"

// The player-driven sprawling quadruped DimeMove ("Dime"): sprawling foot
// placement without a feet offset, bites inside its steps and walk, a swallow
// while eating and its own way into sleep; head and neck turn about the rig's
// second and third axes (SprawlerMove.cpp).

#define DIME_MOVE_BONES(X)                                                                                     \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Neck0) X(Neck1) X(Neck2) X(Tail0) X(Tail1) X(Tail2) X(Tail3)     \
        X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8) X(Left_Arm0) X(Right_Arm0) X(Left_Arm1) X(Right_Arm1)     \
            X(Left_Hand) X(Right_Hand) X(Left_Hips) X(Right_Hips) X(Left_Leg) X(Right_Leg) X(Left_Foot)        \
                X(Right_Foot)
#define DIME_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Sniff2) X(Bite) X(Swallow)      \
        X(Largestep) X(Largesplash) X(Idlecarn) X(Dime1) X(Dime2) X(Dime3) X(Dime4)

PLAYER_FRAME_CLASS(DimeMove, DIME_MOVE_BONES, DIME_MOVE_CLIPS)

namespace player_species {
// What the sprawlers share (DimeMove and the amphibious SarcoMove): the
// sprawling plan (maxX 48) and limbs without a feet offset, the land speed
// factors, the jaw turning about its second axis by +lastHit, the step and
// death clips, and the neck bend Euler(0, -headY, -headX) on Neck0..2 and Head.
Description Sprawler(const std::string& prefix);
BoneWrite SprawlerNeck();
} // namespace player_species
