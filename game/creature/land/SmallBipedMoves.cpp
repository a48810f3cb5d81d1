/*
 * Builds the tables for seven small jumping bipeds and holds the spit check of DiloMove. Small
 * sets what they share; Troo, Comp and Galli add their own cues and state rows. The other four
 * start from a finished table and edit it: TrooShaped renames Troo's voice for Rap, Ovi and Dilo,
 * and Dryo alters two fields of Galli. These edits find rows and cues by name, so renaming or
 * reordering entries in Troo also affects the three classes made from it.
 */
#include "game/creature/land/SmallBipedMoves.h"

#include "engine/core/Random.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/AnimatorParameters.h"

#include <algorithm>
#include <stdexcept>

namespace {

using namespace player_species;
using Ik = Creature::IkType;
using W = StateWindow;
using A = RowAction;

// Shared by the three classes.
const std::vector<std::string> kLegs = {"Right_Hips", "Right_Leg", "Right_Foot0",
                                        "Left_Hips",  "Left_Leg",  "Left_Foot0"};
constexpr BodyLean kLean{15.0f, 0.1f, 30.0f};
constexpr Creature::PosePlan kPose{Ik::SmBiped, 60.0f, 0.0f, true, 0.5f};
const StepClips kSteps{"Waterflush", "Smallsplash", "Smallstep"};

// Spine, arms, neck and head, tail, hips; the jaw follows (+lastHit).
std::vector<BoneWrite> Bends(int lastTail) {
    // Spine, neck and head share one mix, so they curve together. With headY at 2, each of those
    // bones gets -2 about the first axis, while Arm1 gets 8 * 2 = 16 about the first and Arm2 16
    // about the second.
    const PoseMix bendX = -kHeadY, bendY = -kHeadYX, bendZ = kHeadX;
    return {
        {BoneWrite::Kind::Euler, Range("Spine", 0, 5), bendX, bendY, bendZ, {}, {}},
        {BoneWrite::Kind::Euler, {"Arm1"}, 8.0f * kHeadY, kZero, kZero, {}, {}},
        {BoneWrite::Kind::Euler, {"Arm2"}, kZero, 8.0f * kHeadY, kZero, {}, {}},
        {BoneWrite::Kind::Euler, Join({Range("Neck", 0, 3), {"Head"}}), bendX, bendY, bendZ, {}, {}},
        {BoneWrite::Kind::Euler, Range("Tail", 0, lastTail), kZero, kZero, -kSpineX, {}, {}},
        {BoneWrite::Kind::Euler, {"Right_Hips"}, -kRoll, kZero, kZero, {}, {}},
        {BoneWrite::Kind::Euler, {"Left_Hips"}, kZero, kRoll, kZero, {}, {}},
    };
}

// The tail index is inclusive: 11 gives Tail0..Tail11, twelve bones, and it has to match the
// class's bone list. Idles, lock states, jump, pain, cues and rows are left to the caller.
Description Small(std::string prefix, int lastTail) {
    Description d;
    d.prefix = std::move(prefix);
    d.kind = Kind::Jumper;
    d.pose = kPose;
    d.limbs = {Ik::SmBiped, kLegs, 0.0f};
    d.lean = kLean;
    d.bends = Bends(lastTail);
    d.jaw = {0, 1.0f};
    d.stepClips = kSteps;
    return d;
}

CueSound Die() {
    return {"Die", 1, 0.8f, 1.0f, CueSound::Clip::ByMedium, {"Smallsplash", "Smallstep"}, 1, 1, true};
}

Description Troo() {
    Description d = Small("Troo", 11);
    d.idles = {1, 2, 3, 4, 5, 6, 7, 0};
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "EatA", "EatB", "EatC"};
    d.slowFactor = 0.5f;
    d.strafeSlowdown = 0.5f;
    d.jump = {3.0f, 160.0f, 32.0f};
    d.pain = {"Troo1", "Troo2", "Troo3", "Troo5"};
    d.cues = {
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Troo5", "Troo6"}, 1, 1, false},
        {"AtkA", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Troo2", "Troo3"}, 1, 1, false},
        {"AtkB", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Troo1", "Troo6", "Troo4"}, 1, 1, false},
        {"Call", 0, 0.9f, 1.1f, CueSound::Clip::Fixed, {"Troo4"}, 1, 1, false},
        {"Repose", 0, 3.0f, 3.5f, CueSound::Clip::Fixed, {"Idlecarn"}, 0.01f, 0.01f, false},
        {"Food", 0, 3.0f, 3.5f, CueSound::Clip::Fixed, {"Swallow"}, 0.025f, 0.025f, false},
        {"Bite", 1, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Bite"}, 0.5f, 0.5f, false},
        Die(),
    };
    const unsigned run = Lean, runAttack = Lean | SetAttack;
    const std::vector<Cue> runCues{{"Step", 4}, {"Step", 12}};
    const std::vector<Cue> runAttackCues{{"AtkA", 2}, {"Step", 4}, {"Bite", 9}, {"Step", 12}};
    // IdleAtk3 has two rows. The one for 0.5 to 0.9 comes first, and the later one, open to any
    // time, serves the rest, for example 0.3. TrooShaped, Ovi and Dilo pick between them by
    // position, so swapping them would send those edits to the wrong row.
    d.rows = {
        {{"IdleA"}, W::Any(), 0, A::None, {}},
        {{"Die"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"AtkB", 2}, {"Die", 12}}},
        {{"IdleJumpStart", "RunJumpStart"}, W::Any(), 0, A::JumpStart, {{"Step", 1}, {"Step", 2}}},
        {{"JumpIdle"}, W::Any(), 0, A::JumpIdle, {}},
        {{"JumpAtk"}, W::Any(), 0, A::JumpAttack, {{"AtkB", 1}, {"Bite", 9}}},
        {{"IdleJumpEnd"}, W::Any(), 0, A::JumpEnd, {{"Step", 3}, {"Step", 4}}},
        {{"RunJumpEnd"}, W::Any(), 0, A::RunJumpEnd, {{"Step", 3}, {"Step", 4}}},
        {{"Walk"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 14}}},
        {{"WalkGrowl"}, W::Any(), 0, A::None, {{"Growl", 2}, {"Step", 6}, {"Step", 14}}},
        {{"Run"}, W::Any(), run, A::None, runCues},
        {{"RunGrowl"}, W::Any(), run, A::None, {{"AtkB", 2}, {"Step", 4}, {"Step", 12}}},
        {{"RunAtk1"}, W::Any(), runAttack, A::None, {{"AtkB", 2}, {"Step", 4}, {"Step", 12}}},
        {{"RunAtk2"}, W::Below(0.9), runAttack, A::None, runAttackCues},
        {{"IdleAtk3"}, W::Between(0.5, 0.9), runAttack, A::None, runAttackCues},
        {{"Walk-"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 13}}},
        {{"WalkGrowl-"}, W::Any(), 0, A::None, {{"Growl", 1}, {"Step", 6}, {"Step", 13}}},
        {{"Strafe-", "Strafe+"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 14}}},
        {{"IdleAtk3"}, W::Any(), SetAttack, A::None, {{"AtkB", 1}}},
        {{"GroundAtk"}, W::Any(), SetAttack, A::None, {{"AtkB", 2}, {"Bite", 4}}},
        {{"IdleAtk1", "IdleAtk2"}, W::Any(), SetAttack, A::None, {{"AtkB", 2}, {"Bite", 9}}},
        {{"ToSleep"}, W::Any(), SetReset | SetConstrained, A::None, {}},
        {{"Sleep"}, W::Any(), SetReset | SetConstrained, A::None, {{"Repose", 1}}},
        {{"EatA"}, W::Any(), SetReset | SetConstrained, A::None, {{"Food", 1}}},
        {{"EatB"}, W::Any(), SetReset | SetConstrained, A::None, {{"Bite", 3}}},
        {{"EatC"}, W::Any(), SetReset, A::None, {}},
        {{"IdleC"}, W::Any(), 0, A::None, {{"Growl", 1}}},
        {{"IdleD"}, W::Any(), 0, A::None, {{"Call", 1}, {"Call", 4}, {"Call", 8}}},
        {{"IdleE"}, W::Any(), SetReset, A::None, {{"Bite", 4}, {"Bite", 7}, {"Bite", 9}}},
        {{"Die-"}, W::Any(), SetReset | ClearDead, A::None, {{"AtkA", 1}}},
    };
    return d;
}

Description Comp() {
    Description d = Small("Comp", 8);
    d.idles = {1, 2, 3, 4, 5, 6, 7, 0};
    d.gravityMultiplier = 0.5f;
    d.lockStates = {"ToSleep-", "ToSleep", "Sleep", "EatA", "EatB", "EatC"};
    d.slowFactor = 0.3f;
    d.jump = {1.5f, 80.0f, 32.0f};
    d.pain = {"Comp1", "Comp2", "Comp3", "Comp4"};
    // There is no Repose or Food cue here, and the Comp clip list has no clips for them, so the
    // Sleep and EatA rows carry no cues.
    d.cues = {
        {"Bite", 1, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Bite"}, 0.5f, 0.5f, false},
        Die(),
        {"Call", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Comp4"}, 1, 1, false},
        {"Atk", 0, 1.0f, 1.75f, CueSound::Clip::Random, {"Comp2", "Comp3", "Comp5"}, 1, 1, false},
        {"Growl", 0, 1.0f, 1.75f, CueSound::Clip::Random, {"Comp1", "Comp2", "Comp3", "Comp4", "Comp5"}, 1, 1,
         false},
    };
    const unsigned runAttack = Lean | SetAttack;
    const std::vector<Cue> walkCues{{"Step", 8}, {"Step", 9}};
    const std::vector<Cue> runAttackCues{{"Atk", 2}, {"Step", 4}, {"Bite", 9}, {"Step", 12}};
    // The windowed IdleAtk3 row precedes the open one, as in Troo. Unlike Troo, Walk leans here as
    // well as the running states.
    d.rows = {
        {{"IdleA"}, W::Any(), 0, A::None, {}},
        {{"Die"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Die", 12}}},
        {{"IdleJumpStart", "RunJumpStart"}, W::Any(), 0, A::JumpStart, {{"Step", 1}, {"Step", 2}}},
        {{"JumpIdle"}, W::Any(), 0, A::JumpIdle, {}},
        {{"JumpAtk"}, W::Any(), 0, A::JumpAttack, {{"Bite", 9}}},
        {{"IdleJumpEnd"}, W::Any(), 0, A::JumpEnd, {{"Step", 3}, {"Step", 4}}},
        {{"RunJumpEnd"}, W::Any(), 0, A::RunJumpEnd, {{"Step", 3}, {"Step", 4}}},
        {{"Walk"}, W::Any(), Lean, A::None, walkCues},
        {{"Run"}, W::Any(), Lean, A::None, {{"Step", 4}, {"Step", 12}}},
        {{"RunGrowl"}, W::Any(), Lean, A::None, {{"Atk", 2}, {"Step", 4}, {"Step", 12}}},
        {{"RunAtk1"}, W::Any(), runAttack, A::None, {{"Atk", 2}, {"Step", 4}, {"Step", 12}}},
        {{"RunAtk2"}, W::Below(0.9), runAttack, A::None, runAttackCues},
        {{"IdleAtk3"}, W::Between(0.5, 0.9), runAttack, A::None, runAttackCues},
        {{"Walk-"}, W::Any(), 0, A::None, walkCues},
        {{"Strafe-"}, W::Any(), 0, A::None, walkCues},
        {{"Strafe+"}, W::Any(), 0, A::None, walkCues},
        {{"IdleAtk3"}, W::Any(), SetAttack, A::None, {{"Atk", 1}}},
        {{"GroundAtk"}, W::Any(), SetAttack, A::None, {{"Atk", 2}, {"Bite", 4}}},
        {{"IdleAtk1", "IdleAtk2"}, W::Any(), SetAttack, A::None, {{"Atk", 2}, {"Bite", 9}}},
        {{"ToSleep"}, W::Any(), SetReset | SetConstrained, A::None, {}},
        {{"Sleep"}, W::Any(), SetReset | SetConstrained, A::None, {}},
        {{"EatA"}, W::Any(), SetReset | SetConstrained, A::None, {}},
        {{"EatB"}, W::Any(), SetReset | SetConstrained, A::None, {{"Bite", 3}}},
        {{"EatC"}, W::Any(), SetReset, A::None, {}},
        {{"IdleB"}, W::Any(), SetReset, A::None, {{"Atk", 1}}},
        {{"IdleC"}, W::Any(), SetReset | SetConstrained, A::None, {{"Step", 2}}},
        {{"IdleD"}, W::Any(), 0, A::None, {{"Growl", 1}}},
        {{"IdleE"}, W::Any(), 0, A::None, {{"Call", 1}, {"Call", 4}, {"Call", 8}}},
        {{"Die-"}, W::Any(), SetReset | ClearDead, A::None, {{"Atk", 1}}},
    };
    return d;
}

Description Galli() {
    Description d = Small("Galli", 11);
    d.idles = {1, 2, 3, 0, 4, 5, 6, 0};
    d.attackOffAtDeath = false;
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "EatA", "EatB", "EatC"};
    d.slowFactor = 0.3f;
    d.jump = {3.0f, 160.0f, 32.0f};
    d.pain = {"Galli1", "Galli2", "Galli3", "Galli4"};
    d.gathering = AudioGathering::WhenEmpty;
    d.cues = {
        {"Bite", 1, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Bite"}, 0.75f, 0.75f, false},
        {"Repose", 0, 3.0f, 3.5f, CueSound::Clip::Fixed, {"Idlecarn"}, 0.25f, 0.25f, false},
        Die(),
        {"Food", 0, 3.0f, 3.5f, CueSound::Clip::Fixed, {"Chew"}, 0.5f, 0.5f, false},
        {"GrowlA", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Galli1", "Galli2"}, 1, 1, false},
        {"GrowlB", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Galli3", "Galli4"}, 1, 1, false},
    };
    // None of these rows sets SetAttack, and there is no JumpAtk row. Dryo takes the rows over
    // unchanged, so an edit here changes both classes.
    d.rows = {
        {{"IdleA"}, W::Any(), 0, A::None, {}},
        {{"Die"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Die", 12}}},
        {{"IdleJumpStart", "RunJumpStart"}, W::Any(), 0, A::JumpStart, {{"Step", 1}, {"Step", 2}}},
        {{"JumpIdle"}, W::Any(), 0, A::JumpIdle, {}},
        {{"IdleJumpEnd"}, W::Any(), 0, A::JumpEnd, {{"Step", 3}, {"Step", 4}}},
        {{"RunJumpEnd"}, W::Any(), 0, A::RunJumpEnd, {{"Step", 3}, {"Step", 4}}},
        {{"Walk"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 14}}},
        {{"WalkGrowl"}, W::Any(), 0, A::None, {{"GrowlB", 2}, {"Step", 6}, {"Step", 14}}},
        {{"Run"}, W::Any(), Lean, A::None, {{"Step", 4}, {"Step", 12}}},
        {{"RunGrowl"}, W::Any(), Lean, A::None, {{"GrowlB", 2}, {"Step", 4}, {"Step", 12}}},
        {{"Walk-"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 13}}},
        {{"Strafe-", "Strafe+"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 14}}},
        {{"Sleep"}, W::Any(), SetReset | SetConstrained, A::None, {{"Repose", 1}}},
        {{"SitGrowl"}, W::Any(), SetConstrained, A::None, {{"GrowlB", 3}}},
        {{"SitIdle", "ToSit"}, W::Any(), SetConstrained, A::None, {}},
        {{"EatA"}, W::Any(), SetReset, A::None, {{"Food", 5}, {"Food", 7}}},
        {{"EatB"}, W::Any(), SetReset, A::None, {{"Step", 3}, {"Step", 6}, {"Step", 11}}},
        {{"EatC"}, W::Any(), SetReset, A::None, {}},
        {{"IdleC"}, W::Any(), 0, A::None, {{"GrowlB", 4}, {"Bite", 3}, {"Bite", 8}}},
        {{"IdleD"}, W::Any(), 0, A::None, {{"GrowlA", 1}, {"GrowlA", 4}, {"GrowlA", 8}}},
        {{"Die-"}, W::Any(), SetReset | ClearDead, A::None, {{"GrowlB", 1}}},
    };
    return d;
}

// The row of `d` for `state`, the `nth` such row.
Row& RowOf(Description& d, const char* state, int nth = 0) {
    // Compares the first state name of a row, so "IdleAtk2", second in its row, is not found. The
    // count drops on a match alone: for "IdleAtk3" and 1, the first such row lowers it to 0 and
    // the second is returned. The reference points into d.rows, so inserting or erasing rows can
    // invalidate it.
    for (Row& r : d.rows)
        if (r.states.front() == state && nth-- == 0) return r;
    // A misspelt or removed state throws here, where a silent miss would leave the edit without
    // effect.
    throw std::logic_error(std::string("no row ") + state);
}
CueSound& CueOf(Description& d, const char* name) {
    for (CueSound& c : d.cues)
        if (c.name == name) return c;
    throw std::logic_error(std::string("no cue ") + name);
}

// The Troo set under another prefix and voice: the same rows, cues by the
// same clip numbers, the slow factor 0.3 without the sideways slowdown, the
// stand bite's outer window on "AtkA" 1 and the eating states pinned.
Description TrooShaped(const std::string& voice, std::vector<std::string> pain) {
    Description d = Troo();
    d.prefix = voice;
    // Voice clips are recognised by their first four letters: for Rap, "Troo5" becomes "Rap" +
    // "5". Names such as "Bite" or "Idlecarn" stay as they are. The rows need no renaming, because
    // they refer to cues and not to clips.
    for (CueSound& c : d.cues)
        for (std::string& clip : c.clips)
            if (clip.starts_with("Troo")) clip = voice + clip.substr(4);
    d.pain = std::move(pain);
    d.slowFactor = 0.3f;
    d.strafeSlowdown = 0;
    d.gathering = AudioGathering::WhenEmpty;
    // Index 1 is the second IdleAtk3 row, the one open to any time; the row for 0.5 to 0.9 keeps
    // its cues. Rap keeps this edit and the next, Ovi reverts both, and Dilo reverts the one to
    // EatC.
    RowOf(d, "IdleAtk3", 1).cues = {{"AtkA", 1}};
    RowOf(d, "EatC").flags = SetReset | SetConstrained;
    return d;
}

Description Rap() {
    return TrooShaped("Rap", {"Rap1", "Rap2", "Rap3", "Rap6"});
}

Description Ovi() {
    Description d = TrooShaped("Ovi", {"Ovi1", "Ovi2", "Ovi3", "Ovi5"});
    CueOf(d, "AtkB").clips = {"Ovi1", "Ovi6"};
    CueOf(d, "Repose").volumeMin = CueOf(d, "Repose").volumeMax = 0.25f;
    RowOf(d, "IdleAtk3", 1).cues = {{"AtkB", 1}};
    RowOf(d, "EatC").flags = SetReset;
    // RowOf has just found this row or thrown, so the iterator is not end() and eatC + 1 is valid.
    // The insert can move the rows in memory, so neither eatC nor an earlier row reference may be
    // used after it. Troo has no IdleB row, so this one competes with no other.
    auto eatC = std::find_if(d.rows.begin(), d.rows.end(), [](const Row& r) { return r.states.front() == "EatC"; });
    d.rows.insert(eatC + 1, Row{{"IdleB"}, W::Any(), 0, A::None, {{"AtkB", 1}, {"Bite", 7}, {"Bite", 9}, {"Bite", 11}}});
    return d;
}

Description Dilo() {
    Description d = TrooShaped("Dilo", {"Dilo3", "Dilo4", "Dilo5", "Dilo6"});
    // With the next two lines, each of the six voice clips belongs to one cue: 1 and 2 to Growl, 4
    // and 5 to AtkA, 3 and 6 to AtkB.
    CueOf(d, "Growl").clips = {"Dilo1", "Dilo2"};
    CueOf(d, "AtkA").clips = {"Dilo4", "Dilo5"};
    CueOf(d, "AtkB").clips = {"Dilo3", "Dilo6"};
    CueOf(d, "Repose").volumeMin = CueOf(d, "Repose").volumeMax = 0.25f;
    // IdleD is the one state whose row names Call, and that row is dropped further down. The two
    // erasures belong together: a row left behind would name a cue that no longer exists.
    std::erase_if(d.cues, [](const CueSound& c) { return c.name == "Call"; });
    // The spit rows: their last cue only when no spit starts.
    const std::vector<Cue> run{{"Step", 4}, {"Step", 12}};
    RowOf(d, "WalkGrowl").cues = {{"AtkA", 2}, {"Step", 6}, {"Step", 14}};
    // The voice cue moves to the end because the flag makes the last entry the conditional one. In
    // Troo's order that would be the step at 12, and a spit would drop a footfall instead of the
    // voice.
    Row& runAtk1 = RowOf(d, "RunAtk1");
    runAtk1.flags |= SpitOrLastCue;
    runAtk1.cues = {{"Step", 4}, {"Step", 12}, {"AtkB", 2}};
    // Without an index RowOf gives the first IdleAtk3 row, for 0.5 to 0.9. The spit window ends at
    // 0.6, so that row leaves a spit the span from 0.5 to 0.6, while RunAtk2 leaves it the full
    // 0.4 to 0.6.
    for (Row* r : {&RowOf(d, "RunAtk2"), &RowOf(d, "IdleAtk3")}) {
        r->flags |= SpitOrLastCue;
        r->cues = {{"Step", 4}, {"Step", 12}, {"Growl", 2}};
    }
    // This row also serves IdleAtk2, its second state name. The bite stays unconditional, and
    // AtkA, placed last, gives way to a spit.
    Row& idleAtk = RowOf(d, "IdleAtk1");
    idleAtk.flags |= SpitOrLastCue;
    idleAtk.cues = {{"Bite", 9}, {"AtkA", 2}};
    RowOf(d, "EatC").flags = SetReset;
    Row& idleC = RowOf(d, "IdleC");
    idleC.states = {"IdleC", "IdleD"};
    // The test looks at the first name, so the merged row, which begins with IdleC, survives and
    // the old IdleD row goes.
    std::erase_if(d.rows, [](const Row& r) { return r.states.front() == "IdleD"; });
    return d;
}

Description Dryo() {
    // The prefix stays "Galli", which is why DryoMove is defined with Galli's bone and clip lists.
    Description d = Galli();
    d.strafeSlowdown = 0.6f;
    d.gathering = AudioGathering::Always;
    return d;
}

// The spit window is compared in single precision.
constexpr float kSpitFrom = 0.4f, kSpitUntil = 0.6f;
constexpr float kSpitPitchMin = 1.0f, kSpitPitchMax = 1.25f;

} // namespace

PLAYER_FRAME_DEFINE(RapMove, TROO_MOVE_BONES, RAP_MOVE_CLIPS, true, Rap)
PLAYER_FRAME_DEFINE(OviMove, TROO_MOVE_BONES, OVI_MOVE_CLIPS, true, Ovi)
PLAYER_FRAME_DEFINE(DryoMove, GALLI_MOVE_BONES, GALLI_MOVE_CLIPS, true, Dryo)

// Dilo reflects its spit effect between dir and the player block.
PLAYER_FRAME_DEFINITION(DiloMove, TROO_MOVE_BONES, DILO_MOVE_CLIPS, Dilo)

DiloMove::DiloMove()
    : PlayerFrame(Definition(), {TROO_MOVE_BONES(PLAYER_FRAME_ADDRESS)}, {DILO_MOVE_CLIPS(PLAYER_FRAME_ADDRESS)}) {}

// The same two lists feed the class members and the constructor, so a bone or clip added to a list
// macro reaches all of them.
PLAYER_FRAME_REFLECT(DiloMove, TROO_MOVE_BONES, DILO_MOVE_CLIPS, t.Field("dir", &PlayerFrame::dir);
                     t.Field("AttackParticle", &DiloMove::AttackParticle); ReflectPlayerBlock(t, false);)

bool DiloMove::SpitCheck(float nt) {
    engine::ParticleSystem& effect = engine::Require(AttackParticle.Get(), "AttackParticle");
    // A request made while the effect still plays, or outside the window, stays set and can
    // succeed on a later call. The bounds are excluded: 0.5 passes, 0.4f and 0.6f do not. Because
    // the range test is negated as a whole, a NaN time is turned away too.
    if (effect.IsPlaying() || !anm->GetBool(AnimatorParameters::Spit) || !(nt > kSpitFrom && nt < kSpitUntil))
        return false;
    // Clearing the request here makes one request give one spit; left set, it could start another
    // once the effect had ended.
    anm->SetBool(AnimatorParameters::Spit, false);
    effect.Play();
    engine::AudioSource& voice = Channel(0);
    voice.SetPitch(engine::Random::Range(kSpitPitchMin, kSpitPitchMax));
    if (!Spit) throw engine::MissingReferenceError("clip Spit not set on " + Object().Name());
    voice.PlayOneShot(Spit, 1.0f);
    // True reports that a spit has started, which is what makes a row flagged SpitOrLastCue leave
    // out its last cue.
    return true;
}

// The tables have to fit the lists named here: Comp passes 8 as its last tail index because
// COMP_MOVE_BONES ends at Tail8, while Troo and Galli go to Tail11.
PLAYER_FRAME_DEFINE(TrooMove, TROO_MOVE_BONES, TROO_MOVE_CLIPS, true, Troo)
PLAYER_FRAME_DEFINE(CompMove, COMP_MOVE_BONES, COMP_MOVE_CLIPS, true, Comp)
PLAYER_FRAME_DEFINE(GalliMove, GALLI_MOVE_BONES, GALLI_MOVE_CLIPS, true, Galli)
