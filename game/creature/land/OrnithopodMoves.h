#pragma once

#include "game/creature/land/PlayerFrame.h"

// The player-driven ornithopods: ParaMove ("Para") and IguaMove ("Igua"),
// plant eaters on four limbs that rear up on the hind legs through the rise
// code, with no attack (OrnithopodMoves.cpp).

#define PARA_MOVE_BONES(X)                                                                                     \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Spine4) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Tail0) X(Tail1)    \
        X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8) X(Left_Arm0) X(Right_Arm0) X(Left_Arm1) \
            X(Right_Arm1) X(Left_Hand) X(Right_Hand) X(Left_Hips) X(Right_Hips) X(Left_Leg) X(Right_Leg)      \
                X(Left_Foot) X(Right_Foot)
#define PARA_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Sniff2) X(Chew) X(Largestep)    \
        X(Largesplash) X(Idleherb) X(Para1) X(Para2) X(Para3) X(Para4)

#define IGUA_MOVE_BONES(X) PARA_MOVE_BONES(X)
#define IGUA_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Sniff2) X(Chew) X(Largestep)    \
        X(Largesplash) X(Idleherb) X(Igua1) X(Igua2) X(Igua3)

PLAYER_FRAME_CLASS(ParaMove, PARA_MOVE_BONES, PARA_MOVE_CLIPS)
PLAYER_FRAME_CLASS(IguaMove, IGUA_MOVE_BONES, IGUA_MOVE_CLIPS)

// OlorotitanMove plays the "Para" states with ParaMove's rows and cues, takes
// every audio source of its object, and runs with a push of its own.
#define OLOROTITAN_MOVE_BONES(X) PARA_MOVE_BONES(X)
#define OLOROTITAN_MOVE_CLIPS(X) PARA_MOVE_CLIPS(X)
#define OURA_MOVE_BONES(X) PARA_MOVE_BONES(X)
#define OURA_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Sniff2) X(Chew) X(Largestep)    \
        X(Largesplash) X(Idleherb) X(Oura1) X(Oura2) X(Oura3)

class OlorotitanMove : public PlayerFrame {
    ENGINE_TYPE(OlorotitanMove, PlayerFrame)
public:
    PLAYER_FRAME_MEMBERS(OlorotitanMove, OLOROTITAN_MOVE_BONES, OLOROTITAN_MOVE_CLIPS)

    // Creature.Move with its own follower rule: a follower in the game scene
    // pushes with twice the force (in place of the size ratio x 1.5).
    void MoveTemp(const engine::Vector3& dir, float force, bool jump);

protected:
    // The run states' push along the whole forward axis.
    void RunPush() override;
};

PLAYER_FRAME_CLASS(OuraMove, OURA_MOVE_BONES, OURA_MOVE_CLIPS)
