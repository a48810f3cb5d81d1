#pragma once

#include "game/creature/land/PlayerFrame.h"

// The player-driven small jumping bipeds: TrooMove ("Troo"), CompMove ("Comp",
// a weaker jump under half gravity) and GalliMove ("Galli", sit states and no
// attacks). Each runs the controller frame with its definition
// (SmallBipedMoves.cpp): the three-phase jump along dir, its state dispatch,
// cues and bone writes.

#define TROO_MOVE_BONES(X)                                                                                     \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Spine4) X(Spine5) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Tail0)   \
        X(Tail1) X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8) X(Tail9) X(Tail10) X(Tail11)   \
            X(Arm1) X(Arm2) X(Left_Hips) X(Right_Hips) X(Left_Leg) X(Right_Leg) X(Left_Foot0) X(Right_Foot0)
#define TROO_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Smallsplash) X(Idlecarn) X(Swallow) X(Bite) \
        X(Troo1) X(Troo2) X(Troo3) X(Troo4) X(Troo5) X(Troo6)

#define COMP_MOVE_BONES(X)                                                                                     \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Spine4) X(Spine5) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Tail0)   \
        X(Tail1) X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8) X(Arm1) X(Arm2) X(Left_Hips)   \
            X(Right_Hips) X(Left_Leg) X(Right_Leg) X(Left_Foot0) X(Right_Foot0)
#define COMP_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Smallsplash) X(Bite) X(Comp1) X(Comp2)      \
        X(Comp3) X(Comp4) X(Comp5)

#define GALLI_MOVE_BONES(X) TROO_MOVE_BONES(X)
#define GALLI_MOVE_CLIPS(X)                                                                                    \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Smallsplash) X(Chew) X(Bite) X(Idlecarn)    \
        X(Galli1) X(Galli2) X(Galli3) X(Galli4)

PLAYER_FRAME_CLASS(TrooMove, TROO_MOVE_BONES, TROO_MOVE_CLIPS)
PLAYER_FRAME_CLASS(CompMove, COMP_MOVE_BONES, COMP_MOVE_CLIPS)
PLAYER_FRAME_CLASS(GalliMove, GALLI_MOVE_BONES, GALLI_MOVE_CLIPS)
