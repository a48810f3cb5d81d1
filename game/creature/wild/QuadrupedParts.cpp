/*
 * Shared building blocks for four-legged species: bend functions, limb names, a base definition
 * and helpers that add ready-made rows to a chain. A species starts from the base, then adds its
 * own cues and calls the row helpers on the chain. The helpers number their rows, so a caller has
 * to fit its own numbers around them.
 */
#include "game/creature/wild/QuadrupedParts.h"

#include "game/creature/wild/WildCreature.h"

using engine::Quaternion;
using IkType = Creature::IkType;

namespace wild::quad {

Quaternion SpineAboutZ(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, s.spineX);
}

Quaternion TailAgainstSpine(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, -s.spineX);
}

Quaternion HipRoll(const WildSpecies& s) {
    return Quaternion::Euler(-s.roll, 0.0f, 0.0f);
}

// The left shoulder turns about its own y: the rigs' shoulders are not mirrored.
Quaternion LeftShoulderRoll(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, s.roll, 0.0f);
}

Quaternion JawDown(const WildSpecies& s) {
    return Quaternion::Euler(-s.lastHit, 0.0f, 0.0f);
}

// These are the same twelve names that Quadruped writes into the legs, so a bone list that
// includes them covers all four limbs.
std::vector<std::string> Limbs() {
    return {"Left_Arm0", "Right_Arm0", "Left_Arm1", "Right_Arm1", "Left_Hand", "Right_Hand",
            "Left_Hips", "Right_Hips", "Left_Leg",  "Right_Leg",  "Left_Foot", "Right_Foot"};
}

// Idles, forces, pain clips, bends and the chain are left for the caller. The prefix starts equal
// to the code.
SpeciesDef Quadruped(const char* code, Family family, std::vector<std::string> bones,
                     std::vector<std::string> clips, IkType ik, float feetOffset) {
    SpeciesDef d;
    d.code = code;
    d.prefix = code;
    d.family = family;
    d.defined = true;
    d.bones = std::move(bones);
    d.clips = std::move(clips);
    d.plan.pose = {ik, 40.0f, 0.0f, true, 0.5f};
    d.lean = {10.0f, 0.1f, 20.0f, false};
    d.steps = {"Medstep", "Medsplash", "Largestep", "Largesplash", 0.75f, 1.25f, 1.0f, 1.25f, 1.0f, 1.0f};
    LegDef& l = d.legs;
    l.ikType = ik;
    l.rLeg1 = "Right_Hips", l.rLeg2 = "Right_Leg", l.rLeg3 = "Right_Foot";
    l.lLeg1 = "Left_Hips", l.lLeg2 = "Left_Leg", l.lLeg3 = "Left_Foot";
    l.rArm1 = "Right_Arm0", l.rArm2 = "Right_Arm1", l.rArm3 = "Right_Hand";
    l.lArm1 = "Left_Arm0", l.lArm2 = "Left_Arm1", l.lArm3 = "Left_Hand";
    l.feetOffset = feetOffset;
    d.cues = FootfallCues();
    return d;
}

CueDef DryOrWet(const char* name, float pitchLo, float pitchHi, ClipChoice dry, ClipChoice wet) {
    // The parameters come dry first, but the list holds wet first: Anywhere also holds in water,
    // so the dry clip must come last.
    CueDef c = Body(name, pitchLo, pitchHi, {wet, dry});
    c.At({Place::InOrOnWater, Place::Anywhere});
    return c;
}

// (a "Step1" only sounds, a "Step2" pushes up to 0.8) and backing.
void StandWalkRows(Chain& c, std::vector<StateCase> walk, std::vector<std::string> stepOnly) {
    c.Add(1, {"Idle1A", "Idle2A", "Die1", "Die2"})
        .Stop()
        .Set(kReset, In({"Die1", "Die2"}))
        .Cues({{"Growl", 2}, {"Die", 12}}, In({"Die1"}).Alive())
        .Cues({{"Growl", 2}, {"Die", 10}}, In({"Die2"}).Alive());
    Row& r = c.Add(2, std::move(walk));
    When pushing;
    // This reads r.states because walk was moved from above. With Walk, Step1 and Step2, just Walk
    // goes in; Step2 gets its own push with a limit.
    for (const StateCase& s : r.states)
        if (s.state != "Step1" && s.state != "Step2") pushing.states.push_back(s.state);
    r.Push(PushDir::Forward, Force::Walk, pushing)
        .Push(PushDir::Forward, Force::Walk, In({"Step2"}).Nt(Window::AtMost(0.8)))
        .Cues({{"Growl", 1}, {"Step", 6}, {"Step", 13}}, In({"WalkGrowl"}))
        .Cues({{"Step", 6}, {"Step", 13}}, In({"Walk"}));
    When others;
    for (const std::string& s : stepOnly) others.states.push_back(s);
    r.Cue("Step", 9, others);
}

// Takes five numbers in a row: first = 8 fills rows 8 to 12.
void EatSitSleepRows(Chain& c, int first) {
    c.Add(first, {"EatA"}).Cue("Chew", 10);
    c.Add(first + 1, {"EatB"}).Cues({{"Chew", 1}, {"Chew", 4}, {"Chew", 8}, {"Chew", 12}});
    c.Add(first + 2, {"EatC"}).Set(kReset);
    c.Add(first + 3, {"ToSit", "SitIdle"}).Set(kConstrained);
    c.Add(first + 4, {"Sleep"}).Set(kReset | kConstrained).Cue("Repose", 2);
}

// Takes no and no + 1, right before left, with the same two footfalls.
void StrafeRows(Chain& c, int no, std::vector<StateCase> right, std::vector<StateCase> left, int first, int second) {
    c.Add(no, std::move(right)).Push(PushDir::Right, Force::Side).Cues({{"Step", first}, {"Step", second}});
    c.Add(no + 1, std::move(left)).Push(PushDir::Left, Force::Side).Cues({{"Step", first}, {"Step", second}});
}

} // namespace wild::quad
