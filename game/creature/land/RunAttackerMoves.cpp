/*
 * Builds the definitions of two quadrupeds that attack while running or standing, Styra also while
 * stepping. RunAttacker sets the body, pain clips and bends they share, and Cues makes five sounds
 * that differ between them only in pitch or voice. Styra and Proto then add their step clips, a
 * Die cue and their rows. The cue lists at file scope are copied into the rows of both.
 */
#include "game/creature/land/RunAttackerMoves.h"

#include "engine/scene/TypeRegistration.h"

namespace {

using namespace player_species;
using Ik = Creature::IkType;
using W = StateWindow;
using A = RowAction;

// Leaves stepClips, cues and rows to the caller. `voice` is both the state prefix and the stem of
// the four pain clips, and feetOffset goes only to QuadLimbs.
Description RunAttacker(const std::string& voice, float feetOffset) {
    Description d;
    d.prefix = voice;
    d.idles = {1, 2, 3, 4, 5, 6, 7, 0};
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "EatA", "EatB", "EatC"};
    d.slowFactor = 0.3f;
    d.pose = {Ik::Quad, 55.0f, 0.0f, true, 0.5f};
    d.limbs = QuadLimbs(feetOffset);
    d.lean = {10.0f, 0.1f, 20.0f};
    d.pain = Range(voice.c_str(), 1, 4);
    d.gathering = AudioGathering::WhenEmpty;
    d.jaw = {0, -1.0f};
    d.bends = {
        {BoneWrite::Kind::Euler, Range("Spine", 0, 4), kZero, kZero, kSpineX, {}, {}},
        {BoneWrite::Kind::Euler, Join({Range("Neck", 0, 3), {"Head"}}), kHeadY, kHeadYX, kHeadX, {}, {}},
        {BoneWrite::Kind::Euler, Range("Tail", 0, 8), kZero, kZero, -kSpineX, {}, {}},
        {BoneWrite::Kind::Euler, {"Right_Hips", "Left_Hips", "Right_Arm0"}, -kRoll, kZero, kZero, {}, {}},
        {BoneWrite::Kind::Euler, {"Left_Arm1"}, kZero, kRoll, kZero, {}, {}},
    };
    return d;
}

// The cues whose pitch and clips the two share in shape.
std::vector<CueSound> Cues(const std::string& voice, float chew, float repose, float sniffMin, float sniffMax,
                           float slip) {
    // Chew, Repose and Slip take the low end of their pitch and add 0.25, while Sniff takes both
    // ends. For Proto that gives Chew 2.0 to 2.25, Repose 3.5 to 3.75, Sniff 2.0 to 2.5 and Slip
    // 2.0 to 2.25. The compiler can't tell the five floats apart, so check their order in a call.
    // There is no Die entry; the caller pushes its own.
    return {
        {"Chew", 0, chew, chew + 0.25f, CueSound::Clip::Fixed, {"Chew"}, 0.5f, 0.5f, false, {}},
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, Range(voice.c_str(), 1, 4), 1, 1, false, {}},
        {"Repose", 0, repose, repose + 0.25f, CueSound::Clip::Fixed, {"Idleherb"}, 0.25f, 0.25f, false, {}},
        {"Sniff", 0, sniffMin, sniffMax, CueSound::Clip::Fixed, {"Sniff2"}, 0.25f, 0.25f, false, {}},
        {"Slip", 1, slip, slip + 0.25f, CueSound::Clip::ByMedium, {"Largesplash", "Slip"}, 0.5f, 0.5f, false, {}},
    };
}

const std::vector<Cue> kRunCues{{"Step", 3}, {"Step", 6}};
// The steps of kRunCues with a growl before them. Keep the two lists in step, or a run changes its
// beat when it growls or attacks.
const std::vector<Cue> kRunAttackCues{{"Growl", 2}, {"Step", 3}, {"Step", 6}};
// The slip stands at 6, where a plain run has its second step, and the step at 3 is gone.
const std::vector<Cue> kSlipAttackCues{{"Growl", 2}, {"Slip", 6}};

Description Styra() {
    Description d = RunAttacker("Styra", -0.5f);
    // The four numbers after the clip names replace defaults that Proto keeps.
    d.stepClips = {"Waterflush", "Medsplash", "Medstep", 0.25f, 0.5f, 0.5f, 0.75f};
    d.cues = Cues("Styra", 1.0f, 1.5f, 1.2f, 1.5f, 1.0f);
    d.cues.push_back({"Die", 1, 1.5f, 1.75f, CueSound::Clip::ByMedium, {"Largesplash", "Largestep"}, 1, 1, true, {}});
    // Goes through QuadRows, unlike Proto's list, and holds no walking or dying row of its own.
    // The "RunAtk2" row ends at 0.5, and with it the attack flag it sets.
    d.rows = QuadRows({
        {{"Step1", "Step2", "ToEatA", "ToEatC", "ToIdle2C"}, W::Any(), 0, A::None, {{"Step", 9}}},
        {{"Run"}, W::Any(), Lean, A::None, kRunCues},
        {{"RunGrowl"}, W::Any(), Lean, A::None, kRunAttackCues},
        {{"StepAtk1", "StepAtk2", "RunAtk1"}, W::Any(), SetAttack | Lean, A::None, kRunAttackCues},
        {{"RunAtk2"}, W::Below(0.5), SetAttack | Lean, A::None, kSlipAttackCues},
        {{"Step1-", "Step2-", "ToSit1", "ToIdle1C", "ToIdle1D"}, W::Any(), 0, A::None, {{"Step", 9}}},
        {{"Strafe1-", "Strafe2+", "Strafe1+", "Strafe2-"}, W::Any(), 0, A::None, {{"Step", 5}, {"Step", 12}}},
        {{"EatA"}, W::Any(), 0, A::None, {{"Chew", 10}}},
        {{"EatB"}, W::Any(), 0, A::None, {{"Chew", 1}, {"Chew", 4}, {"Chew", 8}, {"Chew", 12}}},
        {{"EatC"}, W::Any(), SetReset, A::None, {}},
        {{"ToSit", "SitIdle"}, W::Any(), SetConstrained, A::None, {}},
        {{"Sleep"}, W::Any(), SetReset | SetConstrained, A::None, {{"Repose", 2}}},
        {{"SitGrowl"}, W::Any(), SetConstrained, A::None, {{"Growl", 2}}},
        {{"Idle1B", "Idle2B"}, W::Any(), 0, A::None, {{"Growl", 2}, {"Slip", 3}}},
        {{"Idle1C"}, W::Any(), 0, A::None, {{"Growl", 2}, {"Step", 5}, {"Step", 6}, {"Sniff", 9}}},
        {{"Idle1D"}, W::Any(), 0, A::None, {{"Sniff", 1}, {"Growl", 4}, {"Step", 9}, {"Step", 11}}},
        {{"Idle2C"}, W::Any(), SetReset, A::None, {{"Sniff", 1}}},
        {{"IdleAtk1", "IdleAtk2"}, W::Any(), SetAttack, A::None, {{"Growl", 2}, {"Step", 5}, {"Step", 6}}},
        {{"Die1-", "Die2-"}, W::Any(), ClearDead, A::None, {{"Growl", 3}}},
    });
    return d;
}

Description Proto() {
    Description d = RunAttacker("Proto", -0.25f);
    d.stepClips = {"Waterflush", "Medsplash", "Smallstep"};
    d.cues = Cues("Proto", 2.0f, 3.5f, 2.0f, 2.5f, 2.0f);
    // Softer than Styra's, with a volume between 0.5 and 0.75 rather than a fixed 1, and with
    // smaller clips.
    d.cues.push_back(
        {"Die", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, {"Medsplash", "Smallstep"}, 0.5f, 0.75f, true, {}});
    // A list assigned directly, with its own "Walk", "Die" and "IdleA" rows, since this state set
    // has one of each. "Walk-" steps at 4 and 11 where "Walk" has 6 and 13, and "WalkGrowl-"
    // repeats the beats of "Walk-", so change those two together.
    d.rows = {
        {{"IdleA"}, W::Any(), 0, A::None, {}},
        {{"Die"}, W::Any(), SetReset | SetConstrained | CuesWhileAlive, A::None, {{"Growl", 2}, {"Die", 12}}},
        {{"Walk"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 13}}},
        {{"WalkGrowl"}, W::Any(), 0, A::None, {{"Growl", 1}, {"Step", 6}, {"Step", 13}}},
        {{"Run"}, W::Any(), Lean, A::None, kRunCues},
        {{"RunGrowl"}, W::Any(), Lean, A::None, kRunAttackCues},
        {{"RunAtk1"}, W::Any(), SetAttack | Lean, A::None, kRunAttackCues},
        {{"RunAtk2"}, W::Below(0.5), SetAttack | Lean, A::None, kSlipAttackCues},
        {{"Walk-"}, W::Any(), 0, A::None, {{"Step", 4}, {"Step", 11}}},
        {{"WalkGrowl-"}, W::Any(), 0, A::None, {{"Growl", 1}, {"Step", 4}, {"Step", 11}}},
        {{"Strafe-", "Strafe+"}, W::Any(), 0, A::None, {{"Step", 5}, {"Step", 12}}},
        {{"EatA"}, W::Any(), 0, A::None, {{"Chew", 10}}},
        {{"EatB"}, W::Any(), 0, A::None, {{"Chew", 1}, {"Chew", 4}, {"Chew", 8}, {"Chew", 12}}},
        {{"EatC"}, W::Any(), SetReset, A::None, {}},
        {{"ToSit", "SitIdle"}, W::Any(), SetConstrained, A::None, {}},
        {{"Sleep"}, W::Any(), SetReset | SetConstrained, A::None, {{"Repose", 2}}},
        {{"ToSit-"}, W::Any(), SetConstrained, A::None, {}},
        {{"SitGrowl"}, W::Any(), SetConstrained, A::None, {{"Growl", 2}}},
        {{"IdleB"}, W::Any(), SetReset | SetConstrained, A::None, {{"Sniff", 2}, {"Sniff", 5}, {"Sniff", 8}}},
        {{"IdleC"}, W::Any(), 0, A::None, {{"Growl", 2}, {"Step", 5}, {"Step", 6}, {"Sniff", 9}}},
        {{"IdleD"}, W::Any(), 0, A::None, {{"Growl", 2}, {"Slip", 3}}},
        {{"IdleE"}, W::Any(), 0, A::None, {{"Sniff", 1}, {"Growl", 4}, {"Step", 9}, {"Step", 11}}},
        {{"IdleAtk"}, W::Any(), SetAttack, A::None, {{"Growl", 2}, {"Step", 5}, {"Step", 6}}},
        {{"Die-"}, W::Any(), SetConstrained | ClearDead, A::None, {{"Growl", 3}}},
    };
    return d;
}

} // namespace

// Both classes use the same bone list and differ in their clips, so a clip newly named in Styra or
// Proto has to be in the list given here.
PLAYER_FRAME_DEFINE(StyraMove, RUN_ATTACKER_BONES, STYRA_MOVE_CLIPS, false, Styra)
PLAYER_FRAME_DEFINE(ProtoMove, RUN_ATTACKER_BONES, PROTO_MOVE_CLIPS, false, Proto)
