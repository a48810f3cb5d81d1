/*
 * Builds the two data tables that drive BrachMove and ArgeMove: which animation states lock, set
 * flags or make sounds, and how the pose bends each bone. Sauropod fills in what the two have in
 * common and takes the sit, sleep and sit growl rows from its caller. Brach and Arge call it
 * first, then set pose, limbs and bends; Arge also replaces the lock states and one cue's pitch.
 * The macros at the end tie each function to its class, bone list and clip list, so the names in a
 * table have to agree with those lists.
 */
#include "game/creature/land/SauropodMove.h"

#include "engine/scene/TypeRegistration.h"

namespace {

using namespace player_species;
using Ik = Creature::IkType;
using W = StateWindow;
using A = RowAction;
using K = BoneWrite::Kind;

// The long-necked sitters and rearers with voice clips `voice`1..4. The rows
// where the two differ come in: the sit (`sit`, "ToSit", "ToSit-", "SitIdle"),
// the sleep and the sit growl.
Description Sauropod(const std::string& voice, Row sit, Row sleep, Row sitGrowl) {
    // Pose, limbs and bends are not set here; the caller has to supply them. The three row
    // parameters are moved into d.rows below and are spent after that.
    Description d;
    d.prefix = voice;
    d.idles = {1, 4, 0, 0, 2, 3, 5, 4};
    d.clearFlags = Creature::ClearReset | Creature::ClearConstrained;
    d.attackOffAtDeath = false;
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "EatA", "EatB", "EatC"};
    d.slowFactor = 0.3f;
    d.gathering = AudioGathering::WhenEmpty;
    // Range includes both ends, so "Brach" gives Brach1 to Brach4. This has to come before the
    // cues: Growl copies d.pain, and if it were filled later Growl would have no clips.
    d.pain = Range(voice.c_str(), 1, 4);
    d.jaw = {0, -1.0f};
    d.stepClips = {"Waterflush", "Largesplash", "Largestep"};
    const std::vector<std::string> waterOrGround{"Largesplash", "Largestep"};
    d.cues = {
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, d.pain, 1, 1, false},
        {"Chew", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Chew"}, 0.75f, 0.75f, false},
        {"Repose", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Idleherb"}, 0.25f, 0.25f, false},
        {"Hit", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, waterOrGround, 1.5f, 1.5f, false},
        {"Die", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, waterOrGround, 1, 1, true},
    };
    const std::vector<Cue> steps{{"Step", 5}, {"Step", 12}};
    // Rows refer to cues by name, so each name used here needs an entry in d.cues, apart from
    // Step, whose clips are in d.stepClips.
    d.rows = {
        {{"IdleA"}, W::Any(), 0, A::None, {}},
        {{"Die"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Growl", 3}, {"Die", 12}}},
        {{"Walk"}, W::Any(), 0, A::None, steps},
        {{"WalkGrowl"}, W::Any(), 0, A::None, {{"Growl", 1}, {"Step", 5}, {"Step", 12}}},
        {{"Run"}, W::Any(), 0, A::None, steps},
        {{"RunGrowl"}, W::Any(), 0, A::None, {{"Growl", 2}, {"Step", 5}, {"Step", 12}}},
        {{"Walk-"}, W::Any(), 0, A::None, steps},
        {{"WalkGrowl-"}, W::Any(), 0, A::None, {{"Growl", 4}, {"Step", 5}, {"Step", 12}}},
        {{"Strafe-", "Strafe+"}, W::Any(), 0, A::None, steps},
        {{"EatA"}, W::Any(), 0, A::None, {{"Chew", 10}}},
        {{"EatB"}, W::Any(), SetReset, A::None, {}},
        {{"EatC"}, W::Any(), SetReset, A::None, {{"Chew", 1}, {"Chew", 4}, {"Chew", 8}, {"Chew", 12}}},
        std::move(sit),
        std::move(sleep),
        std::move(sitGrowl),
        {{"IdleB"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"RiseIdle"}, W::Any(), SetReset, A::None, {}},
        {{"RiseGrowl"}, W::Any(), SetReset, A::None, {{"Growl", 2}}},
        {{"ToRise"}, W::Any(), SetReset, A::None, {{"Growl", 5}}},
        {{"ToRise-"}, W::Any(), SetReset, A::None, {{"Growl", 1}, {"Hit", 4}}},
        {{"Die-"}, W::Any(), ClearDead, A::None, {{"Growl", 3}}},
    };
    return d;
}

const std::vector<std::string> kSitStates{"ToSit", "ToSit-", "SitIdle"};

Description Brach() {
    Description d = Sauropod("Brach", {kSitStates, W::Any(), SetConstrained, A::None, {}},
                             {{"Sleep", "ToSleep"}, W::Any(), SetReset | SetConstrained, A::None, {{"Repose", 2}}},
                             {{"SitGrowl"}, W::Any(), SetConstrained, A::None, {{"Growl", 7}}});
    // The slow pose factor: head and spine follow their targets at half the others' rate.
    d.pose = {Ik::Quad, 40.0f, 0.0f, true, 0.25f};
    d.limbs = QuadLimbs(-0.6f);
    // The neck bands meet without gap or overlap: Neck0..7, 8..14 and 15..16 make 8 + 7 + 2 = 17
    // bones. Shifting an edge means changing both neighbours, or a bone is left out or written by
    // two rows.
    d.bends = {
        {K::Euler, Range("Spine", 0, 4), kZero, kZero, kSpineX, {}, {}},
        {K::Euler, Range("Neck", 0, 7), kZero, kZero, kHeadX, {}, {}},
        {K::Euler, Range("Neck", 8, 14), kHeadY, kZero, kZero, {}, {}},
        {K::Euler, Join({Range("Neck", 15, 16), {"Head"}}), kHeadY, -kHeadYX, kHeadX, {}, {}},
        {K::Euler, Range("Tail", 0, 8), kZero, kZero, -kSpineX, {}, {}},
    };
    return d;
}

// ArgeMove: the sit holds the body and resets, the rise locks the stick in
// place of "ToIdle2A", the pose eases slowly and the neck bends in four bands.
Description Arge() {
    const unsigned pinned = SetReset | SetConstrained;
    Description d = Sauropod("Arge", {kSitStates, W::Any(), pinned, A::None, {}},
                             {{"Sleep"}, W::Any(), pinned, A::None, {{"Repose", 1}}},
                             {{"SitGrowl"}, W::Any(), pinned, A::None, {{"Growl", 2}}});
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToRise", "EatA", "EatB", "EatC"};
    d.pose = {Ik::Quad, 40.0f, 0.0f, true, 0.1f};
    d.limbs = QuadLimbs(-0.1f);
    // Edits the cue that Sauropod has already built instead of adding a second Repose, so the name
    // stays unique and the shared clip is kept.
    for (CueSound& c : d.cues)
        if (c.name == "Repose") c.pitchMin = 0.7f, c.pitchMax = 0.8f;
    // Again 17 neck bones, as 8 + 2 + 2 + 5. Neck8..9 are the overlap of the two turns: they take
    // both headY and headX, the bones before them headX alone, and those after them no headX.
    d.bends = {
        {K::Euler, Range("Spine", 0, 4), kZero, kZero, kSpineX, {}, {}},
        {K::Euler, Range("Neck", 0, 7), kZero, kZero, kHeadX, {}, {}},
        {K::Euler, Range("Neck", 8, 9), kHeadY, kZero, kHeadX, {}, {}},
        {K::Euler, Range("Neck", 10, 11), kHeadY, kZero, kZero, {}, {}},
        {K::Euler, Join({Range("Neck", 12, 16), {"Head"}}), kHeadY, -kHeadYX, kZero, {}, {}},
        {K::Euler, Range("Tail", 0, 8), kZero, kZero, -kSpineX, {}, {}},
    };
    return d;
}

} // namespace

PLAYER_FRAME_DEFINE(BrachMove, BRACH_MOVE_BONES, BRACH_MOVE_CLIPS, false, Brach)
PLAYER_FRAME_DEFINE(ArgeMove, ARGE_MOVE_BONES, ARGE_MOVE_CLIPS, false, Arge)
