#include "game/creature/land/LargeBipedMoves.h"

#include "engine/scene/TypeRegistration.h"

namespace {

using namespace player_species;
using Ik = Creature::IkType;
using W = StateWindow;
using A = RowAction;

const engine::Vector3 kForward(0, 0, 1), kRight(1, 0, 0), kUp(0, 1, 0);

Description RexSet() {
    Description d;
    d.prefix = "Rex";
    d.idles = {1, 2, 3, 4, 5, 6, 7, 0};
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "Idle1B", "Idle2C"};
    d.slowFactor = 0.5f;
    d.pose = {Ik::LgBiped, 65.0f, 0.0f, true, 0.5f};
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
    const unsigned pinned = SetReset | SetConstrained;
    d.rows = {
        {{"Idle1A", "Idle2A"}, W::Any(), 0, A::None, {}},
        {{"Die1"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Atk", 2}, {"Die", 12}}},
        {{"Die2"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Atk", 2}, {"Die", 10}}},
        {{"Step1+", "Step2+", "ToIdle1C", "ToIdle2B", "ToIdle2D", "ToEatA", "ToEatC", "StepAtk1", "StepAtk2"},
         W::Above(0.5), 0, A::None, {{"Step", 9}}},
        {{"WalkGrowl"}, W::Any(), 0, A::None, {{"Growl", 1}, {"Step", 6}, {"Step", 13}}},
        {{"Walk"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 13}}},
        {{"Step1+", "Step2+", "ToIdle2B", "ToIdle1C", "ToIdle2D", "ToEatA", "ToEatC"}, W::Below(0.5), 0, A::None,
         {{"Step", 8}, {"Step", 12}}},
        {{"RunGrowl"}, W::Any(), Lean, A::None, {{"Growl", 1}, {"Step", 6}, {"Step", 13}}},
        {{"Run"}, W::Any(), Lean, A::None, {{"Step", 6}, {"Step", 13}}},
        {{"StepAtk1", "StepAtk2"}, W::Below(0.6), Lean | SetAttack, A::None, {{"Atk", 2}, {"Bite", 5}}},
        {{"WalkAtk1", "WalkAtk2"}, W::Any(), Lean | SetAttack, A::None,
         {{"Atk", 2}, {"Step", 6}, {"Bite", 9}, {"Step", 13}}},
        {{"Step1-", "Step2-", "ToSleep2"}, W::Between(0.4, 0.8), 0, A::None, {{"Step", 12}}},
        {{"Strafe1-", "Strafe2+", "Strafe1+", "Strafe2-"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 13}}},
        {{"IdleAtk1", "IdleAtk2"}, W::Any(), SetAttack, A::None, {{"Atk", 1}, {"Step", 3}, {"Bite", 6}}},
        {{"EatA"}, W::Any(), pinned, A::None, {{"Food", 4}, {"Bite", 5}}},
        {{"EatB", "EatC"}, W::Any(), pinned, A::None, {}},
        {{"Sleep"}, W::Any(), pinned, A::None, {{"Repose", 2}}},
        {{"ToSleep1", "ToSleep2"}, W::Any(), pinned, A::None, {}},
        {{"ToIdle2A"}, W::Any(), 0, A::TurnOnly, {{"Sniff", 1}}},
        {{"Idle1B"}, W::Any(), 0, A::TurnOnly, {{"Growl", 2}}},
        {{"Idle1C"}, W::Any(), 0, A::TurnOnly, {{"Sniff", 4}, {"Sniff", 7}, {"Sniff", 10}}},
        {{"Idle2B"}, W::Any(), SetReset, A::TurnOnly, {{"Bite", 4}, {"Bite", 6}, {"Bite", 8}}},
        {{"Idle2C"}, W::Any(), 0, A::TurnOnly, {{"Growl", 2}}},
        {{"Idle2D"}, W::Any(), SetReset, A::TurnOnly, {{"Atk", 2}}},
        {{"Die1-", "Die2-"}, W::Any(), SetConstrained | ClearDead, A::None, {{"Growl", 3}}},
    };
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

void GiganoMove::LgBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                         const Bone& LLeg2, const Bone& LLeg3) {
    LgBipedGigano(RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3);
}
