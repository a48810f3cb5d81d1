#pragma once

#include "game/creature/land/PlayerFrame.h"
#include "game/creature/land/PredatorBipedMoves.h"
#include "game/creature/land/SprawlerMove.h"

// The player-driven amphibians: on the frame, each with its own medium step and
// stick force (AmphibiousMoves.cpp).
//
// Submerged (IsInWater) the body hangs in the water, drag 1, no gravity and no
// height hold; alive and not eating while swimming, its pitch eases toward
// "Pitch" x 90 (the pitch buttons) and "OnGround" is false. Otherwise (land,
// air, floating high at the surface) drag 4, and on the ground the height hold,
// "OnGround" true and the pitch easing back to level; off it gravity. The
// stick pushes along a bone of the rig that the pitch turns after animation,
// so a pitched swimmer climbs or dives.
//
// SpinoMove ("Spino"): SpinoMove_NoSwim on land, swim states after its land
// rows; pushes along Root's up axis at a third of the speed off the ground;
// Root pitched about its first axis.
// SarcoMove ("Sarco"): the sprawler; pushes along Root's right axis at the
// speed + 45 whenever not submerged; levitates while submerged, also dead; its
// head looks around only on the ground; no drink button; Root pitched about
// its second axis.

#define SPINO_MOVE_BONES(X) X(Root) PREDATOR_BIPED_BONES(X)

#define SARCO_MOVE_BONES(X)                                                                                    \
    X(Root) X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Neck0) X(Neck1) X(Neck2) X(Tail0) X(Tail1) X(Tail2)     \
        X(Tail3) X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8) X(Left_Arm0) X(Right_Arm0) X(Left_Arm1)          \
            X(Right_Arm1) X(Left_Hand) X(Right_Hand) X(Left_Hips) X(Right_Hips) X(Left_Leg) X(Right_Leg)      \
                X(Left_Foot) X(Right_Foot)
#define SARCO_MOVE_CLIPS(X)                                                                                    \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Medstep) X(Medsplash) X(Sniff2) X(Bite) X(Swallow)      \
        X(Largestep) X(Largesplash) X(Idlecarn) X(Sarco1) X(Sarco2) X(Sarco3)

// A player-driven amphibian: the frame with its own medium step and stick force.
#define AMPHIBIOUS_MOVE_CLASS(Name_, BONES_, CLIPS_)                                                           \
    PLAYER_FRAME_CLASS_WITH(Name_, BONES_, CLIPS_, void MoveFixedUpdate(CurrAnm anm) override;                 \
                            bool MediumStep() override;)

AMPHIBIOUS_MOVE_CLASS(SpinoMove, SPINO_MOVE_BONES, SPINO_MOVE_CLIPS)
AMPHIBIOUS_MOVE_CLASS(SarcoMove, SARCO_MOVE_BONES, SARCO_MOVE_CLIPS)
