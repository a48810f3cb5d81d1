#pragma once

#include "game/creature/air/FlyerFrame.h"

// The player-driven flyers PteraMove ("Ptera"), QuetMove ("Quet", a stronger
// hover, its own wing twist and cue clips) and DimoMove ("Dimo", a long tail,
// a weaker thrust, a sideways slowdown and no wind loop). Their definitions
// are in FlyerMoves.cpp.

#define FLYER_WINGS_AND_LEGS(X)                                                                                \
    X(Right_Wing0) X(Left_Wing0) X(Right_Wing1) X(Left_Wing1) X(Right_Hand) X(Left_Hand) X(Left_Hips)           \
        X(Right_Hips) X(Left_Leg) X(Right_Leg) X(Left_Foot) X(Right_Foot)

#define PTERA_MOVE_BONES(X) X(Root) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Neck4) X(Neck5) X(Neck6) FLYER_WINGS_AND_LEGS(X)
#define PTERA_MOVE_CLIPS(X)                                                                                    \
    X(Waterflush) X(Wind) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Smallsplash) X(Swallow) X(Idlecarn) \
        X(Bite) X(Sniff2) X(Bigstep) X(Largesplash) X(Ptera1) X(Ptera2) X(Ptera3)

#define QUET_MOVE_BONES(X) PTERA_MOVE_BONES(X)
#define QUET_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Wind) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Swallow) X(Idlecarn)     \
        X(Sniff2) X(Bigstep) X(Largesplash) X(Quet1) X(Quet2) X(Quet3)

#define DIMO_MOVE_BONES(X)                                                                                     \
    X(Root) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Tail0) X(Tail1) X(Tail2) X(Tail3) X(Tail4) X(Tail5)           \
        FLYER_WINGS_AND_LEGS(X)
#define DIMO_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Wind) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Smallsplash) X(Idlecarn) X(Bite)    \
        X(Sniff2) X(Swallow) X(Medstep) X(Medsplash) X(Dimo1) X(Dimo2) X(Dimo3)

FLYER_FRAME_CLASS(PteraMove, PTERA_MOVE_BONES, PTERA_MOVE_CLIPS)
FLYER_FRAME_CLASS(QuetMove, QUET_MOVE_BONES, QUET_MOVE_CLIPS)
FLYER_FRAME_CLASS(DimoMove, DIMO_MOVE_BONES, DIMO_MOVE_CLIPS)
