/*
 * Describes four plant-eating player creatures mostly as data, and gives one of them a run push in
 * code. A shared base supplies what they have in common, and each species builder adds or replaces
 * voice cues, dispatch rows and bone bends. Two builders start from another species' finished
 * description, so an edit to Para reaches Olorotitan and an edit to Igua reaches Oura. Each
 * builder is passed to its class's PLAYER_FRAME_DEFINE line together with the bone and clip lists
 * that its names must match.
 */
#include "game/creature/land/OrnithopodMoves.h"

#include "engine/scene/TypeRegistration.h"

#include <stdexcept>

namespace {

using namespace player_species;
using Ik = Creature::IkType;
using W = StateWindow;
using A = RowAction;

// What comes back is not yet usable: it has no rows, bends or pain clips, and no "Growl" cue
// although the shared rows offer one. The caller fills these in; the pain list needs at least one
// clip because OnCollisionStay draws an index from it.
Description Ornithopod(std::string prefix) {
    Description d;
    d.prefix = std::move(prefix);
    // The order is idle1 to idle4, eat, drink, sleep, rise, so rise shares code 4 with the fourth
    // idle.
    d.idles = {1, 2, 3, 4, 5, 6, 7, 4};
    // No attack: OnAttack is neither cleared nor set, and "Attack" is left alone at death.
    d.clearFlags = Creature::ClearReset | Creature::ClearConstrained;
    d.attackOffAtDeath = false;
    // While one of these states plays, the stick gives no push and the horizontal velocity is
    // zeroed, which keeps an eating or sleeping animal from sliding.
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "EatA", "EatB", "EatC"};
    d.slowFactor = 0.3f;
    d.pose = {Ik::Quad, 50.0f, 0.0f, true, 0.5f};
    d.limbs = QuadLimbs(-0.5f);
    // With spineX 1 the roll aims at 10 degrees and covers a tenth of the gap per step, so from 0
    // the first step gives 1; a spineX of 3 aims at 30 but the roll is held at 20.
    d.lean = {10.0f, 0.1f, 20.0f};
    d.gathering = AudioGathering::WhenEmpty;
    d.jaw = {0, -1.0f};
    d.stepClips = {"Waterflush", "Medsplash", "Medstep"};
    const std::vector<std::string> water{"Largesplash", "Largestep"};
    d.cues = {
        {"Chew", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Chew"}, 0.5f, 0.5f, false},
        {"Repose", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Idleherb"}, 0.25f, 0.25f, false},
        {"Sniff", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Sniff2"}, 0.5f, 0.5f, false},
        {"Die", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, water, 1, 1, true},
        {"Hit", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, water, 1, 1, false},
    };
    return d;
}

// The rows of both up to the sleep row; the rest differ.
std::vector<Row> FirstRows() {
    return QuadRows({
        {{"Step1", "Step2", "ToEatA", "ToEatC", "ToIdle1D"}, W::Any(), 0, A::None, {{"Step", 9}}},
        {{"Run"}, W::Any(), Lean, A::None, {{"Step", 5}, {"Step", 12}}},
        {{"RunGrowl"}, W::Any(), Lean, A::None, {{"Growl", 2}, {"Step", 5}, {"Step", 12}}},
        {{"Step1-", "Step2-", "ToSit1"}, W::Any(), 0, A::None, {{"Step", 9}}},
        {{"Strafe1+", "Strafe2+", "Strafe1-", "Strafe2-"}, W::Any(), 0, A::None, {{"Step", 5}, {"Step", 12}}},
        {{"EatA"}, W::Any(), 0, A::None, {{"Chew", 10}}},
        {{"EatB"}, W::Any(), 0, A::None, {{"Chew", 1}, {"Chew", 4}, {"Chew", 8}, {"Chew", 12}}},
        {{"EatC"}, W::Any(), SetReset, A::None, {}},
        {{"ToSit", "SitIdle"}, W::Any(), SetConstrained, A::None, {}},
        {{"Sleep"}, W::Any(), SetReset | SetConstrained, A::None, {{"Repose", 2}}},
    });
}

// Each inner triple holds the x, y and z angles of one bone. The spine and tail get opposite signs
// of spineX about z, so with spineX 2 the five spine bones turn by 2 degrees each and the nine
// tail bones by -2.
std::vector<BoneWrite> Bends(const PoseMix (&neck)[4][3], const PoseMix (&head)[3]) {
    using K = BoneWrite::Kind;
    std::vector<BoneWrite> out{{K::Euler, Range("Spine", 0, 4), kZero, kZero, kSpineX, {}, {}}};
    for (int i = 0; i < 4; ++i)
        out.push_back({K::Euler, {"Neck" + std::to_string(i)}, neck[i][0], neck[i][1], neck[i][2], {}, {}});
    out.push_back({K::Euler, {"Head"}, head[0], head[1], head[2], {}, {}});
    out.push_back({K::Euler, Range("Tail", 0, 8), kZero, kZero, -kSpineX, {}, {}});
    out.push_back({K::Euler, {"Right_Hips", "Left_Hips", "Right_Arm0"}, -kRoll, kZero, kZero, {}, {}});
    out.push_back({K::Euler, {"Left_Arm1"}, kZero, kRoll, kZero, {}, {}});
    return out;
}

Description Para() {
    Description d = Ornithopod("Para");
    d.pain = {"Para1", "Para2", "Para3", "Para4"};
    d.cues.push_back({"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Para1", "Para2"}, 1, 1, false});
    d.cues.push_back({"Call", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Para3", "Para4"}, 1, 1, false});
    d.rows = FirstRows();
    const std::vector<Row> rest = {
        {{"SitGrowl"}, W::Any(), SetConstrained, A::None, {{"Growl", 2}}},
        {{"Idle1B"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"Idle1C"}, W::Any(), 0, A::None, {{"Call", 1}}},
        {{"Idle1D"}, W::Any(), SetReset, A::None, {{"Sniff", 1}}},
        {{"Idle2B"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"Idle2C"}, W::Any(), 0, A::None, {{"Call", 2}}},
        {{"ToRise1", "ToRise2"}, W::Any(), SetReset, A::None, {{"Sniff", 3}, {"Growl", 1}}},
        {{"ToRise1-", "ToRise2-"}, W::Any(), SetReset, A::None, {{"Hit", 7}}},
        {{"Rise1Growl"}, W::Any(), SetReset, A::None, {{"Call", 1}}},
        {{"Rise2Growl"}, W::Any(), SetReset, A::None, {{"Growl", 1}}},
        {{"Rise1Idle", "Rise2Idle"}, W::Any(), SetReset, A::None, {}},
        {{"Die1-", "Die2-"}, W::Any(), ClearDead, A::None, {{"Growl", 3}}},
    };
    // Dispatch stops at the first matching row and these rows hold at any time, so a state
    // repeated in both lists would run only its first row.
    d.rows.insert(d.rows.end(), rest.begin(), rest.end());
    // The y turn is loaded toward the head: with headY 10 the four neck bones take 0, 0, 10 and 15
    // degrees and the head 20.
    const PoseMix neck[4][3] = {{kZero, kHeadX, kHeadX},
                                {kZero, kHeadX, kHeadX},
                                {kHeadY, kHeadX, kHeadX},
                                {1.5f * kHeadY, kHeadX, kHeadX}};
    const PoseMix head[3] = {2.0f * kHeadY, kHeadX, kHeadX};
    d.bends = Bends(neck, head);
    return d;
}

Description Igua() {
    Description d = Ornithopod("Igua");
    d.lean.useAngT = true;
    d.pain = {"Igua1", "Igua2", "Igua3"};
    d.cues.push_back({"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Igua1", "Igua2", "Igua3"}, 1, 1, false});
    d.rows = FirstRows();
    const std::vector<Row> rest = {
        {{"ToSit-"}, W::Any(), 0, A::None, {}},
        {{"SitGrowl"}, W::Any(), SetConstrained, A::None, {{"Growl", 2}}},
        {{"Idle1B"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"Idle1C"}, W::Any(), 0, A::None, {{"Growl", 1}}},
        {{"Idle1D"}, W::Any(), SetReset, A::None, {{"Sniff", 1}}},
        {{"Idle2B"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"Idle2C"}, W::Any(), 0, A::None, {{"Growl", 2}}},
        {{"ToRise1", "ToRise2"}, W::Any(), SetReset, A::None, {{"Sniff", 3}, {"Growl", 1}}},
        {{"ToRise1-", "ToRise2-"}, W::Any(), 0, A::None, {{"Hit", 7}}},
        {{"Rise1Growl", "Rise2Growl"}, W::Any(), SetReset, A::None, {{"Growl", 1}}},
        {{"Rise1Idle", "Rise2Idle"}, W::Any(), SetReset, A::None, {}},
        {{"Die1-", "Die2-"}, W::Any(), ClearDead, A::None, {{"Growl", 3}}},
    };
    d.rows.insert(d.rows.end(), rest.begin(), rest.end());
    const PoseMix neck[4][3] = {{kHeadY, kHeadX, kHeadX},
                                {kHeadY, kHeadX, kHeadX},
                                {kZero, kHeadX, kHeadX},
                                {kZero, kHeadX, kHeadX}};
    const PoseMix head[3] = {3.0f * kHeadY, kZero, kZero};
    d.bends = Bends(neck, head);
    return d;
}

// Compares only a row's first state, so "RunGrowl" is found but "Step2" throws, being second in
// its row. The throw stops a renamed row from silently losing its override. The reference holds
// only until d.rows is next resized.
Row& RowOf(Description& d, const char* state) {
    for (Row& r : d.rows)
        if (r.states.front() == state) return r;
    throw std::logic_error(std::string("no row ") + state);
}

Description Olorotitan() {
    Description d = Para();
    d.gathering = AudioGathering::Always;
    RowOf(d, "Run").action = A::RunPush;
    RowOf(d, "RunGrowl").action = A::RunPush;
    return d;
}

// Igua's rows without "ToSit-", the Para clip plan with three voices, no "Call".
Description Oura() {
    Description d = Igua();
    d.prefix = "Oura";
    d.slowFactor = 0.5f;
    // Half sideways stick leaves 0.7 of the speed, full sideways 0.4.
    d.strafeSlowdown = 0.6f;
    d.gathering = AudioGathering::None;
    d.pain = {"Oura1", "Oura2", "Oura3"};
    // The Igua voices must go from both the pain list and the cue, because Oura's class has no
    // such clip fields and the PlayerSpecies constructor would throw.
    for (CueSound& c : d.cues)
        if (c.name == "Growl") c.clips = {"Oura1", "Oura2", "Oura3"};
    std::erase_if(d.rows, [](const Row& r) { return r.states.front() == "ToSit-"; });
    const PoseMix neck[4][3] = {{kHeadY, kHeadX, -kHeadYX},
                                {kHeadY, kHeadX, -kHeadYX},
                                {kHeadY, kHeadX, -kHeadYX},
                                {kHeadY, kHeadX, -kHeadYX}};
    const PoseMix head[3] = {kHeadY, kHeadX, -kHeadYX};
    d.bends = Bends(neck, head);
    return d;
}

constexpr float kRunPush = 80.0f;
constexpr float kFollowerRunFactor = 2.0f;

} // namespace

PLAYER_FRAME_DEFINE(OlorotitanMove, OLOROTITAN_MOVE_BONES, OLOROTITAN_MOVE_CLIPS, false, Olorotitan)
PLAYER_FRAME_DEFINE(OuraMove, OURA_MOVE_BONES, OURA_MOVE_CLIPS, false, Oura)

void OlorotitanMove::MoveTemp(const engine::Vector3& dir, float force, bool jump) {
    if (IsFollower && main->environmentState == Manager::EnvironmentState::GameScene) force *= kFollowerRunFactor;
    TurnAndPush(dir, force, jump);
}

// Calls MoveTemp rather than Move so that the follower rule applies: 80 normally, 160 for a
// follower in the game scene.
void OlorotitanMove::RunPush() {
    MoveTemp(Object().Forward(), kRunPush, false);
}

PLAYER_FRAME_DEFINE(ParaMove, PARA_MOVE_BONES, PARA_MOVE_CLIPS, false, Para)
PLAYER_FRAME_DEFINE(IguaMove, IGUA_MOVE_BONES, IGUA_MOVE_CLIPS, false, Igua)
