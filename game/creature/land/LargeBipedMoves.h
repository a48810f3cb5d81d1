#pragma once

#include "game/creature/land/PlayerFrame.h"

// The player-driven large bipeds on the "Rex" state set: RexMove and
// GiganoMove share the state dispatch and cues and differ in their rigs and
// bone writes; GiganoMove also brings its own scaling and large-biped foot
// placement (LargeBipedMoves.cpp).

#define REX_MOVE_BONES(X)                                                                                      \
    X(Spine0) X(Spine1) X(Spine2) X(Neck0) X(Neck1) X(Neck2) X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6)      \
        X(Left_Hips) X(Right_Hips) X(Left_Leg) X(Right_Leg) X(Left_Foot0) X(Right_Foot0)
#define REX_MOVE_CLIPS(X)                                                                                      \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Bigstep) X(Largesplash) X(Largestep) X(Idlecarn) X(Bite) \
        X(Swallow) X(Sniff1) X(Rex1) X(Rex2) X(Rex3) X(Rex4) X(Rex5)

#define GIGANO_MOVE_BONES(X)                                                                                   \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Neck0) X(Neck1) X(Neck2) X(Tail1) X(Tail2) X(Tail3) X(Tail4)     \
        X(Tail5) X(Tail6) X(Tail7) X(Tail8) X(Tail9) X(Tail10) X(Tail11) X(Tail12) X(Tail13) X(Tail14)        \
            X(Tail15) X(Tail16) X(Tail17) X(Tail18) X(Tail19) X(Tail20) X(Left_Hips) X(Left_Leg) X(Left_Foot0) \
                X(Right_Hips) X(Right_Leg) X(Right_Foot0)
#define GIGANO_MOVE_CLIPS(X) REX_MOVE_CLIPS(X)

PLAYER_FRAME_CLASS(RexMove, REX_MOVE_BONES, REX_MOVE_CLIPS)

class GiganoMove : public PlayerFrame {
    ENGINE_TYPE(GiganoMove, PlayerFrame)
public:
    PLAYER_FRAME_MEMBERS(GiganoMove, GIGANO_MOVE_BONES, GIGANO_MOVE_CLIPS)

    // The player-driven Gigano body: the withers under the third child.
    void SetScale(float resize) override;
    // The large-biped foot placement of the Gigano rig.
    void LgBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1, const Bone& LLeg2,
                 const Bone& LLeg3) override;
};
