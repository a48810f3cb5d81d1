#pragma once

#include "game/creature/land/PlayerFrame.h"

// The player-driven quadrupeds that attack from steps, runs and stands:
// StyraMove ("Styra") and ProtoMove ("Proto"). The attacks are animation
// states in which the body leans like a runner and its contacts hurt; they add
// no force of their own.

#define RUN_ATTACKER_BONES(X)                                                                                  \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Spine4) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Tail0) X(Tail1)    \
        X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8) X(Left_Arm0) X(Right_Arm0) X(Left_Arm1) \
            X(Right_Arm1) X(Left_Hand) X(Right_Hand) X(Left_Hips) X(Right_Hips) X(Left_Leg) X(Right_Leg)      \
                X(Left_Foot) X(Right_Foot)
#define STYRA_MOVE_CLIPS(X)                                                                                    \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Sniff2) X(Chew) X(Slip)         \
        X(Largestep) X(Largesplash) X(Idleherb) X(Styra1) X(Styra2) X(Styra3) X(Styra4)
#define PROTO_MOVE_CLIPS(X)                                                                                    \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Medsplash) X(Sniff2) X(Chew) X(Slip)       \
        X(Largestep) X(Largesplash) X(Idleherb) X(Proto1) X(Proto2) X(Proto3) X(Proto4)

PLAYER_FRAME_CLASS(StyraMove, RUN_ATTACKER_BONES, STYRA_MOVE_CLIPS)
PLAYER_FRAME_CLASS(ProtoMove, RUN_ATTACKER_BONES, PROTO_MOVE_CLIPS)
