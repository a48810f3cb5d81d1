/*
 * Builds the definition records of seven small two-legged species from one common rig and a set of
 * row helpers. SmallBiped fills bones, forces, bends, legs and footfall cues; the makers then add
 * chain rows in number order and append their own cues. Rap, Ovi and Dilo start from a finished
 * Troo record and patch it by row number and cue name, so the numbers and names in MakeTroo are a
 * contract with them. Dryo copies Galli in the same way. In the chain a jump runs from TakeOff
 * through JumpIdle or JumpAttack to Landing, which clears the kJump flag that TakeOff sets.
 */
#include "game/creature/wild/SmallBipeds.h"

#include "engine/scene/TypeRegistration.h"
#include "game/creature/wild/WildBehavior.h"


using engine::Quaternion;
using namespace wild;

namespace {

// The default for all species here; MakeGalli replaces it, and Dryo inherits that replacement.
constexpr Creature::IdleCodes kIdles1To7{1, 2, 3, 4, 5, 6, 7, 0};
constexpr Creature::IdleCodes kSitterIdles{1, 2, 3, 0, 4, 5, 6, 0};

// ---------------------------------------------------------------- bends

// Spine, neck and head alike: the look turns them about z, the nod about x,
// and the two together twist them about y.
Quaternion SpineTurn(const WildSpecies& s) {
    // The x and z turns are direct, while the y twist needs both inputs: headX 20 and headY -10
    // give 10 about x, 20 about z and a product of -200 for OverYawMax to work on.
    return Quaternion::Euler(-s.headY, -OverYawMax(s.headY * s.headX, s.Yaw_Max), s.headX);
}
Quaternion ArmSwing(const WildSpecies& s) {
    // The nod is magnified eight times: a headY of 5 swings the upper arm by 40. ForearmSwing uses
    // the same factor about y, so the arm stays in proportion only if both change.
    return Quaternion::Euler(s.headY * 8.0f, 0.0f, 0.0f);
}
Quaternion ForearmSwing(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, s.headY * 8.0f, 0.0f);
}
Quaternion TailTurn(const WildSpecies& s) {
    // Follows spineX, not the headX that drives the spine and neck, and turns against its sign.
    return Quaternion::Euler(0.0f, 0.0f, -s.spineX);
}
// The hips lean asymmetrically: the right about x, the left about y.
Quaternion RightHipLean(const WildSpecies& s) {
    return Quaternion::Euler(-s.roll, 0.0f, 0.0f);
}
Quaternion LeftHipLean(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, s.roll, 0.0f);
}
Quaternion JawOpen(const WildSpecies& s) {
    // A positive hit turns the jaw by a positive angle about x, the reverse of the swimmers'
    // JawRecoil.
    return Quaternion::Euler(s.lastHit, 0.0f, 0.0f);
}

// ---------------------------------------------------------------- the shape

// What every small biped shares: the rig, the plan, the lean, the footfalls,
// the bends and the foot plan. `tailLast` is its last tail bone.
SpeciesDef SmallBiped(const char* code, int tailLast, std::vector<std::string> clips) {
    SpeciesDef d;
    d.code = code;
    // Both names start out equal. OverTroo sets them again for its species, and MakeGalli changes
    // only the prefix, so that Dryo plays the Galli states.
    d.prefix = code;
    d.family = Family::SmallBiped;
    d.behavior = &WildBehavior::Jumper();
    d.defined = true;
    // The bends and the legs below refer to these bones by name, so a renamed or removed bone has
    // to be followed there. `tailLast` is inclusive: 11 gives Tail0 to Tail11, twelve bones.
    d.bones = Join({Names("Spine", 0, 5), Names("Neck", 0, 3), Names("Tail", 0, tailLast),
                    {"Arm1", "Arm2", "Left_Hips", "Right_Hips", "Left_Leg", "Right_Leg", "Left_Foot0",
                     "Right_Foot0"}});
    d.clips = std::move(clips);
    d.keepsDir = true;
    d.plan.idles = kIdles1To7;
    // The second limit is 0 here, where the swimmers pass a positive one for both.
    d.plan.pose = {Creature::IkType::SmBiped, 60.0f, 0.0f, true, 0.5f};
    // Comp replaces this whole set after the call, so a change here does not reach it.
    d.forces = {32, 160, 32, 16, 3, 160, 32};
    d.lean = {15.0f, 0.1f, 30.0f, false};
    d.steps = {"Smallstep", "Smallsplash", "Smallstep", "Smallsplash", 0.75f, 1.25f, 0.8f, 1.0f, 1.0f, 1.0f};
    const std::vector<std::string> spine = Names("Spine", 0, 5);
    d.bends = {
        {spine, SpineTurn},
        {{"Arm1"}, ArmSwing},
        {{"Arm2"}, ForearmSwing},
        {Join({Names("Neck", 0, 3), {"@Head"}}), SpineTurn},
        {Names("Tail", 0, tailLast), TailTurn},
        {{"Right_Hips"}, RightHipLean},
        {{"Left_Hips"}, LeftHipLean},
        {{"@Jaw"}, JawOpen, true},
    };
    // The leg chain runs hip, leg, foot on each side, and the same IK type is given to the pose
    // above.
    d.legs.ikType = Creature::IkType::SmBiped;
    d.legs.rLeg1 = "Right_Hips";
    d.legs.rLeg2 = "Right_Leg";
    d.legs.rLeg3 = "Right_Foot0";
    d.legs.lLeg1 = "Left_Hips";
    d.legs.lLeg2 = "Left_Leg";
    d.legs.lLeg3 = "Left_Foot0";
    // This assignment supplies the Step cue that the rows below use. Species therefore add their
    // cues with push_back; assigning a new list to d.cues would lose it.
    d.cues = FootfallCues();
    return d;
}

std::vector<std::string> Voices(const char* code, int count) {
    // Numbering starts at 1 and includes the count: Voices("Troo", 6) gives Troo1 to Troo6.
    return Names(code, 1, count);
}

// ---------------------------------------------------------------- shared rows

// The first rows of every chain: the idle and the dying state.
void IdleAndDie(Chain& c, std::initializer_list<std::pair<const char*, int>> dieCues) {
    // Both rows carry the number 1, so callers go on from 2, and No(1) would not single out one of
    // them.
    c.Add(1, {"IdleA"}).Stop();
    // The cues hold only while the creature is alive, so a body already dead makes no further
    // death sounds.
    c.Add(1, {"Die"}).Stop().Set(kReset).Cues(dieCues, Alive());
}

// Take-off: OnJump in the first 0.4, then a lift every step; along the heading
// in both phases, running or walking.
void TakeOff(Chain& c, int no) {
    // At 0.3 the row sets kJump and gives no lift; at 0.5 it lifts and leaves the flag alone. With
    // a move value of 0 neither push applies and the creature leaps straight up.
    c.Add(no, {"IdleJumpStart", "RunJumpStart"})
        .Lift(Nt(Window::Above(0.4)))
        .Set(kJump, Nt(Window::AtMost(0.4)))
        .Push(PushDir::Dir, Force::AirRun, MoveIs({2}))
        .Push(PushDir::Dir, Force::AirWalk, MoveIs({1}))
        .Cues({{"Step", 1}, {"Step", 2}});
}

// The jumping bite: steers with half the heading, bites, and does not sink.
void JumpAttack(Chain& c, int no, std::initializer_list<std::pair<const char*, int>> cues) {
    // Walking and running use the same AirRun force here, unlike in TakeOff. `cues` lets a species
    // without a suitable voice pass the bite alone, as Comp does.
    c.Add(no, {"JumpAtk"})
        .Push(PushDir::HalfDir, Force::AirRun, MoveIs({1, 2}))
        .Set(kAttack)
        .Vel(Velocity::RaiseYToZero)
        .Cues(cues);
}

void JumpIdle(Chain& c, int no) {
    // Pushes on any move value but 0, and touches neither the jump flag nor the vertical speed:
    // the flag is left for Landing to clear.
    c.Add(no, {"JumpIdle"}).Push(PushDir::HalfDir, Force::AirRun, MoveNot0());
}

// Landing: the fall stops and the jump ends; a running landing carries on.
void Landing(Chain& c, int no) {
    // Only RunJumpEnd gets the push, so a landing from a standing jump keeps its place.
    c.Add(no, {"IdleJumpEnd", "RunJumpEnd"})
        .Push(PushDir::Dir, Force::AirRun, In({"RunJumpEnd"}))
        .Vel(Velocity::ZeroY)
        .Clear(kJump)
        .Cues({{"Step", 3}, {"Step", 4}});
}

void Walk(Chain& c, int no, const char* growl) {
    // `growl` is a cue name, not a clip: Troo passes "Growl" and Galli "GrowlB", and each has to
    // define that cue.
    c.Add(no, {"Walk", "WalkGrowl"})
        .Push(PushDir::Forward, Force::Walk)
        .Cue(growl, 2, In({"WalkGrowl"}))
        .Cues({{"Step", 6}, {"Step", 14}});
}

// The backward walk pushes only inside its two windows.
When BackWindows() {
    // The two windows add up: the push acts at 0.3 and at 0.8, but not at 0.1, 0.6 or 0.95. Troo
    // and Galli use this; Comp pushes through its whole backward walk.
    return When().Nt(Window::Between(0.25, 0.45)).Nt(Window::Between(0.75, 0.9));
}

void Strafes(Chain& c, int no, int stepA, int stepB) {
    // Takes two row numbers, `no` and the next one, so a caller passing 9 has to continue at 11.
    c.Add(no, {"Strafe-"}).Push(PushDir::Right, Force::Side).Cues({{"Step", stepA}, {"Step", stepB}});
    c.Add(no + 1, {"Strafe+"}).Push(PushDir::Left, Force::Side).Cues({{"Step", stepA}, {"Step", stepB}});
}

// The run and its attacks: "RunAtk2" until 0.9, "IdleAtk3" inside (0.5, 0.9).
void RunAndAttacks(Chain& c, const char* growlCue, const char* biteCue) {
    // The row number is fixed at 7. The five states fall into three groups that each cue Step at 4
    // once, with Step at 12 common to all. `growlCue` serves RunGrowl and RunAtk1, `biteCue`
    // serves RunAtk2 and IdleAtk3. IdleAtk3 has a second row in StandingAttacks: inside its window
    // here it drives forward, there it stands still.
    c.Add(7, {"Run", "RunGrowl", "RunAtk1", {"RunAtk2", Window::Below(0.9)}, {"IdleAtk3", Window::Between(0.5, 0.9)}})
        .Push(PushDir::Forward, Force::Run)
        .Lean()
        .Set(kAttack, In({"RunAtk1", "RunAtk2", "IdleAtk3"}))
        .Cue("Step", 4, In({"Run"}))
        .Cues({{growlCue, 2}, {"Step", 4}}, In({"RunGrowl", "RunAtk1"}))
        .Cues({{biteCue, 2}, {"Step", 4}, {"Bite", 9}}, In({"RunAtk2", "IdleAtk3"}))
        .Cue("Step", 12);
}

// The standing attacks (rows 11 to 13).
void StandingAttacks(Chain& c, const char* cue) {
    // These numbers are fixed too, so rows 7 to 10 have to be laid out before this call and the
    // caller's next row is 14. GroundAtk is the one attack of the three without Stop.
    c.Add(11, {"IdleAtk3"}).Stop().Set(kAttack).Cue(cue, 1);
    c.Add(12, {"GroundAtk"}).Set(kAttack).Cues({{cue, 2}, {"Bite", 4}});
    c.Add(13, {"IdleAtk1", "IdleAtk2"}).Stop().Set(kAttack).Cues({{cue, 2}, {"Bite", 9}});
}

// ---------------------------------------------------------------- Troo

SpeciesDef MakeTroo() {
    // Rap, Ovi and Dilo patch this record afterwards, reaching rows 6, 7, 11, 13, 18 and 20 by
    // number. Renumbering a row or renaming a cue here means changing those makers as well.
    SpeciesDef d = SmallBiped("Troo", 11,
                              Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Smallstep", "Smallsplash",
                                     "Idlecarn", "Swallow", "Bite"},
                                    Voices("Troo", 6)}));
    Chain& c = d.chain;
    // The attack cry comes first, at 2, and the Die cue follows at 12.
    IdleAndDie(c, {{"AtkB", 2}, {"Die", 12}});
    TakeOff(c, 2);
    JumpAttack(c, 3, {{"AtkB", 1}, {"Bite", 9}});
    JumpIdle(c, 4);
    Landing(c, 5);
    Walk(c, 6, "Growl");
    // The first name goes to the running growl and the first running attack, the second to the
    // running bites. MakeDilo replaces only the second.
    RunAndAttacks(c, "AtkB", "AtkA");
    c.Add(8, {"Walk-", "WalkGrowl-"})
        .Push(PushDir::Backward, Force::Back, BackWindows())
        .Cue("Growl", 1, In({"WalkGrowl-"}))
        .Cues({{"Step", 6}, {"Step", 13}});
    Strafes(c, 9, 6, 14);
    StandingAttacks(c, "AtkB");
    // In rows 14 to 17 the creature is both reset and held in place while it sleeps or eats; EatC
    // in row 18 only resets.
    c.Add(14, {"ToSleep"}).Set(kReset | kConstrained);
    c.Add(15, {"Sleep"}).Set(kReset | kConstrained).Cue("Repose", 1);
    c.Add(16, {"EatA"}).Set(kReset | kConstrained).Cue("Food", 1);
    c.Add(17, {"EatB"}).Set(kReset | kConstrained).Cue("Bite", 3);
    c.Add(18, {"EatC"}).Set(kReset);
    c.Add(19, {"IdleC"}).Cue("Growl", 1);
    c.Add(20, {"IdleD"}).Cues({{"Call", 1}, {"Call", 4}, {"Call", 8}});
    c.Add(21, {"IdleE"}).Set(kReset).Cues({{"Bite", 4}, {"Bite", 7}, {"Bite", 9}});
    // Clearing kDead lets the Alive() cues of the dying row work again after the creature has got
    // up.
    c.Add(22, {"Die-"}).Set(kReset).Clear(kDead).Cue("AtkA", 1);

    d.cues.push_back(Voice("Growl", 1.0f, 1.25f, {"Troo5", "Troo6"}));
    d.cues.push_back(Voice("AtkA", 1.0f, 1.25f, {"Troo2", "Troo3"}));
    d.cues.push_back(Voice("AtkB", 1.0f, 1.25f, {"Troo1", "Troo4", "Troo6"}));
    d.cues.push_back(Voice("Call", 0.9f, 1.1f, {"Troo4"}));
    d.cues.push_back(Body("Bite", 1.0f, 1.25f, {{"Bite", 0.5f}}));
    // Swallow plays at about three times normal pitch and at a very low volume, 0.025.
    d.cues.push_back(Voice("Food", 3.0f, 3.5f, {{"Swallow", 0.025f}}));
    d.cues.push_back(Voice("Repose", 3.0f, 3.5f, {{"Idlecarn", 0.01f}}));
    d.pain = {"Troo1", "Troo2", "Troo3", "Troo5"};
    return d;
}

// A member that follows Troo row for row under its own code and voice clips.
SpeciesDef OverTroo(const char* code) {
    // The rename must come after MakeTroo, since it looks for clips named after Troo, and before
    // the species' own patches, which already use the new names. For Rap it turns Troo1 into Rap1.
    SpeciesDef d = MakeTroo();
    d.code = code;
    d.prefix = code;
    d.RenameVoice("Troo", code);
    return d;
}

SpeciesDef MakeRap() {
    SpeciesDef d = OverTroo("Rap");
    // A cue to replace is looked up by name and position together, so changing either in
    // StandingAttacks has to be matched here.
    d.chain.No(11).ReplaceCue("AtkB", 1, "AtkA", 1);
    d.pain = {"Rap1", "Rap2", "Rap3", "Rap6"};
    return d;
}

SpeciesDef MakeOvi() {
    SpeciesDef d = OverTroo("Ovi");
    // The new row also gets the number 18, so the later rows keep theirs and IdleC is still row
    // 19.
    d.chain.InsertAfter(18, 18, {"IdleB"}).Cues({{"AtkB", 1}, {"Bite", 7}, {"Bite", 9}, {"Bite", 11}});
    // The result of FindCue is used without a check, so the cue must exist under this name in
    // MakeTroo.
    d.FindCue("AtkB")->clips = {"Ovi1", "Ovi6"};
    d.FindCue("Repose")->clips = {{"Idlecarn", 0.25f}};
    return d;
}

SpeciesDef MakeDilo() {
    SpeciesDef d = OverTroo("Dilo");
    Chain& c = d.chain;
    // Rows 6, 11 and 13 change to AtkA, while in row 7 the running bites go the other way, from
    // AtkA to Growl.
    c.No(6).ReplaceCue("Growl", 2, "AtkA", 2);
    c.No(7).ReplaceCue("AtkA", 2, "Growl", 2);
    c.No(11).ReplaceCue("AtkB", 1, "AtkA", 1);
    c.No(13).ReplaceCue("AtkB", 2, "AtkA", 2);
    // Drops the three Call cues of the row and leaves a single Growl. With that no row uses Call,
    // and its definition can be erased below.
    c.No(20).DropCues().Cue("Growl", 1);
    d.FindCue("Growl")->clips = {"Dilo1", "Dilo2"};
    d.FindCue("AtkA")->clips = {"Dilo4", "Dilo5"};
    d.FindCue("AtkB")->clips = {"Dilo3", "Dilo6"};
    d.FindCue("Repose")->clips = {{"Idlecarn", 0.25f}};
    std::erase_if(d.cues, [](const CueDef& cue) { return cue.name == "Call"; });
    d.pain = {"Dilo3", "Dilo4", "Dilo5", "Dilo6"};
    return d;
}

// ---------------------------------------------------------------- Comp

SpeciesDef MakeComp() {
    SpeciesDef d = SmallBiped(
        "Comp", 8,
        Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Smallstep", "Smallsplash", "Bite"}, Voices("Comp", 5)}));
    d.plan.gravityMultiplier = 0.5f;
    // Replaces the whole set of seven, not just the values that differ.
    d.forces = {20, 80, 16, 16, 1.5f, 80, 32};
    Chain& c = d.chain;
    IdleAndDie(c, {{"Die", 12}});
    TakeOff(c, 2);
    JumpAttack(c, 3, {{"Bite", 9}});
    JumpIdle(c, 4);
    Landing(c, 5);
    // Comp does not use the shared Walk helper: this row leans, has no growling state and puts its
    // steps at 8 and 9 instead of 6 and 14.
    c.Add(6, {"Walk"}).Push(PushDir::Forward, Force::Walk).Lean().Cues({{"Step", 8}, {"Step", 9}});
    // One cue serves both roles, so the running growl and the running bites draw on the same three
    // clips.
    RunAndAttacks(c, "Atk", "Atk");
    c.Add(8, {"Walk-"}).Push(PushDir::Backward, Force::Back).Cues({{"Step", 8}, {"Step", 9}});
    Strafes(c, 9, 8, 9);
    StandingAttacks(c, "Atk");
    // Sleeping and EatA share one silent row, so the numbers after it differ from Troo's: EatB is
    // row 15 here and row 17 there.
    c.Add(14, {"ToSleep", "Sleep", "EatA"}).Set(kReset | kConstrained);
    c.Add(15, {"EatB"}).Set(kReset | kConstrained).Cue("Bite", 3);
    c.Add(16, {"EatC"}).Set(kReset);
    c.Add(17, {"IdleB"}).Set(kReset).Cue("Atk", 1);
    c.Add(18, {"IdleC"}).Set(kReset | kConstrained).Cue("Step", 2);
    c.Add(19, {"IdleD"}).Cue("Growl", 1);
    c.Add(20, {"IdleE"}).Cues({{"Call", 1}, {"Call", 4}, {"Call", 8}});
    c.Add(21, {"Die-"}).Set(kReset).Clear(kDead).Cue("Atk", 1);

    d.cues.push_back(Voice("Atk", 1.0f, 1.75f, {"Comp2", "Comp3", "Comp5"}));
    d.cues.push_back(Voice("Growl", 1.0f, 1.75f, {"Comp1", "Comp2", "Comp3", "Comp4", "Comp5"}));
    d.cues.push_back(Voice("Call", 1.0f, 1.25f, {"Comp4"}));
    d.cues.push_back(Body("Bite", 1.0f, 1.25f, {{"Bite", 0.5f}}));
    d.pain = {"Comp1", "Comp2", "Comp3", "Comp4"};
    return d;
}

// ---------------------------------------------------------------- Galli and Dryo

SpeciesDef MakeGalli(const char* code) {
    // `code` names the species, but the voice clips come from Galli whatever is passed in.
    SpeciesDef d = SmallBiped(code, 11,
                              Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Smallstep", "Smallsplash",
                                     "Chew", "Bite", "Idlecarn"},
                                    Voices("Galli", 4)}));
    d.prefix = "Galli";
    d.plan.idles = kSitterIdles;
    // No row in this chain sets kAttack.
    d.plan.attackOffAtDeath = false;
    Chain& c = d.chain;
    IdleAndDie(c, {{"Die", 12}});
    TakeOff(c, 2);
    // Landing takes row 3, because this chain has no jumping bite.
    Landing(c, 3);
    JumpIdle(c, 4);
    Walk(c, 5, "GrowlB");
    c.Add(6, {"Run", "RunGrowl"})
        .Push(PushDir::Forward, Force::Run)
        .Lean()
        .Cue("GrowlB", 2, In({"RunGrowl"}))
        .Cues({{"Step", 4}, {"Step", 12}});
    c.Add(7, {"Walk-"}).Push(PushDir::Backward, Force::Back, BackWindows()).Cues({{"Step", 6}, {"Step", 13}});
    // Fills rows 8 and 9, so the sleeping row starts at 10.
    Strafes(c, 8, 6, 14);
    c.Add(10, {"Sleep"}).Set(kReset | kConstrained).Cue("Repose", 1);
    // Sitting holds the creature in place without the reset that sleeping adds.
    c.Add(11, {"SitGrowl"}).Set(kConstrained).Cue("GrowlB", 3);
    c.Add(12, {"SitIdle", "ToSit"}).Set(kConstrained);
    c.Add(13, {"EatA"}).Set(kReset).Cues({{"Food", 5}, {"Food", 7}});
    c.Add(14, {"EatB"}).Set(kReset).Cues({{"Step", 3}, {"Step", 6}, {"Step", 11}});
    c.Add(15, {"EatC"}).Set(kReset);
    c.Add(16, {"IdleC"}).Cues({{"GrowlB", 4}, {"Bite", 3}, {"Bite", 8}});
    c.Add(17, {"IdleD"}).Cues({{"GrowlA", 1}, {"GrowlA", 4}, {"GrowlA", 8}});
    c.Add(18, {"Die-"}).Set(kReset).Clear(kDead).Cue("GrowlB", 1);

    d.cues.push_back(Voice("GrowlA", 1.0f, 1.25f, {"Galli1", "Galli2"}));
    d.cues.push_back(Voice("GrowlB", 1.0f, 1.25f, {"Galli3", "Galli4"}));
    d.cues.push_back(Body("Bite", 1.0f, 1.25f, {{"Bite", 0.75f}}));
    d.cues.push_back(Voice("Food", 3.0f, 3.5f, {{"Chew", 0.5f}}));
    d.cues.push_back(Voice("Repose", 3.0f, 3.5f, {{"Idlecarn", 0.25f}}));
    d.pain = Voices("Galli", 4);
    return d;
}

SpeciesDef MakeDryo() {
    // Code "Dryo", with the prefix, rows, cues and clips of Galli; only the gathering of audio
    // sources is changed.
    SpeciesDef d = MakeGalli("Dryo");
    d.gather = GatherSources::Always;
    return d;
}

} // namespace

// Each maker runs on its own and builds a full record, so patching Rap leaves the record of Troo
// untouched.
WILD_DEFINITION(Troo, MakeTroo())
WILD_DEFINITION(Comp, MakeComp())
WILD_DEFINITION(Galli, MakeGalli("Galli"))
WILD_DEFINITION(Dryo, MakeDryo())
WILD_DEFINITION(Dilo, MakeDilo())
WILD_DEFINITION(Ovi, MakeOvi())
WILD_DEFINITION(Rap, MakeRap())

// Registered after the definitions they reflect.
ENGINE_REGISTER(Troo)
ENGINE_REGISTER(Comp)
ENGINE_REGISTER(Galli)
ENGINE_REGISTER(Dryo)
ENGINE_REGISTER(Dilo)
ENGINE_REGISTER(Ovi)
ENGINE_REGISTER(Rap)
