/*
 * Builds the definitions of three tail swingers and one head attacker in layers. Quadruped sets
 * the common base, TailSwinger adds the tail attack rows and cues on top, and Kent, Anky and Steg
 * finish that; Tric goes from Quadruped straight to its own rows. Each layer returns a Description
 * by value, and a later assignment replaces what an earlier layer set. The rows of TailSwinger cue
 * "Growl" but its cue list has no such entry, so its callers must add that cue, as well as the
 * pain clips and the bends.
 */
#include "game/creature/land/QuadrupedMoves.h"

#include "engine/scene/TypeRegistration.h"

namespace {

using namespace player_species;
using Ik = Creature::IkType;
using W = StateWindow;
using A = RowAction;
using K = BoneWrite::Kind;

// Clips for ByMedium cues: the splash first, the ground clip second.
const std::vector<std::string> kWaterOrGround{"Largesplash", "Largestep"};

// Idles, pain clips, cues, rows and bends are not set here, so the caller must fill them. maxX
// goes into the pose, 40 for the tail swingers and 55 for Tric, and feetOffset goes to QuadLimbs.
Description Quadruped(std::string prefix, float maxX, float feetOffset) {
    Description d;
    d.prefix = std::move(prefix);
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "EatA", "EatB", "EatC"};
    d.slowFactor = 0.3f;
    d.pose = {Ik::Quad, maxX, 0.0f, true, 0.5f};
    d.limbs = QuadLimbs(feetOffset);
    d.lean = {10.0f, 0.1f, 20.0f};
    d.gathering = AudioGathering::WhenEmpty;
    d.jaw = {0, -1.0f};
    d.stepClips = {"Waterflush", "Medsplash", "Medstep"};
    return d;
}

// Spine, neck and head, the tail (from `tail`), the optional fade of the lean, hips and arms.
std::vector<BoneWrite> Bends(BoneWrite tail, bool fadeRoll) {
    // The result has five entries, or six with the fade. The caller passes the tail because the
    // species differ there in length and in mixes; the rest is the same for all four.
    std::vector<BoneWrite> out{
        {K::Euler, Range("Spine", 0, 4), kZero, kZero, kSpineX, {}, {}},
        {K::Euler, Join({Range("Neck", 0, 3), {"Head"}}), kHeadY, kHeadYX, kHeadX, {}, {}},
        std::move(tail),
    };
    // This entry names no bones and no mixes, and stands ahead of the two entries that use kRoll.
    // Only Anky asks for it.
    if (fadeRoll) out.push_back({K::FadeRoll, {}, {}, {}, {}, {}, {}});
    out.push_back({K::Euler, {"Right_Hips", "Left_Hips", "Right_Arm0"}, -kRoll, kZero, kZero, {}, {}});
    // The left arm takes the roll on another bone, in another place and with the opposite sign
    // from the right one, so the two can't share an entry.
    out.push_back({K::Euler, {"Left_Arm1"}, kZero, kRoll, kZero, {}, {}});
    return out;
}

// The tail swingers; `attackGrowl` is the AtkGrowl row, where they differ most.
// `attack` joins the flags of the other attack rows (TurnFirst for the one
// that turns in them).
Description TailSwinger(std::string prefix, float feetOffset, Row attackGrowl, unsigned attack = 0) {
    Description d = Quadruped(std::move(prefix), 40.0f, feetOffset);
    d.kind = Kind::TailSwinger;
    d.idles = {1, 2, 3, 0, 4, 5, 6, 0};
    // The attack rows below set the tail attack flag, so its clear flag has to join the ordinary
    // land step flags.
    d.clearFlags = Creature::kLandStepFlags | Creature::ClearTailAttack;
    d.cues = {
        {"Chew", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Chew"}, 0.5f, 0.5f, false},
        {"Repose", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Idleherb"}, 0.25f, 0.25f, false},
        {"Sniff", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Sniff1"}, 0.5f, 0.5f, false},
        {"Die", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, kWaterOrGround, 1, 1, true},
        {"Hit", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, kWaterOrGround, 1, 1, false},
    };
    // The left and right swings share these cues and differ only in their action. The entries are
    // not sorted by their numbers.
    const std::vector<Cue> swing{{"Hit", 8}, {"Hit", 10}, {"Sniff", 3}, {"Growl", 2}};
    // The `attack` flags are or-ed into "AtkIdle", "AtkA" and both "AtkB" rows, but attackGrowl
    // goes in just as the caller wrote it. A flag meant for all of them has to be given twice:
    // Steg puts TurnFirst in its own row and in the last argument, which makes "AtkB-"
    // SetTailAttack | TurnFirst, while Kent's default of 0 leaves SetTailAttack alone.
    d.rows = QuadRows({
        {{"Step1", "Step2", "ToIdle2C", "ToEatA"}, W::Any(), 0, A::None, {{"Step", 9}}},
        {{"ToEatC"}, W::Below(0.9), 0, A::None, {{"Step", 9}}},
        {{"Run"}, W::Any(), Lean, A::None, {{"Step", 3}, {"Step", 9}}},
        {{"RunGrowl"}, W::Any(), Lean, A::None, {{"Growl", 2}, {"Step", 3}, {"Step", 9}}},
        {{"Step1-", "Step2-", "ToIdle1C", "ToSit1"}, W::Any(), 0, A::None, {{"Step", 9}}},
        {{"Strafe1-", "Strafe2+", "Strafe1+", "Strafe2-"}, W::Any(), 0, A::None, {{"Step", 5}, {"Step", 12}}},
        {{"AtkIdle"}, W::Any(), SetTailAttack | attack, A::None, {}},
        {{"AtkA"}, W::Any(), SetTailAttack | SetAttack | attack, A::None, {{"Growl", 2}, {"Sniff", 3}}},
        std::move(attackGrowl),
        {{"AtkB-"}, W::Any(), SetTailAttack | attack, A::TailSwingLeft, swing},
        {{"AtkB+"}, W::Any(), SetTailAttack | attack, A::TailSwingRight, swing},
        {{"EatA"}, W::Any(), 0, A::None, {{"Chew", 10}}},
        {{"EatB"}, W::Any(), 0, A::None, {{"Chew", 1}, {"Chew", 4}, {"Chew", 8}, {"Chew", 12}}},
        {{"EatC"}, W::Any(), SetReset, A::None, {}},
        {{"ToSit", "SitIdle"}, W::Any(), SetConstrained, A::None, {}},
        {{"Sleep"}, W::Any(), SetReset | SetConstrained, A::None, {{"Repose", 2}}},
        {{"SitGrowl"}, W::Any(), SetConstrained, A::None, {{"Growl", 2}, {"Step", 8}}},
        {{"Idle1B", "Idle1C", "Idle2B"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"Idle2C"}, W::Any(), SetReset, A::None, {{"Sniff", 1}}},
        {{"Die1-", "Die2-"}, W::Any(), ClearDead, A::None, {{"Growl", 3}}},
    });
    return d;
}

Description Kent() {
    Description d = TailSwinger("Kent", -0.3f, {{"AtkGrowl"}, W::Any(), SetTailAttack, A::None, {{"Growl", 2}}});
    d.pain = {"Kent1", "Kent2", "Kent3"};
    d.cues.push_back({"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Kent1", "Kent2", "Kent3"}, 1, 1, false});
    d.bends = Bends({K::Euler, Range("Tail", 0, 5), kSpineY, kSpineYX, -kSpineX, {}, {}}, false);
    return d;
}

Description Anky() {
    // Anky's growl also strikes: beside the tail flag its row sets SetAttack and sounds Hit at 7,
    // where Kent's row only growls.
    Description d = TailSwinger("Anky", -0.4f,
                                {{"AtkGrowl"}, W::Any(), SetTailAttack | SetAttack, A::None, {{"Growl", 2}, {"Hit", 7}}});
    // Replaces the base list rather than adding to it: the three eating states go, so the stick
    // stays live in them, and "Idle1B" and "Idle2C" come in.
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "Idle1B", "Idle2C"};
    d.pain = {"Anky1", "Anky2", "Anky3", "Anky4"};
    d.stepClips.groundVolumeMin = 0.75f;
    d.stepClips.groundVolumeMax = 1.0f;
    d.cues.push_back(
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Anky1", "Anky2", "Anky3", "Anky4"}, 1, 1, false});
    d.bends = Bends({K::Euler, Range("Tail", 0, 5), kSpineY, kSpineYX, -kSpineX, {}, {}}, true);
    return d;
}

// StegMove: every attack state turns the body without a push (the swing after
// that turn); only the sleep locks the stick; the template sets its sources.
Description Steg() {
    Description d = TailSwinger("Steg", -0.5f, {{"AtkGrowl"}, W::Any(), SetTailAttack | TurnFirst, A::None, {{"Growl", 2}}},
                                TurnFirst);
    d.lockStates = {"ToSleep", "Sleep"};
    d.gathering = AudioGathering::None;
    d.pain = {"Steg1", "Steg2", "Steg3"};
    d.cues.push_back({"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Steg1", "Steg2", "Steg3"}, 1, 1, false});
    // Kent and Anky also put kSpineY and kSpineYX into the tail; here both places are zero and
    // only kSpineX bends it.
    d.bends = Bends({K::Euler, Range("Tail", 0, 5), kZero, kZero, -kSpineX, {}, {}}, false);
    return d;
}

Description Tric() {
    Description d = Quadruped("Tric", 55.0f, -0.5f);
    d.idles = {1, 2, 3, 4, 5, 6, 7, 0};
    d.pain = {"Tric1", "Tric2", "Tric3", "Tric4"};
    d.cues = {
        {"Chew", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Chew"}, 0.5f, 0.5f, false},
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Tric1", "Tric2", "Tric3", "Tric4"}, 1, 1, false},
        {"Repose", 0, 1.5f, 1.75f, CueSound::Clip::Fixed, {"Idleherb"}, 0.25f, 0.25f, false},
        {"Sniff", 0, 1.2f, 1.5f, CueSound::Clip::Fixed, {"Sniff2"}, 0.25f, 0.25f, false},
        {"Die", 1, 1.5f, 1.75f, CueSound::Clip::ByMedium, kWaterOrGround, 1, 1, true},
        {"Slip", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, {"Largesplash", "Slip"}, 0.5f, 0.5f, false},
    };
    // For the attacks made on the move. The standing "IdleAtk1" and "IdleAtk2" set SetAttack
    // without Lean.
    const unsigned attack = Lean | SetAttack;
    // "RunAtk2" has a row only below 0.5, so its attack flag, lean and cues belong to the first
    // half of the state; at 0.6 no row written here names it.
    d.rows = QuadRows({
        {{"Step1", "Step2", "ToEatA", "ToEatC", "ToIdle2C"}, W::Any(), 0, A::None, {{"Step", 9}}},
        {{"Run"}, W::Any(), Lean, A::None, {{"Step", 3}, {"Step", 6}}},
        {{"RunGrowl"}, W::Any(), Lean, A::None, {{"Growl", 2}, {"Step", 3}, {"Step", 6}}},
        {{"StepAtk1", "StepAtk2", "RunAtk1"}, W::Any(), attack, A::None, {{"Growl", 2}, {"Step", 3}, {"Step", 6}}},
        {{"RunAtk2"}, W::Below(0.5), attack, A::None, {{"Growl", 2}, {"Slip", 6}}},
        {{"Step1-", "Step2-", "ToSit1", "ToIdle1C", "ToIdle1D"}, W::Any(), 0, A::None, {{"Step", 9}}},
        {{"Strafe1-", "Strafe2+", "Strafe1+", "Strafe2-"}, W::Any(), 0, A::None, {{"Step", 5}, {"Step", 12}}},
        {{"EatA"}, W::Any(), 0, A::None, {{"Chew", 10}}},
        {{"EatB"}, W::Any(), 0, A::None, {{"Chew", 1}, {"Chew", 4}, {"Chew", 8}, {"Chew", 12}}},
        {{"EatC"}, W::Any(), SetReset, A::None, {}},
        {{"ToSit", "SitIdle"}, W::Any(), SetConstrained, A::None, {}},
        {{"Sleep"}, W::Any(), SetReset | SetConstrained, A::None, {{"Repose", 2}}},
        {{"SitGrowl"}, W::Any(), SetConstrained, A::None, {{"Growl", 2}}},
        {{"Idle1B"}, W::Any(), 0, A::None, {{"Growl", 2}, {"Slip", 3}}},
        {{"Idle1C"}, W::Any(), 0, A::None, {{"Growl", 2}, {"Step", 5}, {"Step", 6}, {"Sniff", 9}}},
        {{"Idle1D"}, W::Any(), 0, A::None, {{"Sniff", 1}, {"Growl", 4}, {"Step", 9}, {"Step", 11}}},
        {{"Idle2B"}, W::Any(), 0, A::None, {{"Growl", 2}, {"Slip", 3}}},
        {{"Idle2C"}, W::Any(), SetReset, A::None, {{"Sniff", 1}}},
        {{"IdleAtk1", "IdleAtk2"}, W::Any(), SetAttack, A::None, {{"Growl", 2}, {"Step", 5}, {"Step", 6}}},
        {{"Die1-", "Die2-"}, W::Any(), ClearDead, A::None, {{"Growl", 3}}},
    });
    // The bone list of this rig has nine tail bones, Tail0 to Tail8, against six for the other
    // three.
    d.bends = Bends({K::Euler, Range("Tail", 0, 8), kZero, kZero, -kSpineX, {}, {}}, false);
    return d;
}

} // namespace

// A clip named in one of the functions above has to be in the clip list beside it: Kent and Steg
// have three voices, Anky and Tric four.
PLAYER_FRAME_DEFINE(KentMove, KENT_MOVE_BONES, KENT_MOVE_CLIPS, false, Kent)
PLAYER_FRAME_DEFINE(AnkyMove, ANKY_MOVE_BONES, ANKY_MOVE_CLIPS, false, Anky)
PLAYER_FRAME_DEFINE(TricMove, TRIC_MOVE_BONES, TRIC_MOVE_CLIPS, false, Tric)
PLAYER_FRAME_DEFINE(StegMove, STEG_MOVE_BONES, STEG_MOVE_CLIPS, false, Steg)
