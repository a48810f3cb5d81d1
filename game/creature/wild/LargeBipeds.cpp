/*
 * Describes the large two-legged species as data, built in layers. A base builder sets what they
 * all share, and Carn adds a full set of state rows, cues and bends. Most others start from a
 * finished Carn and patch it: Gigano goes through Rex, and Spino goes through Spino_NoSwim and
 * adds swimming. Pachy starts from the base and writes its own rows. A change to Carn's rows or
 * cues therefore reaches all but Pachy, and a change to Rex reaches Gigano too. Builders return by
 * value, so a patch does not touch the definition it started from.
 */
#include "game/creature/wild/LargeBipeds.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/wild/WildBehavior.h"


using engine::Quaternion;
using engine::Vector3;
using namespace wild;

namespace {

constexpr Creature::IdleCodes kIdles1To7{1, 2, 3, 4, 5, 6, 7, 0};

// ---------------------------------------------------------------- bends

// Carn's spine, neck and head: the look about z, then the nod about x.
Quaternion LookThenNod(const WildSpecies& s) {
    // Quaternion products do not commute: swapping the factors gives another pose as soon as headX
    // and headY are both nonzero.
    return Quaternion::AngleAxis(s.headX, Vector3::Forward()) * Quaternion::AngleAxis(-s.headY, Vector3::Right());
}
Quaternion TailAboutZ(const WildSpecies& s) {
    return Quaternion::AngleAxis(-s.spineX, Vector3::Forward());
}
Quaternion HipLean(const WildSpecies& s) {
    return Quaternion::Euler(-s.roll, 0.0f, 0.0f);
}
Quaternion JawOpen(const WildSpecies& s) {
    return Quaternion::Euler(s.lastHit, 0.0f, 0.0f);
}
// Spino's body pitches about its Root while it swims.
Quaternion RootPitch(const WildSpecies& s) {
    return Quaternion::Euler(engine::Mathf::Clamp(s.pitch, -90.0f, 90.0f), 0.0f, 0.0f);
}
// Gigano's rig turns about y: the look, then the nod.
Quaternion GiganoLook(const WildSpecies& s) {
    return Quaternion::AngleAxis(-s.headX, Vector3::Up()) * Quaternion::AngleAxis(-s.headY, Vector3::Right());
}
Quaternion GiganoTail(const WildSpecies& s) {
    return Quaternion::AngleAxis(s.spineX, Vector3::Up());
}
Quaternion GiganoRightHip(const WildSpecies& s) {
    // Gigano's hips need opposite signs, so roll 10 gives -10 here and 10 on the left. That is why
    // there are two functions where HipLean serves both hips of the other rigs.
    return Quaternion::Euler(0.0f, 0.0f, -s.roll);
}
Quaternion GiganoLeftHip(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, s.roll);
}
Quaternion PachySpine(const WildSpecies& s) {
    return Quaternion::Euler(-s.headY, 0.0f, s.headX);
}
Quaternion PachyNeck(const WildSpecies& s) {
    // Differs from the spine bend by the y term, which takes the product headY * headX: headY 10
    // and headX 20 pass 200 to OverYawMax, while a look along one axis passes 0.
    return Quaternion::Euler(-s.headY, -OverYawMax(s.headY * s.headX, s.Yaw_Max), s.headX);
}
Quaternion PachyTail(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, -s.spineX);
}
Quaternion PachyJaw(const WildSpecies& s) {
    // The sign is the reverse of JawOpen, so the two jaw functions cannot be exchanged between
    // rigs.
    return Quaternion::Euler(-s.lastHit, 0.0f, 0.0f);
}

// ---------------------------------------------------------------- the shape

std::vector<std::string> CarnBones() {
    // Names counts both ends, so this gives Spine0 to Spine2, Neck0 to Neck2 and Tail2 to Tail6.
    // The last six names must match the leg names set in LargeBiped.
    return Join({Names("Spine", 0, 2), Names("Neck", 0, 2), Names("Tail", 2, 6),
                 {"Left_Hips", "Right_Hips", "Left_Leg", "Right_Leg", "Left_Foot0", "Right_Foot0"}});
}

// voices is the number of the last voice clip: "Carn" with 4 adds Carn1 to Carn4 after the eleven
// shared clips. A cue that names a higher number would have no clip in this list.
std::vector<std::string> HunterClips(const char* voice, int voices) {
    return Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Bigstep", "Largesplash", "Largestep", "Idlecarn",
                  "Bite", "Swallow", "Sniff1"},
                 Names(voice, 1, voices)});
}

// Leaves the chain, the pain clips and the bends empty for the caller to fill. The footfall cues
// are already in place, so callers append to d.cues rather than assign it.
SpeciesDef LargeBiped(const char* code, const char* prefix, std::vector<std::string> bones,
                      std::vector<std::string> clips) {
    SpeciesDef d;
    d.code = code;
    d.prefix = prefix;
    d.family = Family::LargeBiped;
    d.defined = true;
    d.bones = std::move(bones);
    d.clips = std::move(clips);
    d.plan.idles = kIdles1To7;
    d.plan.pose = {Creature::IkType::LgBiped, 65.0f, 0.0f, true, 0.5f};
    d.forces = {50, 128, 50, 25};
    d.lean = {5.0f, 0.05f, 20.0f, false};
    d.steps = {"Bigstep", "Largesplash", "Largestep", "Largesplash", 0.75f, 1.25f, 1.0f, 1.25f, 1.0f, 1.0f};
    d.legs.ikType = Creature::IkType::LgBiped;
    d.legs.rLeg1 = "Right_Hips";
    d.legs.rLeg2 = "Right_Leg";
    d.legs.rLeg3 = "Right_Foot0";
    d.legs.lLeg1 = "Left_Hips";
    d.legs.lLeg2 = "Left_Leg";
    d.legs.lLeg3 = "Left_Foot0";
    d.cues = FootfallCues();
    return d;
}


// Gives all the listed states the same single window. This is how one state can sit in two rows,
// such as "Step1+" with Above(0.5) in row 2 and Below(0.5) in row 3.
std::vector<StateCase> WithWindow(const std::vector<std::string>& states, Window w) {
    std::vector<StateCase> out;
    for (const std::string& s : states) {
        StateCase c(s);
        c.windows = {w};
        out.push_back(std::move(c));
    }
    return out;
}

// ---------------------------------------------------------------- Carn

SpeciesDef MakeCarn() {
    SpeciesDef d = LargeBiped("Carn", "Carn", CarnBones(), HunterClips("Carn", 4));
    Chain& c = d.chain;
    c.Add(1, {"Idle1A", "Idle2A", "Die1", "Die2"})
        .Stop()
        .Set(kReset, In({"Die1", "Die2"}))
        .Cues({{"Atk", 2}, {"Die", 12}}, In({"Die1"}).Alive())
        .Cues({{"Atk", 2}, {"Die", 10}}, In({"Die2"}).Alive());
    // The second half of a step or turn: one footfall, no push.
    std::vector<StateCase> row2 = WithWindow(
        {"Step1+", "Step2+", "ToIdle1C", "ToIdle2B", "ToIdle2D", "ToEatA", "ToEatC", "StepAtk1", "StepAtk2"},
        Window::Above(0.5));
    c.Add(2, row2).Cue("Step", 9);
    std::vector<StateCase> row3 = {"Walk", "WalkGrowl"};
    // The temporary list lives until the loop ends, so its elements can be moved out.
    for (StateCase& s : WithWindow({"Step1+", "Step2+", "ToIdle2B", "ToIdle1C", "ToIdle2D", "ToEatA", "ToEatC"},
                                   Window::Below(0.5)))
        row3.push_back(std::move(s));
    c.Add(3, row3)
        .Push(PushDir::Forward, Force::Walk)
        .Cues({{"Growl", 1}, {"Step", 6}, {"Step", 13}}, In({"WalkGrowl"}))
        .Cues({{"Step", 6}, {"Step", 13}}, In({"Walk"}))
        .Cues({{"Step", 8}, {"Step", 12}},
              In({"Step1+", "Step2+", "ToIdle2B", "ToIdle1C", "ToIdle2D", "ToEatA", "ToEatC"}));
    // The two step attacks push here below 0.6 and sound a footfall in row 2 above 0.5, so their
    // windows overlap between 0.5 and 0.6. Look at both rows before changing either limit.
    c.Add(4, {"Run", "RunGrowl", "WalkAtk1", "WalkAtk2", {"StepAtk1", Window::Below(0.6)}, {"StepAtk2", Window::Below(0.6)}})
        .Push(PushDir::Forward, Force::Run)
        .Lean()
        .Set(kAttack, In({"WalkAtk1", "WalkAtk2", "StepAtk1", "StepAtk2"}))
        .Cues({{"Step", 6}, {"Step", 13}}, In({"Run"}))
        .Cues({{"Growl", 1}, {"Step", 6}, {"Step", 13}}, In({"RunGrowl"}))
        .Cues({{"Atk", 2}, {"Step", 6}, {"Bite", 9}, {"Step", 13}}, In({"WalkAtk1", "WalkAtk2"}))
        .Cues({{"Atk", 2}, {"Bite", 5}}, In({"StepAtk1", "StepAtk2"}));
    // ToSleep2 is listed again in row 12 without a window; here it is moved back between 0.4 and
    // 0.8.
    c.Add(5, WithWindow({"Step1-", "Step2-", "ToSleep2"}, Window::Between(0.4, 0.8)))
        .Push(PushDir::Backward, Force::Back)
        .Cue("Step", 12);
    // The sign in the name means opposite sides in the two stances: "Strafe1-" and "Strafe2+" both
    // go right, and the other two go left.
    c.Add(6, {"Strafe1-", "Strafe2+"}).Push(PushDir::Right, Force::Side).Cues({{"Step", 6}, {"Step", 13}});
    c.Add(7, {"Strafe1+", "Strafe2-"}).Push(PushDir::Left, Force::Side).Cues({{"Step", 6}, {"Step", 13}});
    c.Add(8, {"IdleAtk1", "IdleAtk2"}).Stop().Set(kAttack).Cues({{"Atk", 1}, {"Step", 3}, {"Bite", 6}});
    c.Add(9, {"EatA"}).Set(kReset | kConstrained).Cues({{"Food", 4}, {"Bite", 5}});
    c.Add(10, {"EatB", "EatC"}).Set(kReset | kConstrained);
    c.Add(11, {"Sleep"}).Set(kReset | kConstrained).Cue("Repose", 2);
    c.Add(12, {"ToSleep1", "ToSleep2"}).Set(kReset | kConstrained);
    c.Add(13, {"ToIdle2A"}).Cue("Sniff", 1);
    c.Add(14, {"Idle1B"}).Cue("Growl", 2);
    c.Add(15, {"Idle1C"}).Cues({{"Sniff", 4}, {"Sniff", 7}, {"Sniff", 10}});
    c.Add(16, {"Idle2B"}).Set(kReset).Cues({{"Bite", 4}, {"Bite", 6}, {"Bite", 8}});
    c.Add(17, {"Idle2C"}).Cue("Growl", 2);
    c.Add(18, {"Idle2D"}).Set(kReset).Cue("Atk", 2);
    c.Add(19, {"Die1-", "Die2-"}).Set(kConstrained).Clear(kDead).Cue("Growl", 3);

    d.cues.push_back(Voice("Growl", 1.0f, 1.25f, {"Carn1", "Carn2"}));
    d.cues.push_back(Voice("Atk", 0.75f, 1.75f, {{"Carn3", 0.5f}, {"Carn4", 0.5f}}));
    d.cues.push_back(Body("Bite", 0.5f, 0.75f, {{"Bite", 2.0f}}));
    d.cues.push_back(Voice("Sniff", 1.0f, 1.25f, {{"Sniff1", 0.5f}}));
    d.cues.push_back(Voice("Food", 1.0f, 1.25f, {{"Swallow", 0.5f}}));
    d.cues.push_back(Voice("Repose", 0.75f, 1.25f, {{"Idlecarn", 0.25f}}));
    d.pain = {"Carn1", "Carn3", "Carn4"};
    // The look skips Spine1, although CarnBones lists it, and turns Spine0, Spine2, the neck and
    // the head.
    d.bends = {
        {Join({{"Spine0", "Spine2"}, Names("Neck", 0, 2), {"@Head"}}), LookThenNod},
        {Names("Tail", 2, 6), TailAboutZ},
        {{"Right_Hips", "Left_Hips"}, HipLean},
        {{"@Jaw"}, JawOpen, true},
    };
    return d;
}

// A member on Carn's chain and cues under its own prefix and voice clips.
SpeciesDef OverCarn(const char* code, const char* prefix, const char* voice, int voices) {
    // Starts from a fresh Carn, so rows, forces and bends are kept. Carn's cues name clips such as
    // "Carn1", so the voice must be renamed along with the clip list, or the cues would ask for
    // clips this species does not have. The clip and pain lists are replaced whole.
    SpeciesDef d = MakeCarn();
    d.code = code;
    d.prefix = prefix;
    d.RenameVoice("Carn", voice);
    d.clips = HunterClips(voice, voices);
    d.pain = Names(voice, 1, voices);
    return d;
}

SpeciesDef MakeSpinoNoSwim() {
    SpeciesDef d = OverCarn("Spino_NoSwim", "Spino", "Spino", 4);
    // The cue is looked up by name and used at once, so "Food" must remain among Carn's cues. The
    // same holds for the other FindCue patches below.
    d.FindCue("Food")->clips = {{"Swallow", 0.1f}};
    return d;
}

SpeciesDef MakeBary() {
    SpeciesDef d = OverCarn("Bary", "Bary", "Bary", 4);
    d.FindCue("Atk")->clips = {{"Bary3", 0.5f}, {"Bary4", 0.6f}};
    return d;
}

SpeciesDef MakeRex() {
    SpeciesDef d = OverCarn("Rex", "Rex", "Rex", 5);
    // Rows 13 to 18 are Carn's standing idles, from ToIdle2A to Idle2D. Renumbering Carn's chain
    // would put the stop on the wrong rows.
    for (int no = 13; no <= 18; ++no) d.chain.No(no).PrependStop();
    d.FindCue("Growl")->clips = {"Rex1", "Rex2", "Rex5"};
    d.pain = {"Rex2", "Rex3", "Rex4"};
    return d;
}

SpeciesDef MakeGigano() {
    SpeciesDef d = MakeRex();
    // The prefix and the clips stay Rex's; the rig, the forces and the bends are what change. The
    // new bone list still has the hip, leg and foot names that the inherited legs use.
    d.code = "Gigano";
    d.bones = Join({Names("Spine", 0, 3), Names("Neck", 0, 2), Names("Tail", 1, 20),
                    {"Left_Hips", "Left_Leg", "Left_Foot0", "Right_Hips", "Right_Leg", "Right_Foot0"}});
    d.forces = {10, 25, 10, 5};
    d.bends = {
        {Join({Names("Spine", 0, 3), Names("Neck", 0, 2), {"@Head"}}), GiganoLook},
        {Names("Tail", 1, 20), GiganoTail},
        {{"Right_Hips"}, GiganoRightHip},
        {{"Left_Hips"}, GiganoLeftHip},
        {{"@Jaw"}, JawOpen, true},
    };
    return d;
}

SpeciesDef MakeSpino() {
    SpeciesDef d = MakeSpinoNoSwim();
    d.code = "Spino";
    d.behavior = &WildBehavior::SwimmingBiped();
    // The thrust and the RootPitch bend both name "Root", which Carn's bones lack, so it is added
    // here.
    d.bones.insert(d.bones.begin(), "Root");
    d.thrust = {"Root", ThrustAxis::Axis::Up};
    d.swim = {20, 40, 20, 100};
    Chain& c = d.chain;
    // The swimming rows continue after Carn's last row, 19. A row added to Carn must not take a
    // number from 20 to 24.
    c.Add(20, {"Swim", "SwimGlide", "Swim-"}).Cue("Swim", kCurrentSlot);
    c.Add(21, {"SwimFast", "SwimGrowl", "SwimFastGrowl"})
        .Cue("Atk", 2, In({"SwimFastGrowl"}))
        .Cue("Growl", 2, In({"SwimGrowl"}))
        .Cue("Swim", kCurrentSlot);
    c.Add(22, {"SwimFastAtk", "SwimAtk"})
        .Set(kAttack)
        .Cue("Atk", 2)
        .Cue("Bite", 10, In({"SwimFastAtk"}))
        .Cues({{"Bite", 3}, {"Bite", 8}}, In({"SwimAtk"}))
        .Cue("Swim", kCurrentSlot);
    c.Add(23, {"SwimEat"}).Set(kReset | kConstrained).Cue("Food", 2);
    c.Add(24, {"SwimDie-"}).Clear(kDead).Cue("Atk", 2);
    CueDef swim = Body("Swim", 0.75f, 1.0f, {{"Waterflush", 0.1f}});
    swim.At({Place::OnWater});
    d.cues.push_back(swim);
    d.bends.insert(d.bends.begin(), Bend{{"Root"}, RootPitch});
    return d;
}

// ---------------------------------------------------------------- Pachy

SpeciesDef MakePachy() {
    SpeciesDef d = LargeBiped("Pachy", "Pachy", CarnBones(),
                              Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Medstep", "Medsplash", "Sniff2",
                                     "Chew", "Idleherb"},
                                    Names("Pachy", 1, 4)}));
    d.plan.idles = {1, 2, 3, 0, 4, 5, 6, 0};
    d.forces = {48, 128, 40, 20};
    d.lean = {10.0f, 0.05f, 30.0f, false};
    // Pachy's clip list has neither "Bigstep" nor "Largestep", so all four names from the base are
    // replaced; the numbers beside them are kept.
    d.steps.step = "Medstep";
    d.steps.splash = "Medsplash";
    d.steps.fall = "Medstep";
    d.steps.dieSplash = "Medsplash";
    Chain& c = d.chain;
    c.Add(1, {"IdleA", "Die"}).Stop().Set(kReset, In({"Die"})).Cues({{"Atk", 1}, {"Die", 12}}, In({"Die"}).Alive());
    c.Add(2, {"Walk", "WalkGrowl"})
        .Push(PushDir::Forward, Force::Walk)
        .Cue("Growl", 1, In({"WalkGrowl"}))
        .Cues({{"Step", 6}, {"Step", 13}});
    // RunAtk pushes, leans and counts as an attack below 0.6 of its clip.
    c.Add(3, {"Run", "RunGrowl", {"RunAtk", Window::Below(0.6)}})
        .Push(PushDir::Forward, Force::Run)
        .Lean()
        .Set(kAttack, In({"RunAtk"}))
        .Cues({{"Step", 4}, {"Step", 12}})
        .Cue("Growl", 1, In({"RunGrowl"}))
        .Cue("Atk", 3, In({"RunAtk"}));
    c.Add(4, {"Walk-", "WalkGrowl-"})
        .Push(PushDir::Backward, Force::Back)
        .Cues({{"Step", 4}, {"Step", 12}})
        .Cue("Growl", 1, In({"WalkGrowl-"}));
    // Here "-" goes right and "+" goes left, the reverse of the flyers' strafe names.
    c.Add(5, {"Strafe-"}).Push(PushDir::Right, Force::Side).Cues({{"Step", 4}, {"Step", 10}});
    c.Add(6, {"Strafe+"}).Push(PushDir::Left, Force::Side).Cues({{"Step", 4}, {"Step", 10}});
    c.Add(7, {"IdleAtk"}).Stop().Set(kAttack).Cues({{"Atk", 2}, {"Step", 3}});
    c.Add(8, {"EatA"}).Cue("Chew", 10);
    c.Add(9, {"EatB"}).Cues({{"Chew", 1}, {"Chew", 4}, {"Chew", 8}, {"Chew", 12}});
    c.Add(10, {"EatC"}).Set(kReset);
    c.Add(11, {"ToSleep"}).Set(kReset | kConstrained);
    c.Add(12, {"Sleep"}).Set(kReset | kConstrained).Cue("Repose", 2);
    c.Add(13, {"ToSleep-"}).Set(kConstrained).Cue("Sniff", 1);
    c.Add(14, {"IdleB"}).Cue("Growl", 2);
    c.Add(15, {"IdleC"}).Set(kReset).Cue("Sniff", 1);
    c.Add(16, {"IdleD"}).Cue("Growl", 2);
    c.Add(17, {"Die-"}).Set(kConstrained).Clear(kDead).Cue("Growl", 3);

    d.cues.push_back(Voice("Growl", 1.0f, 1.25f, {"Pachy1", "Pachy3"}));
    d.cues.push_back(Voice("Atk", 1.0f, 1.25f, {"Pachy2", "Pachy4"}));
    d.cues.push_back(Voice("Chew", 1.0f, 1.25f, {{"Chew", 0.5f}}));
    d.cues.push_back(Voice("Sniff", 1.25f, 1.5f, {{"Sniff2", 0.5f}}));
    d.cues.push_back(Voice("Repose", 1.0f, 1.25f, {{"Idleherb", 0.25f}}));
    d.pain = Names("Pachy", 1, 4);
    d.bends = {
        {Names("Spine", 0, 2), PachySpine},
        {Join({Names("Neck", 0, 2), {"@Head"}}), PachyNeck},
        {Names("Tail", 2, 6), PachyTail},
        {{"Right_Hips", "Left_Hips"}, HipLean},
        {{"@Jaw"}, PachyJaw, true},
    };
    return d;
}

} // namespace

// The builders call one another, not the definitions, so no definition needs another to exist
// first.
WILD_DEFINITION(Carn, MakeCarn())
WILD_DEFINITION(Spino_NoSwim, MakeSpinoNoSwim())
WILD_DEFINITION(Rex, MakeRex())
WILD_DEFINITION(Bary, MakeBary())
WILD_DEFINITION(Pachy, MakePachy())
WILD_DEFINITION(Spino, MakeSpino())
WILD_DEFINITION(Gigano, MakeGigano())

void Gigano::LgBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1, const Bone& LLeg2,
                     const Bone& LLeg3) {
    // Passes the six bones on unchanged, right leg first, to the placement made for this rig.
    LgBipedGigano(RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3);
}

// Registered after the definitions they reflect.
ENGINE_REGISTER(Carn)
ENGINE_REGISTER(Spino_NoSwim)
ENGINE_REGISTER(Rex)
ENGINE_REGISTER(Bary)
ENGINE_REGISTER(Pachy)
ENGINE_REGISTER(Spino)
ENGINE_REGISTER(Gigano)
