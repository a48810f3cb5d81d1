/*
 * Describes three winged species as data: bones, clips, forces, state rows, sound cues, bone bends
 * and limb names. A single builder takes a Kind, fills in what the species share and branches
 * where they differ. The bend functions keep no state: they read the species' current angles and
 * return a rotation, and the builder stores them beside the bones they turn. Rows name cues, and
 * cues name clips, so a renamed cue or clip has to change in all the lists that mention it. The
 * definitions at the end pass one Kind per class, and registration follows them.
 */
#include "game/creature/wild/Flyers.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/wild/WildBehavior.h"

using engine::Quaternion;
using engine::Mathf;
using namespace wild;
using IkType = Creature::IkType;

namespace {

constexpr Creature::IdleCodes kFlyerIdles{1, 2, 3, 0, 4, 5, 6, 0};

enum class Kind { Quet, Ptera, Dimo };

// ---------------------------------------------------------------- bends

Quaternion RootBank(const WildSpecies& s) {
    return Quaternion::Euler(s.roll, s.pitch, 0.0f);
}
// Quet's wing roots only roll; Ptera and Dimo also sweep them with the bank.
Quaternion QuetRightWing(const WildSpecies& s) {
    // The two wing roots are mirrored and move for a positive pitch alone. At pitch 50 the right
    // one gives Clamp(-50, -35, 0) = -35 and the left one 35; at pitch -20 both clamp to 0.
    return Quaternion::Euler(s.roll * 0.5f, 0.0f, Mathf::Clamp(-s.pitch, -35.0f, 0.0f));
}
Quaternion QuetLeftWing(const WildSpecies& s) {
    return Quaternion::Euler(s.roll * 0.5f, 0.0f, Mathf::Clamp(s.pitch, 0.0f, 35.0f));
}
Quaternion SweptRightWing(const WildSpecies& s) {
    // One wing sweeps back per bank. At roll -20 the right wing gets y = -20 while the left one
    // clamps 20 down to 0; at roll 20 the two swap. The limit is 35 degrees.
    return Quaternion::Euler(s.roll * 0.5f, Mathf::Clamp(s.roll, -35.0f, 0.0f), Mathf::Clamp(-s.pitch, -35.0f, 0.0f));
}
Quaternion SweptLeftWing(const WildSpecies& s) {
    return Quaternion::Euler(s.roll * 0.5f, Mathf::Clamp(-s.roll, -35.0f, 0.0f), Mathf::Clamp(s.pitch, 0.0f, 35.0f));
}
Quaternion QuetRightArm(const WildSpecies& s) {
    // The y range is uneven, so the two arms differ in a bank: at roll 30 the right arm gets -15
    // and the left one 10. The bank is added to z after the clamp, so z can pass 90: pitch 40 with
    // roll 30 gives 40 + 15 = 55, but pitch 90 with roll 60 gives 120.
    return Quaternion::Euler(0.0f, Mathf::Clamp(-s.roll, -15.0f, 10.0f),
                             Mathf::Clamp(s.pitch, 0.0f, 90.0f) + Mathf::Abs(s.roll) * 0.5f);
}
Quaternion QuetLeftArm(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, Mathf::Clamp(s.roll, -15.0f, 10.0f),
                             Mathf::Clamp(-s.pitch, -90.0f, 0.0f) - Mathf::Abs(s.roll) * 0.5f);
}
Quaternion PteraRightArm(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, Mathf::Clamp(s.pitch, 0.0f, 90.0f) + Mathf::Abs(s.roll) * 0.5f);
}
Quaternion PteraLeftArm(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, Mathf::Clamp(-s.pitch, -90.0f, 0.0f) - Mathf::Abs(s.roll) * 0.5f);
}
Quaternion DimoRightArm(const WildSpecies& s) {
    // Same shape as Ptera's arm with a smaller share of the bank: pitch 40 and roll 30 give 40 +
    // 10 = 50 here, against 55 there.
    return Quaternion::Euler(0.0f, 0.0f, Mathf::Clamp(s.pitch, 0.0f, 90.0f) + Mathf::Abs(s.roll) / 3.0f);
}
Quaternion DimoLeftArm(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, Mathf::Clamp(-s.pitch, -90.0f, 0.0f) - Mathf::Abs(s.roll) / 3.0f);
}
Quaternion RightHand(const WildSpecies& s) {
    // The hand turns against its arm. At pitch 40 and roll 30 this gives -40 - 30 = -70 where the
    // right arm has a positive z, and the left hand mirrors it with 70. Change the signs of arm
    // and hand together.
    return Quaternion::Euler(0.0f, 0.0f, Mathf::Clamp(-s.pitch, -90.0f, 0.0f) - Mathf::Abs(s.roll));
}
Quaternion LeftHand(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, Mathf::Clamp(s.pitch, 0.0f, 90.0f) + Mathf::Abs(s.roll));
}
Quaternion DimoRightHand(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, Mathf::Clamp(-s.pitch, -90.0f, 0.0f) - Mathf::Abs(s.roll) * 0.5f);
}
Quaternion DimoLeftHand(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, Mathf::Clamp(s.pitch, 0.0f, 90.0f) + Mathf::Abs(s.roll) * 0.5f);
}
Quaternion NeckLook(const WildSpecies& s) {
    // The x angle is built from the product headY * headX, which is 0 while the head looks along
    // just one axis, so this correction is for a look that turns and nods at once.
    return Quaternion::Euler(-OverYawMax(s.headY * s.headX, s.Yaw_Max), -s.headY, s.headX);
}
Quaternion TailAgainstSpine(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, -s.spineX);
}
Quaternion JawAside(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, s.lastHit, 0.0f);
}

// ---------------------------------------------------------------- the species

SpeciesDef MakeFlyer(Kind kind) {
    const bool quet = kind == Kind::Quet, ptera = kind == Kind::Ptera, dimo = kind == Kind::Dimo;
    // The code doubles as the stem of the voice clips: "Quet" gives Quet1, Quet2 and Quet3, so
    // voice[0] is the clip numbered 1.
    const char* code = quet ? "Quet" : ptera ? "Ptera" : "Dimo";
    const std::vector<std::string> voice = Names(code, 1, 3);
    SpeciesDef d;
    d.code = code;
    d.prefix = code;
    d.family = Family::Flyer;
    d.defined = true;
    d.behavior = &WildBehavior::Flyer();
    // Names counts both ends: 0 to 6 makes seven neck bones, and Dimo's 0 to 3 makes four. The
    // same list is used again for the neck bends, so the two cannot drift apart.
    const std::vector<std::string> neck = Names("Neck", 0, dimo ? 3 : 6);
    // The plain bone names in the bends and legs below all come from this list. Names starting
    // with "@" are not listed here.
    d.bones = Join({{"Root"}, neck, dimo ? Names("Tail", 0, 5) : std::vector<std::string>{},
                    {"Right_Wing0", "Left_Wing0", "Right_Wing1", "Left_Wing1", "Right_Hand", "Left_Hand", "Left_Hips",
                     "Right_Hips", "Left_Leg", "Right_Leg", "Left_Foot", "Right_Foot"}});
    // Quet has no "Bite" clip, which is why its Bite cue further down plays "Bigstep" instead.
    std::vector<std::string> clips =
        quet ? std::vector<std::string>{"Waterflush", "Wind", "Hit_jaw", "Hit_head", "Hit_tail", "Medstep",
                                        "Medsplash", "Swallow", "Idlecarn", "Sniff2", "Bigstep", "Largesplash"}
        : ptera ? std::vector<std::string>{"Waterflush", "Wind", "Hit_jaw", "Hit_head", "Hit_tail", "Smallstep",
                                           "Smallsplash", "Swallow", "Idlecarn", "Bite", "Sniff2", "Bigstep",
                                           "Largesplash"}
                : std::vector<std::string>{"Waterflush", "Wind", "Hit_jaw", "Hit_head", "Hit_tail", "Smallstep",
                                           "Smallsplash", "Idlecarn", "Bite", "Sniff2", "Swallow", "Medstep",
                                           "Medsplash"};
    d.clips = Join({clips, voice});
    d.plan.idles = kFlyerIdles;
    d.plan.clearFlags = Creature::ClearReset | Creature::ClearConstrained | Creature::ClearLevitation |
                        Creature::ClearAttack | Creature::ClearJump;
    d.plan.pose = {IkType::Flying, dimo ? 64.0f : 32.0f, 0.0f, true, 0.5f};
    // This assigns a whole Forces value, so the lift and flight fields must be set after it or
    // they would be overwritten.
    d.forces = quet ? Forces{20, 100, 10, 16} : ptera ? Forces{10, 100, 5, 8} : Forces{10, 40, 5, 8};
    d.forces.lift = 50;
    d.forces.flightPitch = dimo ? 50.0f : 100.0f;
    d.forces.flightBase = dimo ? 100.0f : 200.0f;
    // In flight it thrusts along minus its Root's right axis, the long axis of its body.
    d.thrust = {"Root", ThrustAxis::Axis::Right};
    // Keep these two in step: the wind loop takes the third source, and Dimo, which has no loop,
    // asks for two.
    d.windLoop = !dimo;
    d.sourceCount = dimo ? 2 : 3; // voice, body and the wind loop

    // ---- rows
    Chain& c = d.chain;
    Row& still = c.Add(1, {"IdleA", "Die1", "Die2", "Fall"})
                     .Stop()
                     .Set(kReset, In({"Die1", "Die2", "Fall"}));
    // Dimo is left out: its Die2 gets the row's Stop but not the zero velocity.
    if (!dimo) still.Vel(Velocity::Zero, In({"Die2"}));
    // The fall's cry starts again on every step of its first tenth, so the copies overlap.
    still.Set(kLevitation, In({"Fall"}))
        .OnGround(true, In({"Fall"}).InWater())
        .OneShot(voice[1].c_str(), 0, In({"Fall"}).Nt(Window::Below(0.1)))
        .Cues({{"Growl", 1}, {"Die", 11}}, In({"Die1"}).Alive())
        .Cue("Die", 0, In({"Die2"}).Alive());
    c.Add(2, {"Walk"}).Push(PushDir::Forward, Force::Walk).Cues({{"Step", 5}, {"Step", 12}});
    c.Add(3, {"Run", "FlightToRun", "RunToFlight"})
        .Set(kLevitation)
        .Push(PushDir::Forward, Force::Run)
        .Cues({{"Step", 5}, {"Step", 6}, {"Sniff", 7}, {"Sniff", 8}});
    c.Add(4, {"Walk-"}).Push(PushDir::Backward, Force::Back).Cues({{"Step", 5}, {"Step", 12}});
    c.Add(5, {"Strafe+"}).Push(PushDir::Right, Force::Side).Cues({{"Step", 5}, {"Step", 12}});
    c.Add(6, {"Strafe-"}).Push(PushDir::Left, Force::Side).Cues({{"Step", 5}, {"Step", 12}});
    // The flags and the upward push share one window, past 0.5, so the animal stays down for the
    // first half of the clip. Changing one window alone would lift it without the jump flag, or
    // set the flag without the lift.
    c.Add(7, {"Takeoff"})
        .Set(kLevitation | kJump, Nt(Window::Above(0.5)))
        .Push(PushDir::WorldUp, Force::Lift, Nt(Window::Above(0.5)))
        .Cues({{"Sniff", 7}, {"Sniff", 8}});
    c.Add(8, {"Flight", "FlightGrowl", "Glide", "GlideGrowl"})
        .Set(kLevitation)
        .Bank(true)
        .Push(PushDir::Thrust, Force::Flight)
        .Cues({{"Sniff", 5}, {"Sniff", 6}}, In({"Flight"}))
        .Cues({{"Atk", ptera ? 3 : 2}, {"Sniff", 5}}, In({"FlightGrowl"}))
        .Cue("Growl", 2, In({"GlideGrowl"}));
    // Hovering is steered by the move code with a fixed push of 100: 1, 2 and 3 go forward, -1
    // back, -10 right and 10 left. A FlyAtk begun on the ground gets 50 upward on top of the hover
    // force.
    c.Add(9, {"Statio", "StatioGrowl", "IdleD", "FlyAtk"})
        .Set(kLevitation)
        .Bank(false)
        .Set(kAttack, In({"FlyAtk"}))
        .Push(PushDir::WorldUp, Force::Hover)
        .PushValue(PushDir::WorldUp, 50.0f, In({"FlyAtk"}).OnGround())
        .PushValue(PushDir::Forward, 100.0f, MoveIs({1, 2, 3}))
        .PushValue(PushDir::Backward, 100.0f, MoveIs({-1}))
        .PushValue(PushDir::Right, 100.0f, MoveIs({-10}))
        .PushValue(PushDir::Left, 100.0f, MoveIs({10}))
        .Cues({{"Sniff", 5}, {"Sniff", 6}}, In({"Statio"}))
        .Cue("Atk", quet ? 3 : 2, In({"StatioGrowl"}))
        .Cues({{"Atk", 2}, {"Step", 10}}, In({"IdleD"}))
        .Cues({{"Atk", 3}, {"Bite", quet ? 7 : 8}}, In({"FlyAtk"}));
    c.Add(10, {"Landing"}).Set(kLevitation).Cues({{"Step", 2}, {"Step", 3}});
    // The row is kept by reference so that Quet's three pecks can be added to the same row 11.
    Row& idleB = c.Add(11, {"IdleB"}).Cue("Atk", 2);
    if (quet) idleB.Cues({{"Bite", 5}, {"Bite", 8}, {"Bite", 10}});
    c.Add(12, {"IdleC", "ToSleep"}).Set(kReset | kConstrained);
    c.Add(13, {"EatA", "EatB", "Sleep"})
        .Set(kReset | kConstrained)
        .Cue("Food", 1, In({"EatA"}))
        .Cue(quet ? "Step" : "Bite", 0, In({"EatB"}))
        .Cue("Repose", 1, In({"Sleep"}));
    c.Add(14, {"EatC"}).Set(kReset);
    // The one row here that clears kDead, so it is what brings a dead flyer back to life.
    c.Add(15, {"Die-"}).Set(kConstrained).Cue("Atk", 2).Clear(kDead);

    // ---- cues
    d.steps = quet ? StepSounds{"Medstep", "Medsplash", "Bigstep", "Largesplash", 0.75f, 1.25f, 1.0f, 1.25f, 1.0f, 1.0f}
              : ptera
                  ? StepSounds{"Smallstep", "Smallsplash", "Bigstep", "Largesplash", 0.75f, 1.25f, 0.8f, 1.0f, 1.0f, 1.0f}
                  : StepSounds{"Smallstep", "Smallsplash", "Medstep", "Medsplash", 0.75f, 1.25f, 0.8f, 1.0f, 0.5f, 0.5f};
    // This replaces the whole cue list, so it has to come before the push_backs. The rows also
    // sound "Step" and "Die", which are not added below and so have to come from here.
    d.cues = FootfallCues();
    // Dimo picks between its first and third voice clips at half volume; the other two have a
    // single growl, their second clip.
    d.cues.push_back(dimo ? Voice("Growl", 1.5f, 1.75f, {{"Dimo1", 0.5f}, {"Dimo3", 0.5f}})
                          : Voice("Growl", 1.0f, 1.25f, {voice[1].c_str()}));
    d.cues.push_back(quet ? Body("Bite", 1.5f, 1.75f, {{"Bigstep", 0.25f}}) : Body("Bite", 1.5f, 1.75f, {{"Bite", 0.5f}}));
    d.cues.push_back(Voice("Repose", quet ? 1.0f : 3.0f, quet ? 1.25f : 3.25f, {{"Idlecarn", 0.25f}}));
    d.cues.push_back(Voice("Food", quet ? 1.0f : 3.0f, quet ? 1.25f : 3.25f, {{"Swallow", 0.1f}}));
    // A draw of 0..3: the first voice clip, the third (Dimo: the second), or silence twice.
    d.cues.push_back(Voice("Atk", quet ? 1.0f : ptera ? 1.5f : 1.0f, quet ? 1.25f : 1.75f,
                           {voice[0].c_str(), (dimo ? voice[1] : voice[2]).c_str(), "", ""}));
    // The clips and places pair up by position: "Waterflush" belongs to InWater and "Sniff2" to
    // Anywhere. Anywhere also holds in water, so it has to stay last.
    d.cues.push_back(Body("Sniff", 1.5f, 1.75f, {{"Waterflush", 0.25f, 0.5f}, {"Sniff2", 0.1f, 0.2f}})
                         .At({Place::InWater, Place::Anywhere}));
    d.pain = voice;

    // ---- bends and feet
    d.bends = {{{"Root"}, RootBank}};
    if (quet) {
        d.bends.push_back({{"Right_Wing0"}, QuetRightWing});
        d.bends.push_back({{"Left_Wing0"}, QuetLeftWing});
        d.bends.push_back({{"@Child:Right_Wing0"}, QuetRightArm});
        d.bends.push_back({{"@Child:Left_Wing0"}, QuetLeftArm});
    } else {
        d.bends.push_back({{"Right_Wing0"}, SweptRightWing});
        d.bends.push_back({{"Left_Wing0"}, SweptLeftWing});
        d.bends.push_back({{"@Child:Right_Wing0"}, ptera ? PteraRightArm : DimoRightArm});
        d.bends.push_back({{"@Child:Left_Wing0"}, ptera ? PteraLeftArm : DimoLeftArm});
    }
    d.bends.push_back({{"Right_Hand"}, dimo ? DimoRightHand : RightHand});
    d.bends.push_back({{"Left_Hand"}, dimo ? DimoLeftHand : LeftHand});
    // One function serves the whole neck and the head, eight bones for Quet and Ptera and five for
    // Dimo, so a change to its angles is repeated along that many bones.
    d.bends.push_back({Join({neck, {"@Head"}}), NeckLook});
    if (dimo) d.bends.push_back({Names("Tail", 0, 5), TailAgainstSpine});
    d.bends.push_back({{"@Jaw"}, JawAside, true});
    // The wings stand in for the arms, so the limb set has four limbs although the animal walks on
    // two.
    LegDef& l = d.legs;
    l.ikType = IkType::Flying;
    l.rLeg1 = "Right_Hips", l.rLeg2 = "Right_Leg", l.rLeg3 = "Right_Foot";
    l.lLeg1 = "Left_Hips", l.lLeg2 = "Left_Leg", l.lLeg3 = "Left_Foot";
    l.rArm1 = "Right_Wing0", l.rArm2 = "Right_Wing1", l.rArm3 = "Right_Hand";
    l.lArm1 = "Left_Wing0", l.lArm2 = "Left_Wing1", l.lArm3 = "Left_Hand";
    l.feetOffset = 0.0f;
    return d;
}

} // namespace

WILD_DEFINITION(Quet, MakeFlyer(Kind::Quet))
WILD_DEFINITION(Ptera, MakeFlyer(Kind::Ptera))
WILD_DEFINITION(Dimo, MakeFlyer(Kind::Dimo))

// Registered after the definitions they reflect.
ENGINE_REGISTER(Quet)
ENGINE_REGISTER(Ptera)
ENGINE_REGISTER(Dimo)
