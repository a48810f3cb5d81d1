/*
 * Builds the descriptions that drive two player-controlled large bipeds. RexSet fills in what both
 * share (states, foot placement limbs, sounds, cues and dispatch rows), then Rex and Gigano each
 * take a fresh copy and add the bone writes for their own rig. The frame macros at the end tie
 * each description to its class, and GiganoMove also forwards scaling and foot placement to the
 * Gigano versions.
 */
#include "game/creature/land/LargeBipedMoves.h"

#include "engine/scene/TypeRegistration.h"
#include "game/creature/land/PredatorBipedMoves.h"

namespace {

using namespace player_species;
using Ik = Creature::IkType;
using A = RowAction;

const engine::Vector3 kForward(0, 0, 1), kRight(1, 0, 0), kUp(0, 1, 0);

// Returned by value, so a change made in Rex or Gigano stays with that species, while a change
// here reaches both.
Description RexSet() {
    Description d;
    d.prefix = "Rex";
    d.idles = {1, 2, 3, 4, 5, 6, 7, 0};
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "Idle1B", "Idle2C"};
    d.slowFactor = 0.5f;
    d.pose = {Ik::LgBiped, 65.0f, 0.0f, true, 0.5f};
    // Right hip, leg and foot come before the left ones, the same order in which LgBiped takes its
    // bones.
    d.limbs = {Ik::LgBiped, {"Right_Hips", "Right_Leg", "Right_Foot0", "Left_Hips", "Left_Leg", "Left_Foot0"}, 0.0f};
    d.lean = {5.0f, 0.05f, 20.0f};
    d.pain = {"Rex2", "Rex3", "Rex4"};
    d.jaw = {0, 1.0f};
    d.stepClips = {"Waterflush", "Largesplash", "Bigstep"};
    d.cues = {
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Rex1", "Rex2", "Rex5"}, 1, 1, false},
        {"Atk", 0, 0.75f, 1.75f, CueSound::Clip::Random, {"Rex3", "Rex4"}, 0.5f, 0.5f, false},
        {"Sniff", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Sniff1"}, 0.5f, 0.5f, false},
        {"Repose", 0, 0.75f, 1.25f, CueSound::Clip::Fixed, {"Idlecarn"}, 0.25f, 0.25f, false},
        {"Food", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Swallow"}, 0.5f, 0.5f, false},
        {"Bite", 1, 0.5f, 0.75f, CueSound::Clip::Fixed, {"Bite"}, 2, 2, false},
        {"Die", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, {"Largesplash", "Largestep"}, 1, 1, true},
    };
    // The large predators' rows, the idles turning the body without a push.
    d.rows = PredatorBipedLandRows();
    // A row is matched by its first state alone, and its action then changes for all the states it
    // lists. Each row therefore needs at least one state, and reordering a row's states can change
    // whether it turns without a push.
    for (Row& row : d.rows)
        for (const char* idle : {"ToIdle2A", "Idle1B", "Idle1C", "Idle2B", "Idle2C", "Idle2D"})
            if (row.states.front() == idle) row.action = A::TurnOnly;
    return d;
}

Description Rex() {
    Description d = RexSet();
    d.bends = {
        {BoneWrite::Kind::AngleAxis, {"Spine0", "Spine2", "Neck0", "Neck1", "Neck2", "Head"}, kHeadX, -kHeadY,
         kZero, kForward, kRight},
        {BoneWrite::Kind::AngleAxis, Range("Tail", 2, 6), -kSpineX, kZero, kZero, kForward, {}},
        {BoneWrite::Kind::Euler, {"Right_Hips", "Left_Hips"}, -kRoll, kZero, kZero, {}, {}},
    };
    return d;
}

Description Gigano() {
    Description d = RexSet();
    // Signs and axes are tied to the rig: the head chain takes -kHeadX about kUp here, where Rex
    // uses kHeadX about kForward, so entries can't be copied between the two.
    d.bends = {
        {BoneWrite::Kind::AngleAxis, Join({Range("Spine", 0, 3), Range("Neck", 0, 2), {"Head"}}), -kHeadX, -kHeadY,
         kZero, kUp, kRight},
        {BoneWrite::Kind::AngleAxis, Range("Tail", 1, 20), kSpineX, kZero, kZero, kUp, {}},
        {BoneWrite::Kind::Euler, {"Right_Hips"}, kZero, kZero, -kRoll, {}, {}},
        {BoneWrite::Kind::Euler, {"Left_Hips"}, kZero, kZero, kRoll, {}, {}},
    };
    return d;
}

} // namespace

PLAYER_FRAME_DEFINE(RexMove, REX_MOVE_BONES, REX_MOVE_CLIPS, false, Rex)
PLAYER_FRAME_DEFINE(GiganoMove, GIGANO_MOVE_BONES, GIGANO_MOVE_CLIPS, false, Gigano)

void GiganoMove::SetScale(float resize) {
    SetScaleGigano(resize);
}

// Overrides the virtual so that foot placement requested through the base class uses the Gigano
// plan, with the six bones passed on in unchanged order.
void GiganoMove::LgBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                         const Bone& LLeg2, const Bone& LLeg3) {
    LgBipedGigano(RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3);
}
