/*
 * Describes the Sarco species as data: one builder fills a SpeciesDef with bones, clips, forces, a
 * chain of rows keyed by animation state, sound cues and bone bends, and the definition macro
 * takes the result. Rows and cues meet only through strings: a row names a cue such as "Growl",
 * and the cue list gives it a pitch range and clips. The bend functions turn the creature's
 * current angles into rotations and are tied to bones by name in the same way.
 */
#include "game/creature/wild/Amphibians.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/wild/WildBehavior.h"

using engine::Quaternion;
using namespace wild;

namespace {

// ---------------------------------------------------------------- bends

Quaternion RootPitch(const WildSpecies& s) {
    // The clamp stops the body at vertical: a pitch of 120 gives 90.
    return Quaternion::Euler(0.0f, engine::Mathf::Clamp(s.pitch, -90.0f, 90.0f), 0.0f);
}
Quaternion NeckLook(const WildSpecies& s) {
    // No bone is passed in, so the neck bones and the head listed for this function get the same
    // rotation.
    return Quaternion::Euler(0.0f, -s.headY, -s.headX);
}
Quaternion SpineBend(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, -s.spineY, -s.spineX);
}
Quaternion TailBend(const WildSpecies& s) {
    // Takes the spine's own values with the opposite sign of SpineBend: a spineX of 10 bends the
    // spine bones by -10 and the tail bones by 10.
    return Quaternion::Euler(0.0f, s.spineY, s.spineX);
}
Quaternion JawRecoil(const WildSpecies& s) {
    // The value of lastHit is used directly as degrees, so at zero the jaw is not turned.
    return Quaternion::Euler(0.0f, s.lastHit, 0.0f);
}

// ---------------------------------------------------------------- Sarco

SpeciesDef MakeSarco() {
    SpeciesDef d;
    d.code = "Sarco";
    d.prefix = "Sarco";
    d.family = Family::Amphibian;
    d.behavior = &WildBehavior::Amphibian();
    d.defined = true;
    d.bones = Join({{"Root"}, Names("Spine", 0, 3), Names("Neck", 0, 2), Names("Tail", 0, 8),
                    {"Left_Arm0", "Right_Arm0", "Left_Arm1", "Right_Arm1", "Left_Hand", "Right_Hand", "Left_Hips",
                     "Right_Hips", "Left_Leg", "Right_Leg", "Left_Foot", "Right_Foot"}});
    // Holds the clips named by the step settings, the cues spelled out below and the pain list.
    // Keep it in line with them when adding a sound.
    d.clips = Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Medstep", "Medsplash", "Sniff2", "Bite",
                     "Swallow", "Largestep", "Largesplash", "Idlecarn"},
                    Names("Sarco", 1, 3)});
    d.plan.idles = {1, 2, 3, 0, 4, 0, 0, 0};
    d.plan.clearFlags = Creature::ClearAttack | Creature::ClearConstrained | Creature::ClearLevitation |
                        Creature::ClearReset;
    // The head looks around only on the ground.
    d.plan.pose = {Creature::IkType::Convex, 48.0f, 20.0f, true, 0.5f};
    d.headLooksOnGroundOnly = true;
    d.thrust = {"Root", ThrustAxis::Axis::Right};
    d.swim = {20, 40, 20, 100};
    d.steps = {"Medstep", "Medsplash", "Largestep", "Largesplash", 0.75f, 1.25f, 1.0f, 1.25f, 1.0f, 1.0f};

    // Walk, run and strafe rows share this pair, so changing a number moves the footfall in all of
    // them.
    const std::pair<const char*, int> step6{"Step", 6}, step13{"Step", 13};
    Chain& c = d.chain;
    c.Add(1, {"Idle1A", "Idle2A"}).Stop();
    c.Add(2, {"Die1", "Die2", "SwimDie"}).Set(kReset).Stop().Cues({{"Atk", 1}, {"Die", 12}}, Alive());
    // The steps and the lunges act in the first 0.7 of their first cycle only.
    const Window early = Window::Below(0.7);
    // Walk and WalkGrowl have no window; the other five do. In() narrows a setting further: only
    // the two lunges raise kAttack, while the push of 30 is given for the whole row.
    c.Add(3, {"Walk", "WalkGrowl", {"Step1", early}, {"Step2", early}, {"StepAtk1", early}, {"StepAtk2", early},
              {"ToIdle1C", early}})
        .Set(kAttack, In({"StepAtk1", "StepAtk2"}))
        .PushValue(PushDir::Forward, 30.0f)
        .Cue("Growl", 2, In({"WalkGrowl"}))
        .Cues({step6, step13}, In({"Walk", "WalkGrowl"}))
        .Cue("Step", 9, In({"Step1", "Step2", "ToIdle1C"}))
        .Cues({{"Atk", 2}, {"Bite", 4}}, In({"StepAtk1", "StepAtk2"}));
    // WalkAtk sits with the runs, so it gets their push of 75, two and a half times that of row 3.
    c.Add(4, {"Run", "RunGrowl", "WalkAtk"})
        .Set(kAttack, In({"WalkAtk"}))
        .PushValue(PushDir::Forward, 75.0f)
        .Cue("Growl", 2, In({"RunGrowl"}))
        .Cues({step6, step13}, In({"Run", "RunGrowl"}))
        .Cues({{"Atk", 2}, {"Bite", 6}}, In({"WalkAtk"}));
    c.Add(5, {"Step1-", "Step2-", "ToIdle2C", "ToEatA", "ToEatC"}).PushValue(PushDir::Backward, 20.0f).Cue("Step", 8);
    // Neither the number nor the sign alone tells the side: 1- and 2+ push right, 1+ and 2- push
    // left.
    c.Add(6, {"Strafe1-", "Strafe2+"}).PushValue(PushDir::Right, 8.0f).Cues({step6, step13});
    c.Add(7, {"Strafe1+", "Strafe2-"}).PushValue(PushDir::Left, 8.0f).Cues({step6, step13});
    c.Add(8, {"EatA"}).Set(kReset | kConstrained).Cue("Food", 4);
    c.Add(9, {"Idle1B", "Idle1C", "Idle2B"}).Cue("Growl", 1);
    c.Add(10, {"Idle2C"}).Set(kReset).Cue("Sniff", 1);
    // Together with SwimDie- in row 16, these states undo the three deaths of row 2. A new death
    // state needs a counterpart that clears kDead, or nothing in this chain does.
    c.Add(11, {"Die1-", "Die2-"}).Set(kConstrained).Cue("Growl", 3).Clear(kDead);
    c.Add(12, {"Swim", "SwimGlide", "Swim-"}).Cue("Swim", kCurrentSlot);
    // SwimFastGrowl sounds "Atk" despite its name, so it draws from that cue's clips and not from
    // Sarco3.
    c.Add(13, {"SwimFast", "SwimGrowl", "SwimFastGrowl"})
        .Cue("Atk", 2, In({"SwimFastGrowl"}))
        .Cue("Growl", 2, In({"SwimGrowl"}))
        .Cue("Swim", kCurrentSlot);
    c.Add(14, {"SwimAtk", "SwimFastAtk"})
        .Set(kAttack)
        .Cue("Atk", 2)
        .Cues({{"Bite", 3}, {"Bite", 8}}, In({"SwimAtk"}))
        .Cue("Bite", 10, In({"SwimFastAtk"}))
        .Cue("Swim", kCurrentSlot);
    c.Add(15, {"SwimEat"}).Set(kReset | kConstrained).Cue("Food", 2);
    c.Add(16, {"SwimDie-"}).Cue("Atk", 2).Clear(kDead);

    CueDef swimCue = Body("Swim", 0.75f, 1.0f, {{"Waterflush", 0.1f}});
    // The cue is built outside the list so that its place can be set before it is copied in.
    swimCue.At({Place::OnWater});
    d.cues = FootfallCues();
    // Appended, not assigned: the rows use a "Step" cue that this list lacks, and assigning would
    // drop the shared footfall cues.
    d.cues.insert(d.cues.end(), {
        swimCue,
        Voice("Growl", 1.0f, 1.25f, {{"Sarco3", 0.75f}}),
        // A draw of three: the third plays nothing but uses the slot.
        Voice("Atk", 1.0f, 1.25f, {{"Sarco1", 0.75f}, {"Sarco2", 0.75f}, {"", 0.75f}}),
        Voice("Sniff", 1.0f, 1.25f, {{"Sniff2", 0.5f}}),
        Voice("Food", 1.0f, 1.25f, {{"Swallow", 0.75f}}),
        Body("Bite", 0.75f, 1.0f, {{"Bite", 1.0f}}),
    });
    d.pain = Names("Sarco", 1, 3);
    d.bends = {
        {{"Root"}, RootPitch},
        {Join({Names("Neck", 0, 2), {"@Head"}}), NeckLook},
        {Names("Spine", 0, 3), SpineBend},
        {Names("Tail", 0, 8), TailBend},
        {{"@Jaw"}, JawRecoil, true},
    };
    // Three bones for each limb, from the trunk outward, spelled as in d.bones; rename them in
    // both places. The IK type repeats the one in d.plan.pose.
    d.legs.ikType = Creature::IkType::Convex;
    d.legs.rLeg1 = "Right_Hips";
    d.legs.rLeg2 = "Right_Leg";
    d.legs.rLeg3 = "Right_Foot";
    d.legs.lLeg1 = "Left_Hips";
    d.legs.lLeg2 = "Left_Leg";
    d.legs.lLeg3 = "Left_Foot";
    d.legs.rArm1 = "Right_Arm0";
    d.legs.rArm2 = "Right_Arm1";
    d.legs.rArm3 = "Right_Hand";
    d.legs.lArm1 = "Left_Arm0";
    d.legs.lArm2 = "Left_Arm1";
    d.legs.lArm3 = "Left_Hand";
    return d;
}

} // namespace

WILD_DEFINITION(Sarco, MakeSarco())

// Registered after the definitions they reflect.
ENGINE_REGISTER(Sarco)
