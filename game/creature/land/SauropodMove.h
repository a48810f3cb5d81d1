#pragma once

#include "game/creature/land/PlayerFrame.h"

// The player-driven long-necked quadrupeds BrachMove ("Brach") and ArgeMove
// ("Arge"): they sit, rear up on their hind legs through the rise code, and
// bend their seventeen-bone necks in bands (SauropodMove.cpp).

#define BRACH_MOVE_BONES(X)                                                                                    \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Spine4) X(Tail0) X(Tail1) X(Tail2) X(Tail3) X(Tail4) X(Tail5)    \
        X(Tail6) X(Tail7) X(Tail8) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Neck4) X(Neck5) X(Neck6) X(Neck7)    \
            X(Neck8) X(Neck9) X(Neck10) X(Neck11) X(Neck12) X(Neck13) X(Neck14) X(Neck15) X(Neck16)           \
                X(Left_Arm0) X(Right_Arm0) X(Left_Arm1) X(Right_Arm1) X(Left_Hand) X(Right_Hand) X(Left_Hips)  \
                    X(Right_Hips) X(Left_Leg) X(Right_Leg) X(Left_Foot) X(Right_Foot)
#define BRACH_MOVE_CLIPS(X)                                                                                    \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Largestep) X(Largesplash) X(Idleherb) X(Chew) X(Brach1) \
        X(Brach2) X(Brach3) X(Brach4)

PLAYER_FRAME_CLASS(BrachMove, BRACH_MOVE_BONES, BRACH_MOVE_CLIPS)

#define ARGE_MOVE_BONES(X) BRACH_MOVE_BONES(X)
#define ARGE_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Largestep) X(Largesplash) X(Idleherb) X(Chew) X(Arge1)  \
        X(Arge2) X(Arge3) X(Arge4)

PLAYER_FRAME_CLASS(ArgeMove, ARGE_MOVE_BONES, ARGE_MOVE_CLIPS)
