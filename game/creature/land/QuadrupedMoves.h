/*
 * Declares four frame classes from X-macro lists. Each list applies X once to each bone or clip
 * name, so one list can be expanded in different ways by PLAYER_FRAME_CLASS here and by
 * PLAYER_FRAME_DEFINE in the .cpp file. A class must get the same two lists in both places.
 */
#pragma once

#include "game/creature/land/PlayerFrame.h"

// The player-driven armoured and horned quadrupeds: KentMove ("Kent"),
// AnkyMove ("Anky") and StegMove ("Steg") swing their tails, turning the body
// while they swing; TricMove ("Tric") attacks with its head while stepping or
// running (QuadrupedMoves.cpp).

#define KENT_MOVE_BONES(X)                                                                                     \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Spine4) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Tail0) X(Tail1)    \
        X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Left_Arm0) X(Right_Arm0) X(Left_Arm1) X(Right_Arm1) X(Left_Hand) \
            X(Right_Hand) X(Left_Hips) X(Right_Hips) X(Left_Leg) X(Right_Leg) X(Left_Foot) X(Right_Foot)
// Both splash sizes are needed: Medsplash is among the step clips, Largesplash serves the Die and
// Hit cues.
#define KENT_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Idleherb) X(Sniff1) X(Chew)     \
        X(Largestep) X(Largesplash) X(Kent1) X(Kent2) X(Kent3)

// An edit of Kent's bones reaches Anky through this alias, and Steg through the one below.
#define ANKY_MOVE_BONES(X) KENT_MOVE_BONES(X)
#define ANKY_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Idleherb) X(Sniff1) X(Chew)     \
        X(Largestep) X(Largesplash) X(Anky1) X(Anky2) X(Anky3) X(Anky4)

// Written out because this tail goes on to Tail8, three bones past Kent's.
#define TRIC_MOVE_BONES(X)                                                                                     \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Spine4) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Tail0) X(Tail1)    \
        X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8) X(Left_Arm0) X(Right_Arm0) X(Left_Arm1) \
            X(Right_Arm1) X(Left_Hand) X(Right_Hand) X(Left_Hips) X(Right_Hips) X(Left_Leg) X(Right_Leg)      \
                X(Left_Foot) X(Right_Foot)
// Holds Slip and Sniff2, which Tric's cues name, and no Sniff1, which the tail swingers use.
#define TRIC_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Sniff2) X(Chew) X(Slip)         \
        X(Largestep) X(Largesplash) X(Idleherb) X(Tric1) X(Tric2) X(Tric3) X(Tric4)

#define STEG_MOVE_BONES(X) KENT_MOVE_BONES(X)
// Three voices, as for Kent; the pain and Growl lists of Steg must stay within them.
#define STEG_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Idleherb) X(Sniff1) X(Chew)     \
        X(Largestep) X(Largesplash) X(Steg1) X(Steg2) X(Steg3)

PLAYER_FRAME_CLASS(KentMove, KENT_MOVE_BONES, KENT_MOVE_CLIPS)
PLAYER_FRAME_CLASS(AnkyMove, ANKY_MOVE_BONES, ANKY_MOVE_CLIPS)
PLAYER_FRAME_CLASS(TricMove, TRIC_MOVE_BONES, TRIC_MOVE_CLIPS)
PLAYER_FRAME_CLASS(StegMove, STEG_MOVE_BONES, STEG_MOVE_CLIPS)
