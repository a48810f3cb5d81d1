/*
 * Builds the three flyers as data for the shared frame code. Flyer fills a Description with the
 * common values and the row table, the describe functions Ptera, Quet and Dimo then override what
 * differs, and the traits functions do the same for the numbers FlyerFrame works with. The
 * definition macros at the end join both halves with the class's bone and clip lists. Clips and
 * bones are named by strings here, so a name has to match an entry of the lists in FlyerMoves.h.
 */
#include "game/creature/air/FlyerMoves.h"

#include "engine/scene/TypeRegistration.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace player_species;
using Ik = Creature::IkType;
using W = StateWindow;
using A = RowAction;
using Clips = CueSound::Clip;

// What differs between the three in their shared dispatch. Made by its
// constructor rather than as an aggregate: GCC 12 at -O3 takes the strings of
// an aggregate built from nested brace lists for possibly uninitialised.
struct Voices {
    Voices(Cue growl, std::vector<Cue> idle, Cue bite, Cue eat, bool stops)
        : flightGrowl(std::move(growl)), idleB(std::move(idle)), flyBite(std::move(bite)), eatB(std::move(eat)),
          stopsDead(stops) {}
    Cue flightGrowl;         // "FlightGrowl"'s first cue
    std::vector<Cue> idleB;
    Cue flyBite;             // "FlyAtk"'s bite
    Cue eatB;                // "EatB"'s cue
    bool stopsDead;          // "Die2" stops the body
};

// A row holds its states, time window, flags, action, cues and, for A::Own, the air::FlyerAction
// code. The cues in v are copied, so v need not outlive the call. "Die2" carries StopDead for
// every flyer; for Dimo it is A::None that switches it off.
std::vector<Row> FlyerRows(const Voices& v) {
    // Levitation is cleared each step through clearFlags, so each state that needs it must set it
    // again in its own row.
    const unsigned lev = SetLevitation;
    // The resting and eating rows take both flags, except "EatC", which resets without being
    // constrained.
    const unsigned rest = SetReset | SetConstrained;
    const std::vector<Cue> walk{{"Step", 5}, {"Step", 12}};
    return {
        {{"IdleA"}, W::Any(), 0, A::None, {}},
        {{"Die1"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Growl", 1}, {"Die", 11}}},
        {{"Die2"}, W::Any(), SetReset | CuesWhileAlive, v.stopsDead ? A::Own : A::None, {{"Die", 0}}, air::StopDead},
        {{"Fall"}, W::Any(), SetReset | lev, A::Own, {}, air::FallScream},
        {{"Walk", "Walk-", "Strafe+", "Strafe-"}, W::Any(), 0, A::None, walk},
        {{"Run", "FlightToRun", "RunToFlight"}, W::Any(), lev, A::None,
         {{"Step", 5}, {"Step", 6}, {"Sniff", 7}, {"Sniff", 8}}},
        {{"Takeoff"}, W::Above(0.5), lev | SetJump, A::Own, {{"Sniff", 7}, {"Sniff", 8}}, air::TakeoffPush},
        {{"Takeoff"}, W::Any(), 0, A::None, {{"Sniff", 7}, {"Sniff", 8}}},
        {{"Flight", "Flight2"}, W::Any(), lev, A::Own, {{"Sniff", 5}, {"Sniff", 6}}, air::FlightPush},
        {{"FlightGrowl"}, W::Any(), lev, A::Own, {v.flightGrowl, {"Sniff", 5}}, air::FlightPush},
        {{"Glide"}, W::Any(), lev, A::Own, {}, air::FlightPush},
        {{"GlideGrowl"}, W::Any(), lev, A::Own, {{"Growl", 2}}, air::FlightPush},
        {{"Statio"}, W::Any(), lev, A::Own, {{"Sniff", 5}, {"Sniff", 6}}, air::HoverPush},
        {{"StatioGrowl"}, W::Any(), lev, A::Own, {{"Atk", 2}}, air::HoverPush},
        {{"IdleD"}, W::Any(), lev, A::Own, {{"Atk", 2}, {"Step", 10}}, air::HoverPush},
        {{"FlyAtk"}, W::Any(), lev | SetAttack, A::Own, {{"Atk", 3}, v.flyBite}, air::HoverPush},
        {{"Landing"}, W::Any(), lev, A::None, {{"Step", 2}, {"Step", 3}}},
        {{"IdleB"}, W::Any(), 0, A::None, v.idleB},
        {{"IdleC"}, W::Any(), rest, A::None, {}},
        {{"EatA"}, W::Any(), rest, A::None, {{"Food", 1}}},
        {{"EatB"}, W::Any(), rest, A::None, {v.eatB}},
        {{"EatC"}, W::Any(), SetReset, A::None, {}},
        {{"ToSleep"}, W::Any(), rest, A::None, {}},
        {{"Sleep"}, W::Any(), rest, A::None, {{"Repose", 1}}},
        {{"Die-"}, W::Any(), SetConstrained | ClearDead, A::None, {{"Atk", 2}}},
    };
}

// The frame values the three share.
Description Flyer(std::string prefix, std::vector<std::string> neck, const Voices& v) {
    // Only fields the three have in common are set; pain and cues stay for the describe function
    // to fill, as they depend on the voice.
    Description d;
    d.prefix = std::move(prefix);
    d.idles = {1, 2, 3, 0, 4, 5, 6, 0};
    // These five match the SetReset, SetConstrained, SetLevitation, SetAttack and SetJump of
    // FlyerRows. A flag set by a row but missing here would stay on after its state has ended. The
    // tail attack is left out because no row sets it.
    d.clearFlags = Creature::ClearReset | Creature::ClearConstrained | Creature::ClearLevitation |
                   Creature::ClearAttack | Creature::ClearJump;
    d.lockStates = {"ToSleep2", "ToSleep1", "Sleep", "ToIdle2A", "EatA", "EatB", "EatC"};
    d.slowFactor = 0.3f;
    d.backFactor = 0.5f;
    d.pose = {Ik::Flying, 32.0f, 0.0f, true, 0.5f};
    // Right leg, left leg, right wing, left wing, three bones each from the root outwards: the
    // order in which Creature::EndLateStep hands legs and arms to GetGroundPos, with the wings as
    // arms.
    d.limbs = {Ik::Flying,
               {"Right_Hips", "Right_Leg", "Right_Foot", "Left_Hips", "Left_Leg", "Left_Foot", "Right_Wing0",
                "Right_Wing1", "Right_Hand", "Left_Wing0", "Left_Wing1", "Left_Hand"},
               0.0f};
    d.gathering = AudioGathering::WhenEmpty;
    d.jaw = {1, 1.0f};
    // The list was taken by value, so the head can join it and bend in the same write as the neck.
    neck.push_back("Head");
    d.bends = {{BoneWrite::Kind::Euler, neck, -kHeadYX, -kHeadY, kHeadX, {}, {}}};
    d.stepClips = {"Waterflush", "Smallsplash", "Smallstep"};
    d.rows = FlyerRows(v);
    return d;
}

// The cues of the reference flyer with the voice stem `voice`.
std::vector<CueSound> Cues(const std::string& voice) {
    // The stem "Ptera" gives Ptera1, Ptera2 and Ptera3, which must be clips of the class.
    const std::string v1 = voice + "1", v2 = voice + "2", v3 = voice + "3";
    return {
        {"Growl", 0, 1.0f, 1.25f, Clips::Fixed, {v2}, 1, 1, false, {}},
        {"Bite", 1, 1.5f, 1.75f, Clips::Fixed, {"Bite"}, 0.5f, 0.5f, false, {}},
        {"Repose", 0, 3.0f, 3.25f, Clips::Fixed, {"Idlecarn"}, 0.25f, 0.25f, false, {}},
        {"Die", 1, 0.8f, 1.0f, Clips::ByMedium, {"Largesplash", "Bigstep"}, 1, 1, true, {}},
        // A draw 0..3: 0 and 2 the first call, 1 and 3 the third.
        {"Atk", 0, 1.5f, 1.75f, Clips::Random, {v1, v3, v1, v3}, 1, 1, false, {}},
        {"Sniff", 1, 1.5f, 1.75f, Clips::InWater, {"Waterflush", "Sniff2"}, 1, 1, false, {{0.25f, 0.5f}, {0.1f, 0.2f}}},
        {"Food", 0, 3.0f, 3.25f, Clips::Fixed, {"Swallow"}, 0.1f, 0.1f, false, {}},
    };
}

// The cue must exist: a name that is not found would dereference the end iterator. Call it only
// after d.cues is filled, and do not keep the reference across a new assignment of the list.
// Assigning through it replaces the whole cue, its name included, so the replacement repeats the
// name.
CueSound& Named(Description& d, const char* name) {
    return *std::find_if(d.cues.begin(), d.cues.end(), [name](const CueSound& c) { return c.name == name; });
}

// The nested braces follow the Voices constructor: flight growl, the "IdleB" list, the bite of
// "FlyAtk", the "EatB" cue, and whether "Die2" stops the body.
Description Ptera() {
    Description d = Flyer("Ptera", Range("Neck", 0, 6), {{"Atk", 3}, {{"Atk", 2}}, {"Bite", 8}, {"Bite", 0}, true});
    d.pain = {"Ptera1", "Ptera2", "Ptera3"};
    d.cues = Cues("Ptera");
    return d;
}

// "IdleB" has a call and three bites here, and "EatB" sounds a step instead of a bite.
Description Quet() {
    Description d = Flyer("Quet", Range("Neck", 0, 6),
                          {{"Atk", 2}, {{"Atk", 2}, {"Bite", 5}, {"Bite", 8}, {"Bite", 10}}, {"Bite", 7}, {"Step", 0}, true});
    d.pain = {"Quet1", "Quet2", "Quet3"};
    // Quet's clip list has no Smallsplash or Smallstep, so the shared step clips must be replaced.
    d.stepClips = {"Waterflush", "Medsplash", "Medstep"};
    d.cues = Cues("Quet");
    Named(d, "Growl") = {"Growl", 0, 1.0f, 1.25f, Clips::Fixed, {"Quet2"}, 1, 1, false, {}};
    // The shared cue plays the clip "Bite", which Quet's list lacks.
    Named(d, "Bite") = {"Bite", 1, 1.5f, 1.75f, Clips::Fixed, {"Bigstep"}, 0.25f, 0.25f, false, {}};
    // Only the pitch range changes for these four; their clips and other values stay as Cues made
    // them.
    for (const char* name : {"Repose", "Food", "Atk", "Die"}) {
        Named(d, name).pitchMin = 1.0f;
        Named(d, name).pitchMax = 1.25f;
    }
    return d;
}

// The last argument is false, so "Die2" leaves the velocity alone, unlike for the other two.
Description Dimo() {
    Description d = Flyer("Dimo", Range("Neck", 0, 3), {{"Atk", 2}, {{"Atk", 2}}, {"Bite", 8}, {"Bite", 0}, false});
    d.slowFactor = 0.5f;
    // Flyer does not set this field, so the other two keep the default of Description.
    d.strafeSlowdown = 0.5f;
    d.pose.maxX = 64.0f;
    d.pain = {"Dimo1", "Dimo2", "Dimo3"};
    // Added after the neck bend, not in its place: the tail follows the spine's X term alone, with
    // the sign turned.
    d.bends.push_back({BoneWrite::Kind::Euler, Range("Tail", 0, 5), kZero, kZero, -kSpineX, {}, {}});
    d.cues = Cues("Dimo");
    Named(d, "Growl") = {"Growl", 0, 1.5f, 1.75f, Clips::Random, {"Dimo1", "Dimo3"}, 0.5f, 0.5f, false, {}};
    // Draws 0 and 2 give Dimo1, 1 and 3 give Dimo2, so both calls are equally likely.
    Named(d, "Atk") = {"Atk", 0, 1.0f, 1.75f, Clips::Random, {"Dimo1", "Dimo2", "Dimo1", "Dimo2"}, 1, 1, false, {}};
    // Largesplash and Bigstep of the shared cue are not in Dimo's clip list.
    Named(d, "Die") = {"Die", 1, 0.8f, 1.0f, Clips::ByMedium, {"Medsplash", "Medstep"}, 0.5f, 0.5f, true, {}};
    return d;
}

// Off the ground a stick speed of 10 counts as 30, against 20 with the default factor; the thrusts
// stay at 200.
air::FlyerTraits PteraTraits() {
    air::FlyerTraits t;
    t.airborneSpeed = 3.0f;
    t.scream = "Ptera2";
    return t;
}

// The roll goes into the forearms instead of the swing of the wing roots. With the default
// divisors a roll of 30 gives 15 on the forearms and 30 on the hands.
air::FlyerTraits QuetTraits() {
    air::FlyerTraits t;
    t.hoverThrust = 250.0f;
    t.scream = "Quet2";
    t.sweptWings = false;
    t.forearmTwist = true;
    return t;
}

// The flight push is 100 at "Pitch" 0 and 100 + 50 = 150 at 1 or -1, half of the 200 and 300 of
// the others. A roll of 30 gives 10 on the forearms and 15 on the hands.
air::FlyerTraits DimoTraits() {
    air::FlyerTraits t;
    t.hoverThrust = 100.0f;
    t.flightThrust = 100.0f;
    t.flightThrustPitch = 50.0f;
    t.windLoop = false;
    t.scream = "Dimo2";
    t.forearmRollDivisor = 3.0f;
    t.handRollDivisor = 2.0f;
    return t;
}

} // namespace

// The describe and traits functions are local to this file, so these lines must stay below them
// here. Each uses the same bone and clip macros as its class declaration, which keeps the
// constructor's address lists in step with the members.
FLYER_FRAME_DEFINE(PteraMove, PTERA_MOVE_BONES, PTERA_MOVE_CLIPS, Ptera, PteraTraits)
FLYER_FRAME_DEFINE(QuetMove, QUET_MOVE_BONES, QUET_MOVE_CLIPS, Quet, QuetTraits)
FLYER_FRAME_DEFINE(DimoMove, DIMO_MOVE_BONES, DIMO_MOVE_CLIPS, Dimo, DimoTraits)
