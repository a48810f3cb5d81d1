/*
 * Fills the Description objects that the PLAYER_FRAME_DEFINE lines at the end take by function
 * name. PredatorBiped builds a whole definition from one voice name; the Carn, Bary and Spino
 * functions take that result by value and change a few fields. Pachy starts from it too, but
 * replaces its idles, cues, rows and bends. Rows and cue lists are tied together by cue name only,
 * apart from "Step", which has no entry among the cues.
 */
#include "game/creature/land/PredatorBipedMoves.h"

#include "engine/scene/TypeRegistration.h"

#include <stdexcept>

namespace player_species {

namespace {
using Ik = Creature::IkType;
using W = StateWindow;
using A = RowAction;
const engine::Vector3 kForward(0, 0, 1), kRight(1, 0, 0);
} // namespace

// State names stand here without the voice prefix, so one table serves several species. A state
// can be split by window: "Step1+" at 0.3 fits the Below(0.5) row, with steps at 8 and 12, and at
// 0.7 the Above(0.5) row, with one step at 9. Windows can also overlap: at 0.55 "StepAtk1" fits
// both Above(0.5) and Below(0.6), so look at each row that names a state before changing one.
std::vector<Row> PredatorBipedLandRows() {
    const unsigned pinned = SetReset | SetConstrained;
    return {
        {{"Die1"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Atk", 2}, {"Die", 12}}},
        {{"Die2"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Atk", 2}, {"Die", 10}}},
        {{"Idle1A", "Idle2A"}, W::Any(), 0, A::None, {}},
        // Above the half the steps and the step attacks only sound their step.
        {{"Step1+", "Step2+", "ToIdle1C", "ToIdle2B", "ToIdle2D", "ToEatA", "ToEatC", "StepAtk1", "StepAtk2"},
         W::Above(0.5), 0, A::None, {{"Step", 9}}},
        {{"WalkGrowl"}, W::Any(), 0, A::None, {{"Growl", 1}, {"Step", 6}, {"Step", 13}}},
        {{"Walk"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 13}}},
        {{"Step1+", "Step2+", "ToIdle2B", "ToIdle1C", "ToIdle2D", "ToEatA", "ToEatC"}, W::Below(0.5), 0, A::None,
         {{"Step", 8}, {"Step", 12}}},
        {{"RunGrowl"}, W::Any(), Lean, A::None, {{"Growl", 1}, {"Step", 6}, {"Step", 13}}},
        {{"Run"}, W::Any(), Lean, A::None, {{"Step", 6}, {"Step", 13}}},
        {{"WalkAtk1", "WalkAtk2"}, W::Any(), SetAttack | Lean, A::None,
         {{"Atk", 2}, {"Step", 6}, {"Bite", 9}, {"Step", 13}}},
        {{"StepAtk1", "StepAtk2"}, W::Below(0.6), SetAttack | Lean, A::None, {{"Atk", 2}, {"Bite", 5}}},
        {{"Step1-", "Step2-", "ToSleep2"}, W::Between(0.4, 0.8), 0, A::None, {{"Step", 12}}},
        {{"Strafe1-", "Strafe2+", "Strafe1+", "Strafe2-"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 13}}},
        {{"IdleAtk1", "IdleAtk2"}, W::Any(), SetAttack, A::None, {{"Atk", 1}, {"Step", 3}, {"Bite", 6}}},
        {{"EatA"}, W::Any(), pinned, A::None, {{"Food", 4}, {"Bite", 5}}},
        {{"EatB", "EatC"}, W::Any(), pinned, A::None, {}},
        {{"Sleep"}, W::Any(), pinned, A::None, {{"Repose", 2}}},
        {{"ToSleep1", "ToSleep2"}, W::Any(), pinned, A::None, {}},
        {{"ToIdle2A"}, W::Any(), 0, A::None, {{"Sniff", 1}}},
        {{"Idle1B"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"Idle1C"}, W::Any(), 0, A::None, {{"Sniff", 4}, {"Sniff", 7}, {"Sniff", 10}}},
        {{"Idle2B"}, W::Any(), SetReset, A::None, {{"Bite", 4}, {"Bite", 6}, {"Bite", 8}}},
        {{"Idle2C"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"Idle2D"}, W::Any(), SetReset, A::None, {{"Atk", 2}}},
        {{"Die1-", "Die2-"}, W::Any(), SetConstrained | ClearDead, A::None, {{"Growl", 3}}},
    };
}

// The one string is both the state prefix and the stem of the voice clips: "Carn" gives "Carn1" to
// "Carn4". The first two go to the Growl cue, the last two to Atk, and all four to the pain
// sounds.
Description PredatorBiped(const std::string& voice) {
    Description d;
    d.prefix = voice;
    d.idles = {1, 2, 3, 4, 5, 6, 7, 0};
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "EatA", "EatB", "EatC"};
    d.slowFactor = 0.5f;
    d.pose = {Ik::LgBiped, 65.0f, 0.0f, true, 0.5f};
    d.limbs = {Ik::LgBiped, {"Right_Hips", "Right_Leg", "Right_Foot0", "Left_Hips", "Left_Leg", "Left_Foot0"}, 0.0f};
    d.lean = {5.0f, 0.05f, 20.0f};
    d.pain = Range(voice.c_str(), 1, 4);
    d.gathering = AudioGathering::WhenEmpty;
    d.jaw = {0, 1.0f};
    d.stepClips = {"Waterflush", "Largesplash", "Bigstep"};
    const std::string v1 = voice + "1", v2 = voice + "2", v3 = voice + "3", v4 = voice + "4";
    // The two floats after the number are the pitch range, and the two after the clips are the
    // volume range; the last braces can hold volumes per clip, which Bary fills for Atk. ByMedium
    // cues list the splash before the ground clip.
    d.cues = {
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {v1, v2}, 1, 1, false, {}},
        {"Atk", 0, 0.75f, 1.75f, CueSound::Clip::Random, {v3, v4}, 0.5f, 0.5f, false, {}},
        {"Bite", 1, 0.5f, 0.75f, CueSound::Clip::Fixed, {"Bite"}, 2, 2, false, {}},
        {"Sniff", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Sniff1"}, 0.5f, 0.5f, false, {}},
        {"Food", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Swallow"}, 0.5f, 0.5f, false, {}},
        {"Repose", 0, 0.75f, 1.25f, CueSound::Clip::Fixed, {"Idlecarn"}, 0.25f, 0.25f, false, {}},
        {"Die", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, {"Largesplash", "Largestep"}, 1, 1, true, {}},
    };
    // Spine1 is left as animated.
    d.bends = {
        {BoneWrite::Kind::AngleAxis, {"Spine0", "Spine2", "Neck0", "Neck1", "Neck2", "Head"}, kHeadX, -kHeadY,
         kZero, kForward, kRight},
        {BoneWrite::Kind::AngleAxis, Range("Tail", 2, 6), -kSpineX, kZero, kZero, kForward, {}},
        {BoneWrite::Kind::Euler, {"Right_Hips", "Left_Hips"}, -kRoll, kZero, kZero, {}, {}},
    };
    d.rows = PredatorBipedLandRows();
    return d;
}

// Scans in list order and returns the first match. The reference points into d.cues itself, so
// writes through it change the definition, and it must not be kept across a push_back or a new
// assignment to that list.
CueSound& CueNamed(Description& d, const char* name) {
    for (CueSound& c : d.cues)
        if (c.name == name) return c;
    // A misspelt name stops the building of the definition here, so a caller can't go on with its
    // volumes silently unchanged.
    throw std::logic_error(std::string("no cue ") + name);
}

Description SpinoOnLand() {
    Description d = PredatorBiped("Spino");
    d.lockStates.insert(d.lockStates.end(), {"Idle1B", "Idle2C"});
    CueSound& food = CueNamed(d, "Food");
    food.volumeMin = food.volumeMax = 0.1f;
    return d;
}

} // namespace player_species

namespace {

using namespace player_species;

Description Carn() {
    Description d = PredatorBiped("Carn");
    d.gathering = AudioGathering::None; // the template sets source
    // "Carn2" is left out of the pain sounds only; the template's Growl cue still picks between
    // "Carn1" and "Carn2".
    d.pain = {"Carn1", "Carn3", "Carn4"};
    return d;
}

Description Bary() {
    Description d = PredatorBiped("Bary");
    d.slowFactor = 0.3f;
    // One pair of volumes for each clip, in the order of the cue's clip list, so reordering the
    // clips means reordering these.
    CueNamed(d, "Atk").clipVolumes = {{0.5f, 0.5f}, {0.6f, 0.6f}}; // Bary3, Bary4
    return d;
}

Description Pachy() {
    Description d = PredatorBiped("Pachy");
    using W = StateWindow;
    using A = RowAction;
    // The lock list names three states this graph never plays ("ToSleep2",
    // "ToSleep1", "ToIdle2A"): the stick stays live in "ToSleep" and "ToSleep-".
    d.idles = {1, 2, 3, 0, 4, 5, 6, 0};
    d.slowFactor = 0.3f;
    d.lean = {10.0f, 0.05f, 30.0f};
    d.jaw = {0, -1.0f};
    d.stepClips = {"Waterflush", "Medsplash", "Medstep"};
    // Assigning the list drops the template's cues altogether. "Bite", "Swallow" and "Idlecarn"
    // aren't in PACHY_MOVE_CLIPS, and a later CueNamed(d, "Bite") would throw.
    d.cues = {
        {"Chew", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Chew"}, 0.5f, 0.5f, false, {}},
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Pachy1", "Pachy3"}, 1, 1, false, {}},
        {"Atk", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Pachy2", "Pachy4"}, 1, 1, false, {}},
        {"Sniff", 0, 1.25f, 1.5f, CueSound::Clip::Fixed, {"Sniff2"}, 0.5f, 0.5f, false, {}},
        {"Repose", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Idleherb"}, 0.25f, 0.25f, false, {}},
        {"Die", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, {"Medsplash", "Medstep"}, 1, 1, true, {}},
    };
    // Shared by "Run" and "Walk-". "RunGrowl", "RunAtk" and "WalkGrowl-" write out the same two
    // steps beside a voice cue, so a change of the beat has to be made there too.
    const std::vector<Cue> run{{"Step", 4}, {"Step", 12}};
    d.rows = {
        {{"Die"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Atk", 1}, {"Die", 12}}},
        {{"IdleA"}, W::Any(), 0, A::None, {}},
        {{"WalkGrowl"}, W::Any(), 0, A::None, {{"Growl", 1}, {"Step", 6}, {"Step", 13}}},
        {{"Walk"}, W::Any(), 0, A::None, {{"Step", 6}, {"Step", 13}}},
        {{"RunGrowl"}, W::Any(), Lean, A::None, {{"Step", 4}, {"Step", 12}, {"Growl", 2}}},
        {{"Run"}, W::Any(), Lean, A::None, run},
        {{"RunAtk"}, W::Below(0.6), SetAttack | Lean, A::None, {{"Step", 4}, {"Step", 12}, {"Atk", 3}}},
        {{"WalkGrowl-"}, W::Any(), 0, A::None, {{"Step", 4}, {"Step", 12}, {"Growl", 1}}},
        {{"Walk-"}, W::Any(), 0, A::None, run},
        {{"Strafe-", "Strafe+"}, W::Any(), 0, A::None, {{"Step", 4}, {"Step", 10}}},
        {{"IdleAtk"}, W::Any(), SetAttack, A::None, {{"Atk", 2}, {"Step", 3}}},
        {{"EatA"}, W::Any(), 0, A::None, {{"Chew", 10}}},
        {{"EatB"}, W::Any(), 0, A::None, {{"Chew", 1}, {"Chew", 4}, {"Chew", 8}, {"Chew", 12}}},
        {{"EatC"}, W::Any(), SetReset, A::None, {}},
        {{"ToSleep"}, W::Any(), SetReset | SetConstrained, A::None, {}},
        {{"Sleep"}, W::Any(), SetReset | SetConstrained, A::None, {{"Repose", 2}}},
        {{"ToSleep-"}, W::Any(), SetConstrained, A::None, {{"Sniff", 1}}},
        {{"IdleB"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"IdleC"}, W::Any(), SetReset, A::None, {{"Sniff", 1}}},
        {{"IdleD"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"Die-"}, W::Any(), SetConstrained | ClearDead, A::None, {{"Growl", 3}}},
    };
    // The template pairs kHeadX with kForward (z) and -kHeadY with kRight (x). Here the same two
    // mixes go into the z and x places of Euler entries, so the bends follow the same inputs with
    // no axes to pass.
    const PoseMix bendX = -kHeadY, bendZ = kHeadX;
    d.bends = {
        {BoneWrite::Kind::Euler, Range("Spine", 0, 2), bendX, kZero, bendZ, {}, {}},
        {BoneWrite::Kind::Euler, Join({Range("Neck", 0, 2), {"Head"}}), bendX, -kHeadYX, bendZ, {}, {}},
        {BoneWrite::Kind::Euler, Range("Tail", 2, 6), kZero, kZero, -kSpineX, {}, {}},
        {BoneWrite::Kind::Euler, {"Right_Hips", "Left_Hips"}, -kRoll, kZero, kZero, {}, {}},
    };
    return d;
}

} // namespace

// The last argument is the name of the function, not a Description. The bone and clip lists must
// be the ones the header gave to PLAYER_FRAME_CLASS for the same class.
PLAYER_FRAME_DEFINE(PachyMove, PREDATOR_BIPED_BONES, PACHY_MOVE_CLIPS, false, Pachy)
PLAYER_FRAME_DEFINE(CarnMove, PREDATOR_BIPED_BONES, CARN_MOVE_CLIPS, false, Carn)
PLAYER_FRAME_DEFINE(BaryMove, PREDATOR_BIPED_BONES, BARY_MOVE_CLIPS, false, Bary)
PLAYER_FRAME_DEFINE(SpinoMove_NoSwim, PREDATOR_BIPED_BONES, SPINO_MOVE_CLIPS, false, SpinoOnLand)
