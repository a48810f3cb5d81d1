#pragma once

#include "game/creature/land/OrnithopodMoves.h"
#include "game/creature/land/PlayerFrame.h"

// The player-driven quadrupeds that attack from steps, runs and stands:
// StyraMove ("Styra") and ProtoMove ("Proto"). The attacks are animation
// states in which the body leans like a runner and its contacts hurt; they add
// no force of their own.

// The ornithopods' rig.
#define RUN_ATTACKER_BONES(X) PARA_MOVE_BONES(X)
#define STYRA_MOVE_CLIPS(X)                                                                                    \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Sniff2) X(Chew) X(Slip)         \
        X(Largestep) X(Largesplash) X(Idleherb) X(Styra1) X(Styra2) X(Styra3) X(Styra4)
#define PROTO_MOVE_CLIPS(X)                                                                                    \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Medsplash) X(Sniff2) X(Chew) X(Slip)       \
        X(Largestep) X(Largesplash) X(Idleherb) X(Proto1) X(Proto2) X(Proto3) X(Proto4)

PLAYER_FRAME_CLASS(StyraMove, RUN_ATTACKER_BONES, STYRA_MOVE_CLIPS)
PLAYER_FRAME_CLASS(ProtoMove, RUN_ATTACKER_BONES, PROTO_MOVE_CLIPS)
