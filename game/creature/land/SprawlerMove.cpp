/*
 * Holds the base table shared by the sprawling quadrupeds and the full table of DimeMove built on
 * it. Sprawler and SprawlerNeck sit in the named namespace because the header declares them for
 * use by other classes. Dime, local to this file, calls Sprawler first and then adds its voices,
 * cues, state rows and bends; the macro at the end ties the result to the class.
 */
#include "game/creature/land/SprawlerMove.h"

#include "engine/scene/TypeRegistration.h"

namespace player_species {

namespace {
using Ik = Creature::IkType;
} // namespace

Description Sprawler(const std::string& prefix) {
    // Idles, lock states, pain, cues, rows and bends are left unset for the caller. The neck bend
    // is not included either: the caller has to put SprawlerNeck into its own bends.
    Description d;
    d.prefix = prefix;
    d.slowFactor = 0.3f;
    d.pose = {Ik::Convex, 48.0f, 0.0f, true, 0.5f};
    d.limbs = QuadLimbs(0.0f);
    // QuadLimbs supplies the limbs, and its ikType is then replaced so that limbs and pose both
    // ask for Convex.
    d.limbs.ikType = Ik::Convex;
    d.gathering = AudioGathering::WhenEmpty;
    d.jaw = {1, 1.0f};
    d.stepClips = {"Waterflush", "Medsplash", "Medstep"};
    return d;
}

BoneWrite SprawlerNeck() {
    // With headY at 10 and headX at 5, each of the four bones gets (0, -10, -5).
    return {BoneWrite::Kind::Euler, Join({Range("Neck", 0, 2), {"Head"}}), kZero, -kHeadY, -kHeadX, {}, {}};
}

} // namespace player_species

namespace {

using namespace player_species;
using W = StateWindow;
using A = RowAction;
using K = BoneWrite::Kind;

Description Dime() {
    Description d = Sprawler("Dime");
    d.idles = {1, 2, 3, 0, 4, 5, 6, 0};
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "EatA", "EatB", "EatC"};
    d.pain = {"Dime1", "Dime2", "Dime3", "Dime4"};
    d.cues = {
        // The first draw sounds two voices at once.
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Dime1", "Dime3", "Dime4"}, 1, 1, false, {}, "Dime4"},
        {"Atk", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Dime2"}, 1, 1, false, {}, {}},
        {"Repose", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Idlecarn"}, 0.25f, 0.25f, false, {}, {}},
        {"Sniff", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Sniff2"}, 0.5f, 0.5f, false, {}, {}},
        {"Food", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Swallow"}, 0.75f, 0.75f, false, {}, {}},
        {"Bite", 1, 0.75f, 1.0f, CueSound::Clip::Fixed, {"Bite"}, 0.5f, 0.5f, false, {}, {}},
        {"Die", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, {"Largesplash", "Largestep"}, 1, 1, true, {}, {}},
    };
    const unsigned pinned = SetReset | SetConstrained;
    const std::vector<Cue> walk{{"Step", 6}, {"Step", 13}};
    const std::vector<Cue> growlWalk{{"Growl", 2}, {"Step", 6}, {"Step", 13}};
    const std::vector<Cue> bite{{"Atk", 2}, {"Bite", 4}};
    // The step and bite windows end at 0.7 itself, compared on the stored time as it is:
    // the float nearest 0.7 lies just below 0.7 and is still inside them (as for the wild
    // species and the other classes' windows that name no precision).
    const StateWindow early = W::Below(0.7);
    // Step1, Step2, ToIdle1C, StepAtk1 and StepAtk2 have a row for the early part of the state and
    // no second row for the rest. At 0.9, for example, no row here matches them, so the table
    // gives them neither flags nor cues.
    d.rows = {
        {{"Idle1A", "Idle2A"}, W::Any(), 0, A::None, {}},
        {{"Die1", "Die2"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Atk", 1}, {"Die", 12}}},
        {{"Walk"}, W::Any(), 0, A::None, walk},
        {{"WalkGrowl"}, W::Any(), 0, A::None, growlWalk},
        {{"Step1", "Step2", "ToIdle1C"}, early, 0, A::None, {{"Step", 8}}},
        {{"StepAtk1", "StepAtk2"}, early, SetAttack, A::None, bite},
        {{"Run"}, W::Any(), 0, A::None, walk},
        {{"RunGrowl"}, W::Any(), 0, A::None, growlWalk},
        {{"WalkAtk"}, W::Any(), SetAttack, A::None, bite},
        {{"Step1-", "Step2-", "ToSleep2", "ToIdle2C", "ToEatA", "ToEatC"}, W::Any(), 0, A::None, {{"Step", 8}}},
        {{"Strafe1-", "Strafe2+", "Strafe1+", "Strafe2-"}, W::Any(), 0, A::None, walk},
        {{"EatA"}, W::Any(), pinned, A::None, {{"Food", 4}}},
        {{"EatB", "EatC"}, W::Any(), pinned, A::None, {}},
        {{"Sleep"}, W::Any(), pinned, A::None, {{"Repose", 2}}},
        {{"ToSleep1"}, W::Any(), SetReset, A::None, {}},
        {{"ToSleep-"}, W::Any(), SetConstrained, A::None, {{"Sniff", 2}}},
        {{"Idle1B", "Idle2B"}, W::Any(), 0, A::None, {{"Growl", 1}}},
        {{"Idle1C"}, W::Any(), 0, A::None, {{"Sniff", 4}, {"Sniff", 7}, {"Sniff", 10}}},
        {{"Idle2C"}, W::Any(), SetReset, A::None, {{"Sniff", 1}}},
        {{"Die1-", "Die2-"}, W::Any(), SetConstrained | ClearDead, A::None, {{"Growl", 3}}},
    };
    // Spine and tail take spineX with opposite signs: at 3, each spine bone gets -3 about the
    // third axis and each tail bone +3. The sauropod tables use the reverse signs, so these
    // entries cannot be copied across unchanged.
    d.bends = {
        SprawlerNeck(),
        {K::Euler, Range("Spine", 0, 3), kZero, kZero, -kSpineX, {}, {}},
        {K::Euler, Range("Tail", 0, 8), kZero, kZero, kSpineX, {}, {}},
    };
    return d;
}

} // namespace

PLAYER_FRAME_DEFINE(DimeMove, DIME_MOVE_BONES, DIME_MOVE_CLIPS, false, Dime)
