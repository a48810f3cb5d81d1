#pragma once

#include "game/creature/water/SwimmerFrame.h"

// The player-driven swimmers (SwimmerMoves.cpp): the marine reptiles and fish
// on the swimmer frame, the sprinting MegaMove on the "Mosa" states, the
// walking, withdrawing ArcheMove and the reversing, jetting CameMove.

#define MOSA_MOVE_BONES(X) X(Root) X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Neck0) X(Neck1) X(Neck2)           \
    X(Tail0) X(Tail1) X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8)
#define SWIMMER_BASE_CLIPS(X) X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Slip) X(Bite) X(Swallow)
#define MOSA_MOVE_CLIPS(X) SWIMMER_BASE_CLIPS(X) X(Largesplash) X(Mosa1) X(Mosa2) X(Mosa3) X(Mosa4)
#define ICHTHY_MOVE_CLIPS(X) SWIMMER_BASE_CLIPS(X) X(Largesplash) X(Ichthy1) X(Ichthy2)
#define PLESIO_MOVE_BONES(X) X(Root) X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Neck0) X(Neck1) X(Neck2)         \
    X(Neck3) X(Neck4) X(Neck5) X(Neck6) X(Neck7) X(Neck8) X(Neck9) X(Neck10) X(Neck11) X(Tail0) X(Tail1)        \
        X(Tail2) X(Tail3) X(Tail4)
#define PLESIO_MOVE_CLIPS(X) SWIMMER_BASE_CLIPS(X) X(Largesplash) X(Plesio1) X(Plesio2) X(Plesio3)
#define DUNK_MOVE_BONES(X) X(Root) X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Spine4) X(Spine5) X(Spine6)         \
    X(Spine7) X(Tail0) X(Tail1) X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8)
#define DUNK_MOVE_CLIPS(X) SWIMMER_BASE_CLIPS(X) X(Largesplash)
#define LEED_MOVE_CLIPS(X) SWIMMER_BASE_CLIPS(X) X(Largesplash) X(Leed1)
#define HELI_MOVE_CLIPS(X) SWIMMER_BASE_CLIPS(X) X(Smallsplash) X(Heli1) X(Heli2)
#define ARCHE_MOVE_BONES(X) X(Root) X(Neck0) X(Neck1) X(Neck2)
#define ARCHE_MOVE_CLIPS(X) SWIMMER_BASE_CLIPS(X) X(Medsplash) X(Arche1) X(Arche2) X(Arche3)
#define CAME_MOVE_BONES(X) X(Root) X(Body) X(Tentacles) X(Right0) X(Right1) X(Right2) X(Right3) X(Right4)        \
    X(Right5) X(Right6) X(Right7) X(Right8) X(Left0) X(Left1) X(Left2) X(Left3) X(Left4) X(Left5) X(Left6)      \
        X(Left7) X(Left8)
#define CAME_MOVE_CLIPS(X) X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Bigstep) X(Largesplash) X(Ammo1)    \
    X(Ammo2) X(Ammo3)

SWIMMER_CLASS(MosaMove, MOSA_MOVE_BONES, MOSA_MOVE_CLIPS)
SWIMMER_CLASS(IchthyMove, MOSA_MOVE_BONES, ICHTHY_MOVE_CLIPS)
SWIMMER_CLASS(PlesioMove, PLESIO_MOVE_BONES, PLESIO_MOVE_CLIPS)
SWIMMER_CLASS(DunkMove, DUNK_MOVE_BONES, DUNK_MOVE_CLIPS)
SWIMMER_CLASS(LeedMove, DUNK_MOVE_BONES, LEED_MOVE_CLIPS)
SWIMMER_CLASS(HeliMove, DUNK_MOVE_BONES, HELI_MOVE_CLIPS)
SWIMMER_CLASS(ArcheMove, ARCHE_MOVE_BONES, ARCHE_MOVE_CLIPS)

// The sprinting swimmer on the "Mosa" states: Action10 held with no dash
// running starts a dash of 2 s of game time, pushing at four times the
// player's speed along the swim direction in every medium; a leap 10 or more
// above the water line sends the object's quest message 0 once per dash.
class MegaMove : public SwimmerFrame {
    SWIMMER_CLASS_BODY(MegaMove, MOSA_MOVE_BONES, MOSA_MOVE_CLIPS)
    bool Sprint = false;          // a dash is running
    float SprintTime = 0.0f;      // game seconds since the dash began
    bool CanSendMessage = false;  // the leap message may still be sent in this dash

    // The length of a dash (game seconds) and the leap height above the water line.
    static constexpr float kDashTime = 2.0f;
    static constexpr float kLeapHeight = 10.0f;
    static constexpr float kDashFactor = 4.0f;

    void MoveFixedUpdate(CurrAnm anm, engine::Vector3 dir) override;
    using SwimmerFrame::MoveFixedUpdate;

protected:
    bool DecideStep() override;
    void SurfaceOrAir() override;
};

// The reversing swimmer: while OnInvert its Root swings half a turn about the
// world vertical (eased per rendered frame), the submerged pitch mirrors and
// the spine's vertical bend flips; under AI it reverses while hunting, going
// for food or fighting. In "IdleC" it jets early in the state's first pass.
class CameMove : public SwimmerFrame {
    SWIMMER_CLASS_BODY(CameMove, CAME_MOVE_BONES, CAME_MOVE_CLIPS)
    // The jet's force along the swim direction.
    static constexpr float kJet = 60.0f;
    // Under AI it swims reversed in these behaviours: hunting, going for food, in battle.
    static bool ReversesFor(std::string_view behavior);

protected:
    bool DecideStep() override;
    void AfterPose() override;
    void Bends() override;
    void RunPush() override;
};
