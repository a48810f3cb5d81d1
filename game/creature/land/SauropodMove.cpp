#include "game/creature/land/SauropodMove.h"

#include "engine/scene/TypeRegistration.h"

namespace {

using namespace player_species;
using Ik = Creature::IkType;
using W = StateWindow;
using A = RowAction;
using K = BoneWrite::Kind;

Description Brach() {
    Description d;
    d.prefix = "Brach";
    d.idles = {1, 4, 0, 0, 2, 3, 5, 4};
    d.clearFlags = Creature::ClearReset | Creature::ClearConstrained;
    d.attackOffAtDeath = false;
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "EatA", "EatB", "EatC"};
    d.slowFactor = 0.3f;
    // The slow pose factor: head and spine follow their targets at half the others' rate.
    d.pose = {Ik::Quad, 40.0f, 0.0f, true, 0.25f};
    d.limbs = QuadLimbs(-0.6f);
    d.gathering = AudioGathering::WhenEmpty;
    d.pain = {"Brach1", "Brach2", "Brach3", "Brach4"};
    d.jaw = {0, -1.0f};
    d.stepClips = {"Waterflush", "Largesplash", "Largestep"};
    const std::vector<std::string> waterOrGround{"Largesplash", "Largestep"};
    d.cues = {
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Brach1", "Brach2", "Brach3", "Brach4"}, 1, 1, false},
        {"Chew", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Chew"}, 0.75f, 0.75f, false},
        {"Repose", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Idleherb"}, 0.25f, 0.25f, false},
        {"Hit", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, waterOrGround, 1.5f, 1.5f, false},
        {"Die", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, waterOrGround, 1, 1, true},
    };
    const std::vector<Cue> steps{{"Step", 5}, {"Step", 12}};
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
        {{"ToSit", "ToSit-", "SitIdle"}, W::Any(), SetConstrained, A::None, {}},
        {{"Sleep", "ToSleep"}, W::Any(), SetReset | SetConstrained, A::None, {{"Repose", 2}}},
        {{"SitGrowl"}, W::Any(), SetConstrained, A::None, {{"Growl", 7}}},
        {{"IdleB"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"RiseIdle"}, W::Any(), SetReset, A::None, {}},
        {{"RiseGrowl"}, W::Any(), SetReset, A::None, {{"Growl", 2}}},
        {{"ToRise"}, W::Any(), SetReset, A::None, {{"Growl", 5}}},
        {{"ToRise-"}, W::Any(), SetReset, A::None, {{"Growl", 1}, {"Hit", 4}}},
        {{"Die-"}, W::Any(), ClearDead, A::None, {{"Growl", 3}}},
    };
    d.bends = {
        {K::Euler, Range("Spine", 0, 4), kZero, kZero, kSpineX, {}, {}},
        {K::Euler, Range("Neck", 0, 7), kZero, kZero, kHeadX, {}, {}},
        {K::Euler, Range("Neck", 8, 14), kHeadY, kZero, kZero, {}, {}},
        {K::Euler, Join({Range("Neck", 15, 16), {"Head"}}), kHeadY, -kHeadYX, kHeadX, {}, {}},
        {K::Euler, Range("Tail", 0, 8), kZero, kZero, -kSpineX, {}, {}},
    };
    return d;
}

} // namespace

PLAYER_FRAME_DEFINE(BrachMove, BRACH_MOVE_BONES, BRACH_MOVE_CLIPS, false, Brach)
