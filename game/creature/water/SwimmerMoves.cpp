/*
 * Builds the descriptions and traits of eight swimmers from shared base tables, and adds a dash to
 * one and reversed swimming with a jet to another. Rows name cues, and the cue lists give those
 * names their sounds, so a row and its description must be changed together. Rows are tried in
 * order, which lets a narrow time window stand before a general row for the same state. The dash
 * and the reversal work by overriding hooks of the swimmer frame, and share their state between
 * the deciding step, the forces and the pose.
 */
#include "game/creature/water/SwimmerMoves.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/BehaviorNames.h"
#include "game/player/Player.h"
#include "platform/controls/Controls.h"
#include "platform/quests/QuestMessageSender.h"

namespace {

using namespace player_species;
using swimmer::Traits;
using W = StateWindow;
using A = RowAction;
using K = BoneWrite::Kind;
using Clip = CueSound::Clip;

const Cue kSwimNow{"Swim", kCurrentSlot};
// Shared by the stranded rows of the Mosa, Ichthy, Plesio and fish tables; a change here is heard
// in all of them.
const std::vector<Cue> kStrandedSwims{{"Swim", 5}, {"Swim", 10}};

// What the six fish-shaped and reptile swimmers share: the idle codes, the
// flags, the pose plan, no feet, the audio gathering, the jaw and the "Swim"
// splash (body channel, volume 0.1) with the surface clip given.
Description SwimmerSet(const char* prefix, std::vector<std::string> lock, float maxX, float maxY,
                       std::vector<std::string> pain, const char* surfaceGroundSplash) {
    // Sets no rows and no bends: each caller has to fill those in, and to add the cues its rows
    // name besides "Swim".
    Description d;
    d.prefix = prefix;
    d.idles = {1, 2, 0, 0, 3, 0, 0, 0};
    d.clearFlags = Creature::ClearReset | Creature::ClearConstrained | Creature::ClearLevitation |
                   Creature::ClearAttack | Creature::ClearJump;
    d.lockStates = std::move(lock);
    d.slowFactor = 0.3f;
    d.backFactor = 0.5f;
    d.drinkHandOff = false;
    d.pose = {Creature::IkType::None, maxX, maxY, false, 0.5f};
    d.limbs = {Creature::IkType::None, {}, 0.0f};
    d.pain = std::move(pain);
    d.contactMaxima = false;
    d.gathering = AudioGathering::WhenEmpty;
    d.jaw = {0, -1.0f};
    d.stepClips = {"", "", ""};
    // The order of the three clips matters, as the descriptions that replace this cue list one
    // pair of values per clip in the same order.
    d.cues = {{"Swim", 1, 0.75f, 1.0f, Clip::Swim, {surfaceGroundSplash, "Waterflush", "Slip"}, 0.1f, 0.1f, false}};
    d.clipDrawBeforePitch = true;
    return d;
}

// The spine and neck (and the head) bend with the spine angles, the tail the other way.
std::vector<BoneWrite> SwimBends(std::vector<std::string> front, std::vector<std::string> tail) {
    // Opposite signs make the body curve: a sideways spine angle of 10 enters the front bones as
    // 10 and the tail as -10.
    return {{K::Euler, std::move(front), kSpineY, kZero, kSpineX, {}, {}},
            {K::Euler, std::move(tail), -kSpineY, kZero, -kSpineX, {}, {}}};
}

// Appends, so the "Swim" cue set up by SwimmerSet stays first.
void AddCues(Description& d, std::vector<CueSound> cues) {
    d.cues.insert(d.cues.end(), cues.begin(), cues.end());
}

const std::vector<std::string> kSleepAndEatLocks{"ToSleep-", "ToSleep", "Sleep", "EatA", "EatB", "EatC"};

// The reference table of the reptile swimmers, "Mosa" rows 1..8 (its row 9 differs by class).
std::vector<Row> MosaRows() {
    // Returned by value, so each species can append its own idle row without changing the other's
    // table.
    return {
        {{"Die", "DieOnGround"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Die", 2}}},
        {{"Swim", "SwimGlide", "Swim-", "SwimFast"}, W::Any(), 0, A::None, {kSwimNow}},
        {{"SwimGrowl"}, W::Any(), 0, A::None, {{"Growl", 2}, kSwimNow}},
        {{"SwimFastGrowl"}, W::Any(), 0, A::None, {{"Atk", 2}, kSwimNow}},
        {{"SwimFastAtk"}, W::Any(), SetAttack, A::None, {{"Growl", 2}, {"Bite", 10}, {"Atk", 11}, kSwimNow}},
        {{"SwimAtk"}, W::Any(), SetAttack, A::None, {{"Atk", 2}, {"Bite", 3}, {"Bite", 8}, {"Atk", 9}, kSwimNow}},
        {{"OnGround"}, W::Any(), 0, A::Push, kStrandedSwims, 0, 60.0f},
        {{"EatA"}, W::Any(), SetReset | SetConstrained, A::None, {{"Food", 2}}},
        {{"Die-"}, W::Any(), ClearDead, A::None, {{"Atk", 2}}},
    };
}

// Leaves out the idle row and the bends, the two things in which Mosa and Mega differ.
Description MosaSet() {
    Description d = SwimmerSet("Mosa", kSleepAndEatLocks, 30, 20, {"Mosa1", "Mosa2", "Mosa3", "Mosa4"}, "Largesplash");
    AddCues(d, {
                   {"Bite", 1, 0.25f, 0.4f, Clip::Fixed, {"Bite"}, 0.5f, 0.5f, false},
                   {"Atk", 0, 1.0f, 1.5f, Clip::Random, {"Mosa1", "Mosa2"}, 0.5f, 0.5f, false},
                   {"Growl", 0, 1.0f, 1.5f, Clip::Random, {"Mosa3", "Mosa4"}, 0.5f, 0.5f, false},
                   {"Food", 0, 0.25f, 0.5f, Clip::Fixed, {"Swallow"}, 0.25f, 0.25f, false},
                   {"Die", 0, 1.0f, 1.5f, Clip::Random, {"Mosa3", "Mosa4"}, 0.5f, 0.5f, true},
               });
    d.rows = MosaRows();
    return d;
}

Description Mosa() {
    Description d = MosaSet();
    // No earlier row names "IdleB", so its place at the end does not hide it.
    d.rows.push_back({{"IdleB"}, W::Any(), 0, A::None, {{"Growl", 2}}});
    d.bends = SwimBends(Join({Range("Neck", 0, 2), {"Head"}, Range("Spine", 0, 3)}), Range("Tail", 0, 8));
    return d;
}

// Pushing against `bone`'s up axis, with that drag in the air.
Traits Thrust(const char* bone, float airDrag) {
    // What is not set here keeps its default: the up axis, no hold states, no reversal, a pitch
    // limit of 90 and no roll.
    Traits t;
    t.axisBone = bone;
    t.airDrag = airDrag;
    return t;
}
Traits ByNeck(float airDrag) { return Thrust("Neck0", airDrag); }
Traits ByRoot(float airDrag) { return Thrust("Root", airDrag); }
Traits MosaTraits() { return ByNeck(0.75f); }

// Close to the Mosa table, but with no growling swim states, no "Atk" cue, a silent "Die-" and a
// weaker stranded push, 32 against 60.
Description Ichthy() {
    Description d = SwimmerSet("Ichthy", kSleepAndEatLocks, 40, 20, {"Bite"}, "Largesplash");
    AddCues(d, {
                   {"Bite", 0, 0.25f, 0.5f, Clip::Fixed, {"Bite"}, 0.5f, 0.5f, false},
                   {"Growl", 0, 1.0f, 1.5f, Clip::Random, {"Ichthy1", "Ichthy2"}, 0.5f, 0.5f, false},
                   {"Food", 0, 0.25f, 0.5f, Clip::Fixed, {"Swallow"}, 0.1f, 0.1f, false},
                   {"Die", 0, 0.5f, 0.75f, Clip::Fixed, {"Swallow"}, 0.5f, 0.5f, true},
               });
    d.rows = {
        {{"Die", "DieOnGround"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Die", 2}}},
        {{"Swim", "SwimGlide", "Swim-", "SwimFast"}, W::Any(), 0, A::None, {kSwimNow}},
        {{"SwimFastAtk"}, W::Any(), SetAttack, A::None, {{"Bite", 8}, kSwimNow}},
        {{"SwimAtk"}, W::Any(), SetAttack, A::None, {{"Bite", 3}, {"Bite", 8}, kSwimNow}},
        {{"OnGround"}, W::Any(), 0, A::Push, kStrandedSwims, 0, 32.0f},
        {{"EatA"}, W::Any(), SetReset | SetConstrained, A::None, {{"Food", 2}}},
        {{"Die-"}, W::Any(), ClearDead, A::None, {}},
        {{"IdleB"}, W::Any(), 0, A::None, {{"Growl", 4}}},
    };
    d.bends = SwimBends(Join({Range("Neck", 0, 2), {"Head"}, Range("Spine", 0, 3)}), Range("Tail", 0, 8));
    return d;
}
Traits IchthyTraits() {
    Traits t = ByNeck(0.5f);
    // The roll is tripled on Root's second Euler component, so a roll of 10 turns it by 30.
    t.rollK = 3.0f;
    return t;
}

// Locks only the eating states, unlike Mosa and Ichthy, which also lock the sleeping ones.
Description Plesio() {
    Description d =
        SwimmerSet("Plesio", {"EatA", "EatB"}, 32, 16, {"Plesio1", "Plesio2", "Plesio3"}, "Largesplash");
    // One list for growling and dying, so both draw from the same three clips.
    const std::vector<std::string> voice{"Plesio1", "Plesio2", "Plesio3"};
    AddCues(d, {
                   {"Bite", 1, 0.25f, 0.5f, Clip::Fixed, {"Bite"}, 0.5f, 0.5f, false},
                   {"Growl", 0, 0.5f, 0.75f, Clip::Random, voice, 0.5f, 0.5f, false},
                   {"Food", 0, 0.5f, 0.75f, Clip::Fixed, {"Swallow"}, 0.25f, 0.25f, false},
                   {"Die", 0, 0.5f, 0.75f, Clip::Random, voice, 0.5f, 0.5f, true},
               });
    // The two "OnGround" rows must stay in this order. At 0.5 of the first pass the window matches
    // and the body is pushed; at 0.95 it falls through to the second row, which only turns it.
    // With the general row first the push would never be reached.
    d.rows = {
        {{"Die", "DieOnGround"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Die", 2}}},
        {{"Swim", "SwimGlide", "Swim-", "SwimFast"}, W::Any(), 0, A::None, {kSwimNow}},
        {{"SwimGrowl", "SwimFastGrowl"}, W::Any(), 0, A::None, {{"Growl", 3}, kSwimNow}},
        {{"SwimFastAtk"}, W::Any(), SetAttack, A::None, {{"Growl", 3}, {"Bite", 11}, kSwimNow}},
        {{"SwimAtk"}, W::Any(), SetAttack, A::None, {{"Growl", 3}, {"Bite", 12}, kSwimNow}},
        // Stranded it flops forward only in the middle of the state's first pass.
        {{"OnGround"}, W::Between(0.4, 0.9), 0, A::Push, kStrandedSwims, 0, 60.0f},
        {{"OnGround"}, W::Any(), 0, A::TurnOnly, kStrandedSwims},
        {{"EatA"}, W::Any(), SetReset | SetConstrained, A::None, {{"Food", 2}}},
        {{"Die-"}, W::Any(), ClearDead, A::None, {{"Growl", 2}}},
        {{"IdleC"}, W::Any(), 0, A::None, {{"Growl", 2}}},
    };
    // Twelve neck bones and five tail bones take the bend here, against three and nine for Mosa.
    d.bends = SwimBends(Join({Range("Neck", 0, 11), {"Head"}, Range("Spine", 0, 3)}), Range("Tail", 0, 4));
    return d;
}
Traits PlesioTraits() { return ByNeck(1.0f); }

// The fish-bodied swimmers: "Eat" in place of "EatA", no "SwimGlide", "IdleC" as the idle row.
Description FishSet(const char* prefix, const char* splash, Row idleC, std::vector<Cue> eatCues,
                    std::vector<Cue> swimAtk, RowAction stranded, float push) {
    Description d = SwimmerSet(prefix, {"Eat"}, 30, 20, {"Bite"}, splash);
    d.rows = {
        {{"Die", "DieOnGround"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Die", 2}}},
        {{"Swim", "Swim-", "SwimFast"}, W::Any(), 0, A::None, {kSwimNow}},
        {{"SwimFastAtk"}, W::Any(), SetAttack, A::None, {{"Bite", 8}, kSwimNow}},
        {{"SwimAtk"}, W::Any(), SetAttack, A::None, std::move(swimAtk)},
        {{"OnGround"}, W::Any(), 0, stranded, kStrandedSwims, 0, push},
        {{"Eat"}, W::Any(), SetReset | SetConstrained, A::None, std::move(eatCues)},
        {{"Die-"}, W::Any(), ClearDead, A::None, {}},
        std::move(idleC),
    };
    // The fish have no neck in this list: eight spine bones and the head bend one way, nine tail
    // bones the other.
    d.bends = SwimBends(Join({Range("Spine", 0, 7), {"Head"}}), Range("Tail", 0, 8));
    return d;
}

// Made by a function so that Dunk, Leed and Heli each hold a copy of the same quiet swallow.
CueSound Food01() { return {"Food", 0, 0.25f, 0.5f, Clip::Fixed, {"Swallow"}, 0.1f, 0.1f, false}; }
CueSound DieSwallow() { return {"Die", 0, 0.5f, 0.75f, Clip::Fixed, {"Swallow"}, 0.5f, 0.5f, true}; }

// It has no growl: the idle row snaps with "Bite" three times, and eating mixes bites at 3 and 6
// with the swallow at 2.
Description Dunk() {
    Description d = FishSet("Dunk", "Largesplash", {{"IdleC"}, W::Any(), 0, A::None, {{"Bite", 4}, {"Bite", 6}, {"Bite", 9}}},
                            {{"Food", 2}, {"Bite", 3}, {"Bite", 6}}, {{"Bite", 2}, {"Bite", 5}, kSwimNow}, A::Push,
                            32.0f);
    AddCues(d, {{"Bite", 0, 0.25f, 0.3f, Clip::Fixed, {"Bite"}, 0.5f, 0.5f, false}, Food01(), DieSwallow()});
    return d;
}
// The one species here that thrusts along the head, which the frame reads from its own field
// rather than the bone list.
Traits DunkTraits() { return Thrust("Head", 0.75f); }

// Like Dunk in its splash, but pushed harder when stranded, 60 against 32, and with a growl of its
// own.
Description Leed() {
    Description d = FishSet("Leed", "Largesplash", {{"IdleC"}, W::Any(), 0, A::None, {{"Growl", 1}}}, {{"Food", 2}},
                            {{"Bite", 3}, {"Bite", 8}, kSwimNow}, A::Push, 60.0f);
    AddCues(d, {{"Bite", 0, 0.25f, 0.5f, Clip::Fixed, {"Bite"}, 0.5f, 0.5f, false},
                {"Growl", 0, 1.0f, 1.25f, Clip::Fixed, {"Leed1"}, 0.75f, 0.75f, false}, Food01(), DieSwallow()});
    return d;
}
Traits LeedTraits() { return ByRoot(1.0f); }

// Stranded, HeliMove offers its splashes but is not pushed.
Description Heli() {
    Description d = FishSet("Heli", "Smallsplash", {{"IdleC"}, W::Any(), 0, A::None, {{"Growl", 2}}}, {{"Food", 2}},
                            {{"Bite", 3}, {"Bite", 8}, kSwimNow}, A::None, 0.0f);
    AddCues(d, {{"Bite", 0, 0.25f, 0.5f, Clip::Fixed, {"Bite"}, 0.5f, 0.5f, false},
                {"Growl", 0, 1.0f, 1.25f, Clip::Fixed, {"Heli1"}, 1.0f, 1.0f, false}, Food01(), DieSwallow()});
    return d;
}
Traits HeliTraits() { return ByRoot(0.75f); }

// Uses the "Mosa" prefix and lock states through MosaSet, so a change to that set or to MosaRows
// reaches this class too.
Description Mega() {
    Description d = MosaSet();
    d.rows.push_back({{"IdleB", "IdleC"}, W::Any(), 0, A::None, {{"Growl", 4}}});
    d.headPosUnderHead = true; // no bone bends but Root (BeforeBends) and the jaw
    return d;
}
// The buttons still ease the stored pitch toward 90 either way, but Root turns by at most 20 on
// its third axis. A pitch of 45 gives Euler(0, 0, -20), the roll factor being left at zero. The
// dive or climb is therefore shallow.
Traits MegaTraits() {
    Traits t = ByNeck(0.75f);
    t.axis = Traits::Axis::Right;
    t.pitchLimit = 20.0f;
    t.pitchAxis = 2;
    return t;
}

Description Arche() {
    Description d = SwimmerSet("Arche", {"EatA"}, 30, 20, {"Arche1", "Arche2", "Arche3"}, "Medsplash");
    d.idles = {1, 2, 4, 0, 3, 0, 4, 0};
    d.clipDrawBeforePitch = false; // its own cue table: the pitch first, as on land
    // Replaces the whole list, including the "Swim" cue from SwimmerSet. The new one carries a
    // pair per clip: 0.25 for "Medsplash" and "Slip", 0.1 for "Waterflush".
    d.cues = {
        {"Swim", 1, 0.75f, 1.0f, Clip::Swim, {"Medsplash", "Waterflush", "Slip"}, 0.1f, 0.1f, false, {{0.25f, 0.25f}, {0.1f, 0.1f}, {0.25f, 0.25f}}},
        {"Bite", 1, 0.25f, 0.5f, Clip::Fixed, {"Bite"}, 0.1f, 0.1f, false},
        {"Growl", 0, 1.0f, 1.5f, Clip::Random, {"Arche1", "Arche2"}, 0.1f, 0.1f, false},
        {"Food", 0, 1.0f, 1.5f, Clip::Fixed, {"Swallow"}, 0.1f, 0.1f, false},
        {"Die", 0, 1.0f, 1.5f, Clip::Fixed, {"Arche3"}, 0.5f, 0.5f, true},
    };
    // Instead of a stranded "OnGround" row it has walking, idle and attack states on the ground,
    // and no row pushes the body by itself.
    d.rows = {
        {{"Die", "DieOnGround"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Die", 2}}},
        {{"SwimGrowl"}, W::Any(), 0, A::None, {{"Growl", 2}, kSwimNow}},
        {{"Swim", "SwimGlide"}, W::Any(), 0, A::None, {kSwimNow}},
        {{"Swim-"}, W::Any(), 0, A::None, {kSwimNow}},
        {{"SwimFastGrowl"}, W::Any(), 0, A::None, {{"Growl", 2}, kSwimNow}},
        {{"SwimFast"}, W::Any(), 0, A::None, {kSwimNow}},
        {{"SwimFastAtk"}, W::Any(), SetAttack, A::None, {{"Growl", 2}, {"Bite", 10}, kSwimNow}},
        {{"SwimAtk"}, W::Any(), SetAttack, A::None, {{"Growl", 2}, {"Bite", 3}, {"Bite", 8}, kSwimNow}},
        {{"Walk"}, W::Any(), 0, A::None, {{"Swim", 7}}},
        {{"AtkOnGround"}, W::Any(), SetAttack, A::None, {{"Growl", 2}, {"Bite", 10}}},
        {{"IdleOnGround"}, W::Any(), 0, A::None, {}},
        {{"EatA"}, W::Any(), SetReset | SetConstrained, A::None, {{"Food", 2}}},
        {{"ToHide", "ToHide-"}, W::Any(), SetReset, A::None, {}},
        {{"Die-"}, W::Any(), ClearDead, A::None, {{"Growl", 2}}},
        {{"IdleC"}, W::Any(), 0, A::None, {{"Growl", 4}}},
    };
    // Only neck and head bend. The head takes spineX twice: at 5, each neck bone gets 5 and the
    // head 10 on the third component.
    d.bends = {{K::Euler, Range("Neck", 0, 2), kSpineY, kZero, kSpineX, {}, {}},
               {K::Euler, {"Head"}, kSpineY, kZero, 2.0f * kSpineX, {}, {}}};
    return d;
}
Traits ArcheTraits() {
    Traits t = ByRoot(1.0f);
    // While hiding under water the pitch stays as it was and the body does not levitate.
    t.holdStates = {"ToHide", "ToHide-"};
    t.rollK = 3.0f;
    return t;
}

// Hiding is locked as well as eating, and the jaw recoil is switched off through its axis.
Description Came() {
    Description d = SwimmerSet("Came", {"ToHide", "ToHide-", "Eat"}, 60, 30, {"Ammo1", "Ammo2", "Ammo3"}, "Largesplash");
    d.idles = {1, 2, 3, 0, 4, 0, 5, 0};
    d.clipDrawBeforePitch = false; // its own cue table: the pitch first, as on land
    d.jaw.axis = JawRecoil::kNone;
    d.cues = {
        {"Swim", 1, 0.5f, 0.75f, Clip::Swim, {"Largesplash", "Waterflush", "Bigstep"}, 0.1f, 0.1f, false, {{0.5f, 0.5f}, {0.1f, 0.1f}, {0.5f, 0.5f}}},
        {"Atk", 0, 0.6f, 0.75f, Clip::Random, {"Ammo1", "Ammo2"}, 0.1f, 0.1f, false},
        {"Die", 0, 0.6f, 0.75f, Clip::Fixed, {"Ammo3"}, 0.1f, 0.1f, true},
    };
    // Used by "Atk" and both "IdleC" rows, so the jet sounds the same before and after its push
    // ends.
    const std::vector<Cue> atk{{"Atk", 5}, {"Swim", 10}};
    // The narrow "IdleC" row has to come first: at 0.3 it matches and runs the jet, at 0.6 the
    // general row takes over with the cues alone. "Die-" clears the inversion along with the dead
    // flag, so the body does not keep its reversed state after that row.
    d.rows = {
        {{"Die", "DieGround"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Die", 2}}},
        {{"Swim"}, W::Any(), 0, A::None, {{"Swim", 5}}},
        {{"SwimFast"}, W::Any(), 0, A::None, {{"Swim", 5}, {"Swim", 10}}},
        {{"Swim-"}, W::Any(), 0, A::None, {{"Swim", 5}}},
        {{"Atk"}, W::Any(), SetAttack, A::None, atk},
        // The jet in the first 40 percent of the state's first pass (CameMove::RunPush).
        // Its unhandled "Flush" cue is left out: it would sound nothing and keep no slot.
        {{"IdleC"}, W::Below(0.4), 0, A::RunPush, atk},
        {{"IdleC"}, W::Any(), 0, A::None, atk},
        {{"OnGround"}, W::Any(), SetReset, A::Push, {{"Swim", 5}, {"Swim", 10}}, 0, 40.0f},
        {{"Eat"}, W::Any(), SetReset | SetConstrained, A::None, {{"Atk", 1}}},
        {{"ToHide", "ToHide-"}, W::Any(), SetReset, A::None, {}},
        {{"Die-"}, W::Any(), ClearInvert | ClearDead, A::None, {{"Atk", 1}}},
    };
    // The two sides are mirrored by using different components: spineY enters the right bones
    // negated in the second and the left bones as it is in the first.
    d.bends = {
        {K::Euler, {"Body"}, kZero, kZero, -kSpineX, {}, {}},
        {K::Euler, {"Tentacles"}, 4.0f * kSpineY, kZero, -2.0f * kSpineX, {}, {}},
        {K::Euler, Range("Right", 0, 8), kZero, -kSpineY, -kSpineX, {}, {}},
        {K::Euler, Range("Left", 0, 8), kSpineY, kZero, -kSpineX, {}, {}},
    };
    return d;
}
Traits CameTraits() {
    Traits t = ByRoot(0.5f);
    t.holdStates = {"ToHide", "ToHide-"};
    // Turns on the mirrored pitch target of the frame's medium step; the hooks at the end set
    // OnInvert and turn the rig to match.
    t.reverses = true;
    t.rollK = 2.0f;
    return t;
}

} // namespace

// Classes that share a bone list, such as Mosa, Ichthy and Mega, need the same bone fields, while
// their clip lists may differ. Mega is reflected separately below because it adds the dash fields.
SWIMMER_DEFINE(MosaMove, MOSA_MOVE_BONES, MOSA_MOVE_CLIPS, Mosa, MosaTraits)
SWIMMER_REFLECT(MosaMove, MOSA_MOVE_BONES, MOSA_MOVE_CLIPS)
SWIMMER_DEFINE(IchthyMove, MOSA_MOVE_BONES, ICHTHY_MOVE_CLIPS, Ichthy, IchthyTraits)
SWIMMER_REFLECT(IchthyMove, MOSA_MOVE_BONES, ICHTHY_MOVE_CLIPS)
SWIMMER_DEFINE(PlesioMove, PLESIO_MOVE_BONES, PLESIO_MOVE_CLIPS, Plesio, PlesioTraits)
SWIMMER_REFLECT(PlesioMove, PLESIO_MOVE_BONES, PLESIO_MOVE_CLIPS)
SWIMMER_DEFINE(DunkMove, DUNK_MOVE_BONES, DUNK_MOVE_CLIPS, Dunk, DunkTraits)
SWIMMER_REFLECT(DunkMove, DUNK_MOVE_BONES, DUNK_MOVE_CLIPS)
SWIMMER_DEFINE(LeedMove, DUNK_MOVE_BONES, LEED_MOVE_CLIPS, Leed, LeedTraits)
SWIMMER_REFLECT(LeedMove, DUNK_MOVE_BONES, LEED_MOVE_CLIPS)
SWIMMER_DEFINE(HeliMove, DUNK_MOVE_BONES, HELI_MOVE_CLIPS, Heli, HeliTraits)
SWIMMER_REFLECT(HeliMove, DUNK_MOVE_BONES, HELI_MOVE_CLIPS)
SWIMMER_DEFINE(ArcheMove, ARCHE_MOVE_BONES, ARCHE_MOVE_CLIPS, Arche, ArcheTraits)
SWIMMER_REFLECT(ArcheMove, ARCHE_MOVE_BONES, ARCHE_MOVE_CLIPS)
SWIMMER_DEFINE(CameMove, CAME_MOVE_BONES, CAME_MOVE_CLIPS, Came, CameTraits)
SWIMMER_REFLECT(CameMove, CAME_MOVE_BONES, CAME_MOVE_CLIPS)
SWIMMER_DEFINE(MegaMove, MOSA_MOVE_BONES, MOSA_MOVE_CLIPS, Mega, MegaTraits)

PLAYER_FRAME_REFLECT(MegaMove, MOSA_MOVE_BONES, MOSA_MOVE_CLIPS,
                     ReflectPlayerBlock(t, false, [](engine::TypeBuilder<MegaMove>& b) {
                         // The three fields are one state: SprintTime and CanSendMessage are set
                         // afresh when Sprint turns true.
                         b.Field("Sprint", &MegaMove::Sprint);
                         b.Field("SprintTime", &MegaMove::SprintTime);
                         b.Field("CanSendMessage", &MegaMove::CanSendMessage);
                     });)

// ---------------------------------------------------------------- the dash

bool MegaMove::DecideStep() {
    // An AI-driven or dead body takes the plain step and cannot start a dash.
    if (UseAI || Health == 0.0f) return SwimmerFrame::DecideStep();
    // Read here because the dash branches return without reaching SwimmerFrame::DecideStep, and
    // the push needs a direction for this step. For the same reason the last line calls
    // PlayerFrame directly, which avoids a second reading.
    TakeSwimDirection();
    const bool button = platform::controls::Controls::ActiveDevice().Action10().IsPressed();
    // The starting step leaves the animator alone; "Attack" and "Move" are first written in the
    // step after it.
    if (button && !Sprint) {
        Sprint = true;
        SprintTime = 0.0f;
        CanSendMessage = true;
        return true;
    }
    if (Sprint) {
        // The button has no effect while the dash runs. With a fixed step of 0.02 the timer reads
        // 0.02 in the step after the start, then 0.04, until it reaches kDashTime.
        SprintTime += engine::Time::FixedDeltaTime();
        if (SprintTime >= kDashTime) {
            // The animator is reset before Sprint falls, so the attack pose does not outlast the
            // dash. This step answers false; a button still held starts a new dash in the next
            // one.
            anm->SetBool(AnimatorParameters::Attack, false);
            anm->SetInteger(AnimatorParameters::Move, 0);
            Sprint = false;
            return false;
        }
        anm->SetBool(AnimatorParameters::Attack, true);
        // The move value is chosen anew in each dash step, so it changes when CanSwim does during
        // a leap.
        anm->SetInteger(AnimatorParameters::Move, CanSwim ? 2 : 1);
        return true;
    }
    return PlayerFrame::DecideStep();
}

void MegaMove::SurfaceOrAir() {
    // MediumStep calls this only for a living body that is neither submerged nor on the ground, so
    // a dash under water does not come here.
    if (!Sprint) {
        SwimmerFrame::SurfaceOrAir();
        return;
    }
    // Through the leap the pitch is held; high enough above the water line the
    // leap is reported once per dash, with or without a message to send.
    if (CanSendMessage && Object().Position().y - waterY >= kLeapHeight) {
        auto* sender = GetComponent<platform::quests::QuestMessageSender>();
        if (sender && sender->MessageCount() > 0) sender->SendToMessageSystem(0);
        CanSendMessage = false;
    }
}

// The dash push needs no stick input. It also keeps the vertical part of the direction out of the
// water, because the flattening is done in the base method that is skipped here.
void MegaMove::MoveFixedUpdate(CurrAnm anm, engine::Vector3 dir) {
    if (!Sprint) {
        SwimmerFrame::MoveFixedUpdate(std::move(anm), dir);
        return;
    }
    MoveVec = dir * (kDashFactor * Player::Instance->Speed());
    // Acceleration mode ignores mass, so the strength depends on the direction, the player's speed
    // and the dash factor.
    body->AddForce(MoveVec, engine::ForceMode::Acceleration);
}

// ---------------------------------------------------------------- the reversal and the jet

bool CameMove::ReversesFor(std::string_view behavior) {
    namespace names = BehaviorNames;
    // Hunt and food match as endings, so a prefixed behavior name counts too; battle must match
    // the whole string.
    return names::EndsWith(behavior, names::Hunt) || names::EndsWith(behavior, names::Food) ||
           behavior == names::Battle;
}

// The behavior is read after the base step, so a change made during that step counts at once. For
// a player-driven or dead body OnInvert is left as it stands.
bool CameMove::DecideStep() {
    const bool go = SwimmerFrame::DecideStep();
    if (UseAI && Health != 0.0f) OnInvert = ReversesFor(behavior);
    return go;
}

// Flips each bend term that uses spineY, on the tentacles and both sides; the body bone uses
// spineX alone and is unaffected.
void CameMove::AfterPose() {
    if (OnInvert) spineY = -spineY;
}

void CameMove::Bends() {
    // The animation writes a fresh pose each frame, so the half-turn does not build up.
    reverse = engine::Mathf::Lerp(reverse, OnInvert ? 180.0f : 0.0f, Ang_T);
    // The angle eases in: at Ang_T 0.1 it goes from 0 to 18, then 34.2, toward 180. Root is swung
    // about the object's position first, and the base then adds pitch and roll in Root's own axes.
    engine::Require(Root.Get(), "Root bone").RotateAround(Object().Position(), engine::Vector3::Up(), reverse);
    SwimmerFrame::Bends();
}

// Does the work of the A::RunPush row. Under water the jet goes along the thrust direction taken
// at the start of the step, or against it while inverted; elsewhere it does nothing.
void CameMove::RunPush() {
    if (!IsInWater) return;
    Move(OnInvert ? -SwimDirection() : SwimDirection(), kJet);
}
