/*
 * Builds the species definitions for the rearing plant-eaters and the long-necked sauropods.
 * PlantEater adapts the shared quadruped base, MakeIgua and MakeArge fill in a full chain, cues
 * and bends, and the remaining species copy one of those two and patch it. The patches find rows
 * by number and cues by name, so renumbering or renaming in a base builder also means changing its
 * descendants. Bends are assembled by BendsWith from neck zones, which is where the species differ
 * most in how they look around.
 */
#include "game/creature/wild/RearingQuadrupeds.h"

#include "engine/scene/TypeRegistration.h"
#include "game/creature/wild/QuadrupedParts.h"

using engine::Quaternion;
using namespace wild;
using namespace wild::quad;
using IkType = Creature::IkType;

namespace {

// Rise code 4 for all; for the sauropods it is also their second idle code.
constexpr Creature::IdleCodes kRearingIdles{1, 2, 3, 4, 5, 6, 7, 4};
// The rise code stands both second and last here, so changing it means changing both entries.
constexpr Creature::IdleCodes kSauropodIdles{1, 4, 0, 0, 2, 3, 5, 4};

// ---------------------------------------------------------------- neck bends

Quaternion IguaLowNeck(const WildSpecies& s) {
    // The sideways angle headX goes to two axes at once; IguaHighNeck does the same without the
    // nod.
    return Quaternion::Euler(s.headY, s.headX, s.headX);
}
Quaternion IguaHighNeck(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, s.headX, s.headX);
}
// Makes up for the upper neck, which does not nod: with headY at 5 the two low neck bones get 5
// each, the next two get 0 and the head gets 15.
Quaternion IguaHead(const WildSpecies& s) {
    return Quaternion::Euler(3.0f * s.headY, 0.0f, 0.0f);
}
// The coupling term takes the third axis, negated, and headX the second, the other way round from
// NeckLook of the armoured species.
Quaternion OuraNeck(const WildSpecies& s) {
    return Quaternion::Euler(s.headY, s.headX, -OverYawMax(s.headY * s.headX, s.Yaw_Max));
}
// Para's nod grows toward the head: with headY at 10, Neck0 and Neck1 get 0, Neck2 gets 10, Neck3
// gets 15 and the head 20.
Quaternion ParaNeck3(const WildSpecies& s) {
    return Quaternion::Euler(1.5f * s.headY, s.headX, s.headX);
}
Quaternion ParaHead(const WildSpecies& s) {
    return Quaternion::Euler(2.0f * s.headY, s.headX, s.headX);
}
Quaternion LongNeckSide(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, s.headX);
}
Quaternion LongNeckNodSide(const WildSpecies& s) {
    return Quaternion::Euler(s.headY, 0.0f, s.headX);
}
Quaternion LongNeckNod(const WildSpecies& s) {
    return Quaternion::Euler(s.headY, 0.0f, 0.0f);
}
// Turns sideways through the coupling term alone, so with headY at zero the top gets no sideways
// turn of its own. BrachNeckTop adds headX on the third axis.
Quaternion ArgeNeckTop(const WildSpecies& s) {
    return Quaternion::Euler(s.headY, -OverYawMax(s.headY * s.headX, s.Yaw_Max), 0.0f);
}
Quaternion BrachNeckTop(const WildSpecies& s) {
    return Quaternion::Euler(s.headY, -OverYawMax(s.headY * s.headX, s.Yaw_Max), s.headX);
}

// Spine, neck zones, tail, then (the rearing species) hips and shoulders, jaw.
std::vector<Bend> BendsWith(std::vector<Bend> neck, bool shoulders) {
    std::vector<Bend> b = {{Names("Spine", 0, 4), SpineAboutZ}};
    // The entries can be moved out because neck is this function's own copy and is not used again.
    for (Bend& n : neck) b.push_back(std::move(n));
    b.push_back({Names("Tail", 0, 8), TailAgainstSpine});
    // The sauropods pass false and get no roll in hips or shoulders.
    if (shoulders) {
        b.push_back({{"Right_Hips", "Left_Hips", "Right_Arm0"}, HipRoll});
        b.push_back({{"Left_Arm1"}, LeftShoulderRoll});
    }
    b.push_back({{"@Jaw"}, JawDown, true});
    return b;
}

// The plant-eaters open no attack window: only the reset and the pin are
// cleared each step, and the dying step leaves "Attack" as it is.
SpeciesDef PlantEater(const char* code, Family family, std::vector<std::string> bones, std::vector<std::string> clips,
                      float feetOffset) {
    SpeciesDef d = Quadruped(code, family, std::move(bones), std::move(clips), IkType::Quad, feetOffset);
    // Assigns instead of adding, so flags Quadruped chose are dropped. A row that set kAttack here
    // would therefore leave it on, and no row in these chains does.
    d.plan.clearFlags = Creature::ClearReset | Creature::ClearConstrained;
    d.plan.attackOffAtDeath = false;
    return d;
}

// ---------------------------------------------------------------- Igua

SpeciesDef MakeIgua(const char* code, const char* prefix, const char* voice, int voices) {
    // code names the species, while prefix and voice can be borrowed: Olorotitan runs with Para's
    // prefix and clips.
    SpeciesDef d = PlantEater(code, Family::RearingQuadruped,
                              Join({Names("Spine", 0, 4), Names("Neck", 0, 3), Names("Tail", 0, 8), Limbs()}),
                              Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Medstep", "Medsplash", "Sniff2",
                                     "Chew", "Largestep", "Largesplash", "Idleherb"},
                                    Names(voice, 1, voices)}),
                              -0.5f);
    // Needed because Quadruped uses code as the prefix too.
    d.prefix = prefix;
    d.plan.idles = kRearingIdles;
    d.plan.pose.maxX = 50.0f;
    d.forces = {15, 80, 15, 8};
    // The 0.0 is the lean's t, left at zero because the last field takes Ang_T in its place.
    // MakePara switches that off and gives a fixed 0.1.
    d.lean = {10.0f, 0.0f, 20.0f, true};
    Chain& c = d.chain;
    StandWalkRows(c, {"Walk", "WalkGrowl", "Step1", "Step2", "ToEatA", "ToEatC", "ToIdle1D"},
                  {"Step1", "Step2", "ToEatA", "ToEatC", "ToIdle1D"});
    c.Add(3, {"Run", "RunGrowl"})
        .Push(PushDir::Forward, Force::Run)
        .Lean()
        .Cue("Growl", 2, In({"RunGrowl"}))
        .Cues({{"Step", 5}, {"Step", 12}});
    c.Add(4, {"Step1-", "Step2-", "ToSit1"}).Push(PushDir::Backward, Force::Back).Cue("Step", 9);
    // This family's strafes: "+" right, "-" left.
    StrafeRows(c, 5, {"Strafe1+", "Strafe2+"}, {"Strafe1-", "Strafe2-"}, 5, 12);
    // Fills rows 7 to 11 and needs the "Chew" and "Repose" cues defined below.
    EatSitSleepRows(c, 7);
    c.Add(12, {"SitGrowl"}).Set(kConstrained).Cue("Growl", 2);
    c.Add(13, {"Idle1B"}).Cue("Growl", 2);
    c.Add(14, {"Idle1C"}).Cue("Growl", 1);
    c.Add(15, {"Idle1D"}).Set(kReset).Cue("Sniff", 1);
    c.Add(16, {"Idle2B", "Idle2C"}).Cue("Growl", 2);
    c.Add(17, {"ToRise1", "ToRise2"}).Set(kReset).Cues({{"Sniff", 3}, {"Growl", 1}});
    // Coming down from the rise lands with a "Hit" at 7, a splash in water. The row sets no reset
    // here; Para adds it.
    c.Add(18, {"ToRise1-", "ToRise2-"}).Cue("Hit", 7);
    c.Add(19, {"Rise1Idle", "Rise2Idle"}).Set(kReset);
    c.Add(20, {"Rise1Growl", "Rise2Growl"}).Set(kReset).Cue("Growl", 1);
    c.Add(21, {"Die1-", "Die2-"}).Clear(kDead).Cue("Growl", 3);

    // Starts with no clips because the number of voices is a parameter; the loop adds voice1 up to
    // the last one.
    CueDef growl = Voice("Growl", 1.0f, 1.25f, {});
    for (const std::string& v : Names(voice, 1, voices)) growl.clips.emplace_back(v.c_str());
    d.cues.push_back(growl);
    d.cues.push_back(Voice("Chew", 1.0f, 1.25f, {{"Chew", 0.5f}}));
    d.cues.push_back(Voice("Sniff", 1.0f, 1.25f, {{"Sniff2", 0.5f}}));
    d.cues.push_back(Voice("Repose", 1.0f, 1.25f, {{"Idleherb", 0.25f}}));
    d.cues.push_back(DryOrWet("Hit", 1.0f, 1.25f, {"Largestep"}, {"Largesplash"}));
    d.pain = Names(voice, 1, voices);
    d.bends = BendsWith({{{"Neck0", "Neck1"}, IguaLowNeck}, {{"Neck2", "Neck3"}, IguaHighNeck}, {{"@Head"}, IguaHead}},
                        true);
    return d;
}

// Igua with its own voices and one bend shared by the whole neck and the head, so the head gets no
// extra nod.
SpeciesDef MakeOura() {
    SpeciesDef d = MakeIgua("Oura", "Oura", "Oura", 3);
    d.bends = BendsWith({{Join({Names("Neck", 0, 3), {"@Head"}}), OuraNeck}}, true);
    return d;
}

SpeciesDef MakePara(const char* code) {
    SpeciesDef d = MakeIgua(code, "Para", "Para", 4);
    d.lean.t = 0.1f;
    d.lean.tIsAngT = false;
    Chain& c = d.chain;
    // Row 14 is Idle1C: it keeps its time of 1 but calls instead of growling.
    c.No(14).ReplaceCue("Growl", 1, "Call", 1);
    // Splits the shared row so that Idle2C can call while Idle2B still growls. Idle2C has to leave
    // the old row first, or it would be listed in both. The new row takes number 16 as well, which
    // leaves 18 and 20 below pointing at the rise rows.
    c.No(16).states = {"Idle2B"};
    c.InsertAfter(16, 16, {"Idle2C"}).Cue("Call", 2);
    c.No(18).Set(kReset);
    // Igua's growl covers both states, so it is dropped before each state gets its own sound; the
    // reset set by the row stays.
    c.No(20).DropCues().Cue("Call", 1, In({"Rise1Growl"})).Cue("Growl", 1, In({"Rise2Growl"}));
    // The four voices are divided, two for the growl and two for the call. The pain sounds still
    // use all four from MakeIgua.
    d.FindCue("Growl")->clips = {"Para1", "Para2"};
    d.cues.push_back(Voice("Call", 1.0f, 1.25f, {"Para3", "Para4"}));
    d.bends = BendsWith({{{"Neck0", "Neck1"}, IguaHighNeck},
                         {{"Neck2"}, IguaLowNeck},
                         {{"Neck3"}, ParaNeck3},
                         {{"@Head"}, ParaHead}},
                        true);
    return d;
}

// Para in everything but its code and its gathering, which is set to Always.
SpeciesDef MakeOlorotitan() {
    SpeciesDef d = MakePara("Olorotitan");
    d.gather = GatherSources::Always;
    return d;
}

// ---------------------------------------------------------------- the sauropods

SpeciesDef MakeArge(const char* code, float feetOffset, float poseT) {
    // Seventeen neck bones, Neck0 to Neck16; the zones in the bends below must cover that range
    // without gaps.
    SpeciesDef d = PlantEater(code, Family::Sauropod,
                              Join({Names("Spine", 0, 4), Names("Tail", 0, 8), Names("Neck", 0, 16), Limbs()}),
                              Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Largestep", "Largesplash",
                                     "Idleherb", "Chew"},
                                    Names(code, 1, 4)}),
                              feetOffset);
    d.plan.idles = kSauropodIdles;
    d.plan.pose.t = poseT;
    d.forces = {12, 30, 11, 5};
    // Takes out the running lean from Quadruped; row 3 has no Lean() call.
    d.lean = {};
    // Replaces the medium footfalls, whose clips are not in this species' list.
    d.steps.step = "Largestep";
    d.steps.splash = "Largesplash";
    Chain& c = d.chain;
    c.Add(1, {"IdleA", "Die"})
        .Stop()
        .Set(kReset, In({"Die"}))
        .Cues({{"Growl", 3}, {"Die", 12}}, In({"Die"}).Alive());
    c.Add(2, {"Walk", "WalkGrowl"})
        .Push(PushDir::Forward, Force::Walk)
        .Cue("Growl", 1, In({"WalkGrowl"}))
        .Cues({{"Step", 5}, {"Step", 12}});
    c.Add(3, {"Run", "RunGrowl"})
        .Push(PushDir::Forward, Force::Run)
        .Cue("Growl", 2, In({"RunGrowl"}))
        .Cues({{"Step", 5}, {"Step", 12}});
    c.Add(4, {"Walk-", "WalkGrowl-"})
        .Push(PushDir::Backward, Force::Back)
        .Cue("Growl", 4, In({"WalkGrowl-"}))
        .Cues({{"Step", 5}, {"Step", 12}});
    StrafeRows(c, 5, {"Strafe-"}, {"Strafe+"}, 5, 12);
    // EatA chews without a reset, while EatB and EatC set it.
    c.Add(7, {"EatA"}).Cue("Chew", 10);
    c.Add(8, {"EatB"}).Set(kReset);
    c.Add(9, {"EatC"}).Set(kReset).Cues({{"Chew", 1}, {"Chew", 4}, {"Chew", 8}, {"Chew", 12}});
    // Going down, sitting and getting up share one row and are pinned as well as reset.
    c.Add(10, {"ToSit", "ToSit-", "SitIdle"}).Set(kReset | kConstrained);
    c.Add(11, {"Sleep"}).Set(kReset | kConstrained).Cue("Repose", 1);
    c.Add(12, {"SitGrowl"}).Set(kReset | kConstrained).Cue("Growl", 2);
    c.Add(13, {"IdleB"}).Cue("Growl", 2);
    c.Add(14, {"RiseIdle"}).Set(kReset);
    c.Add(15, {"RiseGrowl"}).Set(kReset).Cue("Growl", 2);
    c.Add(16, {"ToRise"}).Set(kReset).Cue("Growl", 5);
    c.Add(17, {"ToRise-"}).Set(kReset).Cues({{"Growl", 1}, {"Hit", 4}});
    c.Add(18, {"Die-"}).Clear(kDead).Cue("Growl", 3);

    CueDef growl = Voice("Growl", 1.0f, 1.25f, {});
    for (const std::string& v : Names(code, 1, 4)) growl.clips.emplace_back(v.c_str());
    d.cues.push_back(growl);
    d.cues.push_back(Voice("Chew", 1.0f, 1.25f, {{"Chew", 0.75f}}));
    d.cues.push_back(Voice("Repose", 0.7f, 0.8f, {{"Idleherb", 0.25f}}));
    d.cues.push_back(DryOrWet("Hit", 1.0f, 1.25f, {"Largestep", 1.5f}, {"Largesplash", 1.5f}));
    d.pain = Names(code, 1, 4);
    // The neck works in zones: bones 0 to 9 turn sideways by headX, and bones 8 to 16 with the
    // head nod by headY. Bones 8 and 9 do both, so the two ranges overlap.
    d.bends = BendsWith({{Names("Neck", 0, 7), LongNeckSide},
                         {{"Neck8", "Neck9"}, LongNeckNodSide},
                         {{"Neck10", "Neck11"}, LongNeckNod},
                         {Join({Names("Neck", 12, 16), {"@Head"}}), ArgeNeckTop}},
                        false);
    return d;
}

// Arge's chain with changed sitting and sleeping rows, stronger forces and its own neck zones.
SpeciesDef MakeBrach() {
    SpeciesDef d = MakeArge("Brach", -0.6f, 0.25f);
    d.forces = {15, 30, 15, 5};
    Chain& c = d.chain;
    // Set adds to what a row holds, so Arge's actions are cleared first; otherwise the reset would
    // remain beside the pin.
    c.No(10).actions.clear();
    c.No(10).Set(kConstrained);
    // Falling asleep joins the sleep row and so gets its reset and pin.
    c.No(11).states.emplace_back("ToSleep");
    c.No(11).ReplaceCue("Repose", 1, "Repose", 2);
    c.No(12).actions.clear();
    c.No(12).Set(kConstrained).Cue("Growl", 7);
    // Changes the cue in place, raising Arge's 0.7 to 0.8 to the range the rearing species use.
    d.FindCue("Repose")->pitchLo = 1.0f;
    d.FindCue("Repose")->pitchHi = 1.25f;
    // No zone overlaps here: 0 to 7 turn sideways, 8 to 14 nod, and the top two with the head do
    // both plus the coupling term.
    d.bends = BendsWith({{Names("Neck", 0, 7), LongNeckSide},
                         {Names("Neck", 8, 14), LongNeckNod},
                         {Join({Names("Neck", 15, 16), {"@Head"}}), BrachNeckTop}},
                        false);
    return d;
}

} // namespace

// Arge and Brach differ in the arguments for foot offset and pose.t as well as in the patches;
// Igua passes one name for code, prefix and voice.
WILD_DEFINITION(Igua, MakeIgua("Igua", "Igua", "Igua", 3))
WILD_DEFINITION(Oura, MakeOura())
WILD_DEFINITION(Olorotitan, MakeOlorotitan())
WILD_DEFINITION(Para, MakePara("Para"))
WILD_DEFINITION(Arge, MakeArge("Arge", -0.1f, 0.1f))
WILD_DEFINITION(Brach, MakeBrach())

// Registered after the definitions they reflect.
ENGINE_REGISTER(Igua)
ENGINE_REGISTER(Oura)
ENGINE_REGISTER(Olorotitan)
ENGINE_REGISTER(Para)
ENGINE_REGISTER(Arge)
ENGINE_REGISTER(Brach)
