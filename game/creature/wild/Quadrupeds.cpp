/*
 * Builds the data that defines seven four-legged species: bone and clip lists, forces, a chain of
 * numbered rows keyed by animator state, sound cues and bone bends. A builder starts from
 * Quadruped or from a finished sibling and patches it, so a change to Kent reaches Anky and Steg,
 * and a change to Styra reaches Tric. Rows name cues, cues name clips and bends name bones, all as
 * strings, so a new sound has to be entered in the row, the cue list and the clip list. The macros
 * at the end turn the builders' results into definitions and then register the types.
 */
#include "game/creature/wild/Quadrupeds.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/wild/QuadrupedParts.h"
#include "game/creature/wild/WildBehavior.h"

using engine::Quaternion;
using namespace wild;
using namespace wild::quad;
using IkType = Creature::IkType;

namespace {

// The last entry is the rise code, 0 in both tables since no chain here has a rise state. Dime
// shares this table with the swipers; their chains have no Idle1D state, while Styra's, on the
// table below, has one.
constexpr Creature::IdleCodes kSwiperIdles{1, 2, 3, 0, 4, 5, 6, 0};
constexpr Creature::IdleCodes kIdles1To7{1, 2, 3, 4, 5, 6, 7, 0};

// The swipers hand the animator the side of the target ("Delta", the signed
// angle to it, whole degrees toward zero) before each step, so the graph picks
// the left or the right swipe.
class SwiperBehavior final : public WildBehavior {
public:
    // The cast drops the fraction: -37.8 goes out as -37, while 0.9 and -0.9 both go out as 0 and
    // no longer tell a side.
    void BeforeFlags(WildSpecies& s) const override {
        s.anm->SetInteger("Delta", static_cast<int>(s.delta));
    }
};
// One stateless object serves Kent, Anky and Steg. The definitions keep its address, and copying a
// SpeciesDef copies that pointer, so it has to live as long as the program.
const SwiperBehavior kSwiper;

// ---------------------------------------------------------------- bends

Quaternion NeckLook(const WildSpecies& s) {
    // The middle angle comes from the product of the two head angles, so it is a coupling term:
    // with headY 10 and headX -20 OverYawMax gets -200, and with either angle at zero it gets 0.
    return Quaternion::Euler(s.headY, OverYawMax(s.headY * s.headX, s.Yaw_Max), s.headX);
}

// Built like NeckLook but from the spine angles, with the last angle negated so that the tail
// swings opposite to SpineAboutZ. The product in the middle keeps the sign of spineX.
Quaternion SwingingTail(const WildSpecies& s) {
    return Quaternion::Euler(s.spineY, OverYawMax(s.spineY * s.spineX, s.Yaw_Max), -s.spineX);
}

// Moves the stored roll itself toward zero instead of returning a rotation: with Ang_T at 0.1 a
// roll of 10 becomes 9, then 8.1. It therefore changes what later readers of s.roll see.
void EaseRollToLevel(WildSpecies& s) {
    s.roll = engine::Mathf::Lerp(s.roll, 0.0f, s.Ang_T);
}

// Dime's neck turns about other axes than NeckLook's: the nod goes to the second angle, both
// angles are negated and there is no coupling term.
Quaternion DimeNeck(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, -s.headY, -s.headX);
}

// The jaw opens by a positive lastHit on the second axis, where the shared JawDown uses a negative
// one on the first.
Quaternion DimeJaw(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, s.lastHit, 0.0f);
}

// Both ends of a Names range count, so lastTail 5 gives six tail bones, Tail0 to Tail5, and 8
// gives nine. Head and jaw are not listed here; the bends reach them as "@Head" and "@Jaw". The
// chargers use this list too.
std::vector<std::string> SwiperBones(int lastTail) {
    return Join({Names("Spine", 0, 4), Names("Neck", 0, 3), Names("Tail", 0, lastTail), Limbs()});
}

// lastTail must be the number given to SwiperBones for the same species, or the tail bend names
// bones the species does not list or leaves the tip unbent.
std::vector<Bend> ArmouredBends(int lastTail, Bend::Turn tail, bool easeRoll) {
    std::vector<Bend> b = {
        {Names("Spine", 0, 4), SpineAboutZ},
        {Join({Names("Neck", 0, 3), {"@Head"}}), NeckLook},
        {Names("Tail", 0, lastTail), tail},
    };
    // This entry has no bones, just a function that changes the species. It stands before the hip
    // and shoulder entries because those read s.roll.
    if (easeRoll) b.emplace_back(EaseRollToLevel);
    b.push_back({{"Right_Hips", "Left_Hips", "Right_Arm0"}, HipRoll});
    b.push_back({{"Left_Arm1"}, LeftShoulderRoll});
    b.push_back({{"@Jaw"}, JawDown, true});
    return b;
}

// ---------------------------------------------------------------- Kent

SpeciesDef MakeKent() {
    // The 5 is the last tail index and is repeated in ArmouredBends below. The three voice clips
    // serve both the growl and the pain sounds.
    SpeciesDef d = Quadruped("Kent", Family::TailSwipeQuadruped, SwiperBones(5),
                             Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Medstep", "Medsplash", "Idleherb",
                                    "Sniff1", "Chew", "Largestep", "Largesplash"},
                                   Names("Kent", 1, 3)}),
                             IkType::Quad, -0.3f);
    d.behavior = &kSwiper;
    d.plan.idles = kSwiperIdles;
    // Adds to the flags Quadruped already clears. Rows 7 and 8 set kTailAttack while their states
    // play, so it has to be cleared each step or it would outlast the swipe.
    d.plan.clearFlags |= Creature::ClearTailAttack;
    d.forces = {15, 60, 15, 8};
    Chain& c = d.chain;
    // ToEatC belongs to row 2 only below 0.9; at 0.95 the row no longer matches, so neither its
    // push nor its step applies. A name in the second list must be in the first as well, since
    // that list makes up the row.
    StandWalkRows(c, {"Walk", "WalkGrowl", "Step1", "Step2", "ToIdle2C", "ToEatA", {"ToEatC", Window::Below(0.9)}},
                  {"Step1", "Step2", "ToIdle2C", "ToEatA", "ToEatC"});
    c.Add(3, {"Run", "RunGrowl"})
        .Push(PushDir::Forward, Force::Run)
        .Lean()
        .Cue("Growl", 2, In({"RunGrowl"}))
        .Cues({{"Step", 3}, {"Step", 9}});
    // The turns to idle and to sitting share the backward push with the real back steps, so the
    // body shifts back while they play.
    c.Add(4, {"Step1-", "Step2-", "ToIdle1C", "ToSit1"}).Push(PushDir::Backward, Force::Back).Cue("Step", 9);
    // The sign does not give the side: "Strafe1-" and "Strafe2+" go right, their opposites left.
    // The call fills rows 5 and 6, so the next free number is 7.
    StrafeRows(c, 5, {"Strafe1-", "Strafe2+"}, {"Strafe1+", "Strafe2-"}, 5, 12);
    // The tail-attack flag covers all three states, but the attack window opens for AtkA alone.
    // Anky widens this row by its number, so renumbering it here would send that patch elsewhere.
    c.Add(7, {"AtkIdle", "AtkA", "AtkGrowl"})
        .Stop()
        .Set(kTailAttack)
        .Set(kAttack, In({"AtkA"}))
        .Cue("Growl", 2, In({"AtkGrowl"}))
        .Cues({{"Growl", 2}, {"Sniff", 3}}, In({"AtkA"}));
    // The swipe turns the body on the spot, five degrees a step, up to 0.9.
    c.Add(8, {"AtkB-", "AtkB+"})
        .Stop()
        .Set(kTailAttack)
        .Turn(-5.0f, In({"AtkB-"}).Nt(Window::Below(0.9)))
        .Turn(5.0f, In({"AtkB+"}).Nt(Window::Below(0.9)))
        .Set(kAttack, Nt(Window::Below(0.9)))
        .Cues({{"Hit", 8}, {"Hit", 10}, {"Sniff", 3}, {"Growl", 2}});
    // Takes rows 9 to 13. These rows play "Chew" and "Repose", so a species that calls this helper
    // has to define both cues.
    EatSitSleepRows(c, 9);
    c.Add(14, {"SitGrowl"}).Set(kConstrained).Cues({{"Growl", 2}, {"Step", 8}});
    c.Add(15, {"Idle1B", "Idle1C", "Idle2B"}).Cue("Growl", 2);
    c.Add(16, {"Idle2C"}).Set(kReset).Cue("Sniff", 1);
    // The reversed death states take the dead flag off again, which ends the condition set by
    // dying.
    c.Add(17, {"Die1-", "Die2-"}).Clear(kDead).Cue("Growl", 3);

    // "Step" and "Die" come with Quadruped; the other cue names used in the rows are defined from
    // here on.
    d.cues.push_back(Voice("Growl", 1.0f, 1.25f, {"Kent1", "Kent2", "Kent3"}));
    d.cues.push_back(Voice("Chew", 1.0f, 1.25f, {{"Chew", 0.5f}}));
    d.cues.push_back(Voice("Sniff", 1.0f, 1.25f, {{"Sniff1", 0.5f}}));
    d.cues.push_back(Voice("Repose", 1.0f, 1.25f, {{"Idleherb", 0.25f}}));
    d.cues.push_back(DryOrWet("Hit", 1.0f, 1.25f, {"Largestep"}, {"Largesplash"}));
    d.pain = Names("Kent", 1, 3);
    d.bends = ArmouredBends(5, SwingingTail, false);
    return d;
}

// A swiper on Kent's chain and cues under its own prefix and voice clips.
SpeciesDef OverKent(const char* code, int voices, float feetOffset) {
    // Whatever is not overwritten below stays Kent's, including the behavior pointer, idle codes,
    // forces and chain.
    SpeciesDef d = MakeKent();
    d.code = code;
    d.prefix = code;
    d.RenameVoice("Kent", code);
    // The eleven shared clips must match Kent's list, because Kent's cues still play them. The
    // list is built anew since the number of voices can differ: Anky has four where Kent has
    // three.
    d.clips = Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Medstep", "Medsplash", "Idleherb", "Sniff1",
                     "Chew", "Largestep", "Largesplash"},
                    Names(code, 1, voices)});
    // Emptied before the loop fills it, so the growl holds exactly the clips 1 to voices. The cue
    // is used unchecked, which relies on Kent defining "Growl".
    d.FindCue("Growl")->clips = {};
    for (const std::string& v : Names(code, 1, voices)) d.FindCue("Growl")->clips.emplace_back(v.c_str());
    d.pain = Names(code, 1, voices);
    d.legs.feetOffset = feetOffset;
    return d;
}

// Adds to Kent's row 7, so AtkGrowl opens an attack window and strikes at 7 while AtkA keeps its
// own. The bends are replaced to let the roll ease back to level.
SpeciesDef MakeAnky() {
    SpeciesDef d = OverKent("Anky", 4, -0.4f);
    d.chain.No(7).Set(kAttack, In({"AtkGrowl"})).Cue("Hit", 7, In({"AtkGrowl"}));
    d.bends = ArmouredBends(5, SwingingTail, true);
    return d;
}

// Differs from Kent in code, voices, foot offset and tail: the tail turns about one axis against
// the spine, without the nod and coupling of SwingingTail.
SpeciesDef MakeSteg() {
    SpeciesDef d = OverKent("Steg", 3, -0.5f);
    d.bends = ArmouredBends(5, TailAgainstSpine, false);
    return d;
}

// ---------------------------------------------------------------- the chargers

std::vector<std::string> ChargerClips(const char* step, const char* voice) {
    // The step clip must be the one the species' footfalls play: "Medstep" suits the defaults of
    // Quadruped, while Proto passes "Smallstep" and sets steps.step to match.
    return Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", step, "Medsplash", "Sniff2", "Chew", "Slip",
                  "Largestep", "Largesplash", "Idleherb"},
                 Names(voice, 1, 4)});
}

// In row 3 the two halves of a stepping lunge meet without gap or overlap: at 0.3 it still pushes,
// at 0.31 it stops. RunAtk2 leaves the row at 0.5, which ends its push, lean and attack together.
SpeciesDef MakeStyra() {
    SpeciesDef d = Quadruped("Styra", Family::ChargingQuadruped, SwiperBones(8), ChargerClips("Medstep", "Styra"),
                             IkType::Quad, -0.5f);
    d.plan.idles = kIdles1To7;
    // Raises the limit of 40 that Quadruped sets and Kent keeps.
    d.plan.pose.maxX = 55.0f;
    d.forces = {15, 100, 10, 8};
    d.steps.stepPitchLo = 0.5f;
    d.steps.stepPitchHi = 0.75f;
    d.steps.diePitchLo = 1.5f;
    d.steps.diePitchHi = 1.75f;
    Chain& c = d.chain;
    StandWalkRows(c, {"Walk", "WalkGrowl", "Step1", "Step2", "ToEatA", "ToEatC", "ToIdle2C"},
                  {"Step1", "Step2", "ToEatA", "ToEatC", "ToIdle2C"});
    // A charge pushes while it plays; a stepping lunge pushes up to 0.3, then
    // holds still with its attack window open.
    c.Add(3, {"Run", "RunGrowl", "StepAtk1", "StepAtk2", "RunAtk1", {"RunAtk2", Window::Below(0.5)}})
        .Push(PushDir::Forward, Force::Run, In({"Run", "RunGrowl", "RunAtk1", "RunAtk2"}))
        .Push(PushDir::Forward, Force::Run, In({"StepAtk1", "StepAtk2"}).Nt(Window::AtMost(0.3)))
        .Stop(In({"StepAtk1", "StepAtk2"}).Nt(Window::Above(0.3)))
        .Lean()
        .Set(kAttack, In({"StepAtk1", "StepAtk2", "RunAtk1", "RunAtk2"}))
        .Cues({{"Step", 3}, {"Step", 6}}, In({"Run"}))
        .Cues({{"Growl", 2}, {"Step", 3}, {"Step", 6}}, In({"RunGrowl", "StepAtk1", "StepAtk2", "RunAtk1"}))
        .Cues({{"Growl", 2}, {"Slip", 6}}, In({"RunAtk2"}));
    c.Add(4, {"Step1-", "Step2-", "ToSit1", "ToIdle1C", "ToIdle1D"})
        .Push(PushDir::Backward, Force::Back)
        .Cue("Step", 9);
    StrafeRows(c, 5, {"Strafe1-", "Strafe2+"}, {"Strafe1+", "Strafe2-"}, 5, 12);
    // Fills rows 7 to 11; there are no tail-attack rows before it as in Kent's chain.
    EatSitSleepRows(c, 7);
    c.Add(12, {"SitGrowl"}).Set(kConstrained).Cue("Growl", 2);
    c.Add(13, {"Idle1B", "Idle2B"}).Cues({{"Growl", 2}, {"Slip", 3}});
    c.Add(14, {"Idle1C"}).Cues({{"Growl", 2}, {"Step", 5}, {"Step", 6}, {"Sniff", 9}});
    c.Add(15, {"Idle1D"}).Cues({{"Sniff", 1}, {"Growl", 4}, {"Step", 9}, {"Step", 11}});
    c.Add(16, {"Idle2C"}).Set(kReset).Cue("Sniff", 1);
    // A standing attack: the window is open for as long as the state plays, with no push.
    c.Add(17, {"IdleAtk1", "IdleAtk2"}).Set(kAttack).Cues({{"Growl", 2}, {"Step", 5}, {"Step", 6}});
    c.Add(18, {"Die1-", "Die2-"}).Clear(kDead).Cue("Growl", 3);

    d.cues.push_back(Voice("Growl", 1.0f, 1.25f, {"Styra1", "Styra2", "Styra3", "Styra4"}));
    d.cues.push_back(Voice("Chew", 1.0f, 1.25f, {{"Chew", 0.5f}}));
    d.cues.push_back(Voice("Sniff", 1.2f, 1.5f, {{"Sniff2", 0.25f}}));
    d.cues.push_back(Voice("Repose", 1.5f, 1.75f, {{"Idleherb", 0.25f}}));
    d.cues.push_back(DryOrWet("Slip", 1.0f, 1.25f, {"Slip", 0.5f}, {"Largesplash", 0.5f}));
    d.pain = Names("Styra", 1, 4);
    d.bends = ArmouredBends(8, TailAgainstSpine, false);
    return d;
}

// RenameVoice alone handles the voice clips, with no lists rebuilt as in OverKent, because Tric
// has four voices like Styra. The pitch of the fall stays Styra's 1.5 to 1.75.
SpeciesDef MakeTric() {
    SpeciesDef d = MakeStyra();
    d.code = "Tric";
    d.prefix = "Tric";
    d.RenameVoice("Styra", "Tric");
    d.forces.walk = 18;
    d.steps.stepPitchLo = 0.75f;
    d.steps.stepPitchHi = 1.25f;
    return d;
}

// Writes its own rows 1 and 2, because its states carry no 1 and 2 variants as StandWalkRows
// expects.
SpeciesDef MakeProto() {
    SpeciesDef d = Quadruped("Proto", Family::ChargingQuadruped, SwiperBones(8), ChargerClips("Smallstep", "Proto"),
                             IkType::Quad, -0.25f);
    d.plan.idles = kIdles1To7;
    d.plan.pose.maxX = 55.0f;
    d.forces = {15, 80, 15, 8};
    // The fall uses the same small clip as the steps, at reduced volume.
    d.steps.step = "Smallstep";
    d.steps.fall = "Smallstep";
    d.steps.dieSplash = "Medsplash";
    d.steps.dieVolumeLo = 0.5f;
    d.steps.dieVolumeHi = 0.75f;
    Chain& c = d.chain;
    // Reset and pin apply to Die alone, so IdleA just stops. The cues carry Alive(), so they do
    // not play for an animal that is already dead.
    c.Add(1, {"IdleA", "Die"})
        .Stop()
        .Set(kReset | kConstrained, In({"Die"}))
        .Cues({{"Growl", 2}, {"Die", 12}}, In({"Die"}).Alive());
    c.Add(2, {"Walk", "WalkGrowl"})
        .Push(PushDir::Forward, Force::Walk)
        .Cue("Growl", 1, In({"WalkGrowl"}))
        .Cues({{"Step", 6}, {"Step", 13}});
    c.Add(3, {"Run", "RunGrowl", "RunAtk1", {"RunAtk2", Window::Below(0.5)}})
        .Push(PushDir::Forward, Force::Run)
        .Lean()
        .Set(kAttack, In({"RunAtk1", "RunAtk2"}))
        .Cues({{"Step", 3}, {"Step", 6}}, In({"Run"}))
        .Cues({{"Growl", 2}, {"Step", 3}, {"Step", 6}}, In({"RunGrowl", "RunAtk1"}))
        .Cues({{"Growl", 2}, {"Slip", 6}}, In({"RunAtk2"}));
    c.Add(4, {"Walk-", "WalkGrowl-"})
        .Push(PushDir::Backward, Force::Back)
        .Cue("Growl", 1, In({"WalkGrowl-"}))
        .Cues({{"Step", 4}, {"Step", 11}});
    StrafeRows(c, 5, {"Strafe-"}, {"Strafe+"}, 5, 12);
    EatSitSleepRows(c, 7);
    c.Add(12, {"ToSit-"}).Set(kConstrained);
    c.Add(13, {"SitGrowl"}).Set(kConstrained).Cue("Growl", 2);
    c.Add(14, {"IdleB"}).Set(kReset | kConstrained).Cues({{"Sniff", 2}, {"Sniff", 5}, {"Sniff", 8}});
    c.Add(15, {"IdleC"}).Cues({{"Growl", 2}, {"Step", 5}, {"Step", 6}, {"Sniff", 9}});
    c.Add(16, {"IdleD"}).Cues({{"Growl", 2}, {"Slip", 3}});
    c.Add(17, {"IdleE"}).Cues({{"Sniff", 1}, {"Growl", 4}, {"Step", 9}, {"Step", 11}});
    c.Add(18, {"IdleAtk"}).Set(kAttack).Cues({{"Growl", 2}, {"Step", 5}, {"Step", 6}});
    // Unlike Styra, Proto stays pinned while it comes back from death.
    c.Add(19, {"Die-"}).Set(kConstrained).Clear(kDead).Cue("Growl", 3);

    d.cues.push_back(Voice("Growl", 1.0f, 1.25f, {"Proto1", "Proto2", "Proto3", "Proto4"}));
    // Reuses the chargers' clips at a higher pitch, Chew at 2.0 against Styra's 1.0; the growl has
    // its own clips and stays at 1.0.
    d.cues.push_back(Voice("Chew", 2.0f, 2.25f, {{"Chew", 0.5f}}));
    d.cues.push_back(Voice("Sniff", 2.0f, 2.5f, {{"Sniff2", 0.25f}}));
    d.cues.push_back(Voice("Repose", 3.5f, 3.75f, {{"Idleherb", 0.25f}}));
    d.cues.push_back(DryOrWet("Slip", 2.0f, 2.25f, {"Slip", 0.5f}, {"Largesplash", 0.5f}));
    d.pain = Names("Proto", 1, 4);
    d.bends = ArmouredBends(8, TailAgainstSpine, false);
    return d;
}

// ---------------------------------------------------------------- Dime

SpeciesDef MakeDime() {
    // Three neck bones and four spine bones, one fewer of each than the swipers, so the bends
    // below use their own ranges.
    SpeciesDef d = Quadruped("Dime", Family::SprawlingQuadruped,
                             Join({Names("Spine", 0, 3), Names("Neck", 0, 2), Names("Tail", 0, 8), Limbs()}),
                             Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Medstep", "Medsplash", "Sniff2",
                                    "Bite", "Swallow", "Largestep", "Largesplash", "Idlecarn"},
                                   Names("Dime", 1, 4)}),
                             IkType::Convex, 0.0f);
    d.plan.idles = kSwiperIdles;
    d.plan.pose.maxX = 48.0f;
    d.forces = {18, 60, 15, 8};
    // Drops the running lean Quadruped put in, and row 3 accordingly has no Lean() call.
    d.lean = {};
    Chain& c = d.chain;
    c.Add(1, {"Idle1A", "Idle2A", "Die1", "Die2"})
        .Stop()
        .Set(kReset, In({"Die1", "Die2"}))
        .Cues({{"Atk", 1}, {"Die", 12}}, In({"Die1", "Die2"}).Alive());
    // Steps, lunges and the turn to idle act up to 0.7; later they get nothing.
    const Window early = Window::Below(0.7);
    // The window ends push, attack and cues together: StepAtk1 attacks at 0.69 and no longer at
    // 0.7. Walk and WalkGrowl have no window and push throughout.
    c.Add(2, {"Walk", "WalkGrowl", {"Step1", early}, {"Step2", early}, {"StepAtk1", early}, {"StepAtk2", early},
              {"ToIdle1C", early}})
        .Push(PushDir::Forward, Force::Walk)
        .Set(kAttack, In({"StepAtk1", "StepAtk2"}))
        .Cues({{"Growl", 2}, {"Step", 6}, {"Step", 13}}, In({"WalkGrowl"}))
        .Cues({{"Step", 6}, {"Step", 13}}, In({"Walk"}))
        .Cues({{"Atk", 2}, {"Bite", 4}}, In({"StepAtk1", "StepAtk2"}))
        .Cue("Step", 8, In({"Step1", "Step2", "ToIdle1C"}));
    // WalkAtk sits with the running states and so lunges at run force, with the attack window open
    // while it plays.
    c.Add(3, {"Run", "RunGrowl", "WalkAtk"})
        .Push(PushDir::Forward, Force::Run)
        .Set(kAttack, In({"WalkAtk"}))
        .Cues({{"Atk", 2}, {"Bite", 4}}, In({"WalkAtk"}))
        .Cues({{"Growl", 2}, {"Step", 6}, {"Step", 13}}, In({"RunGrowl"}))
        .Cues({{"Step", 6}, {"Step", 13}}, In({"Run"}));
    c.Add(4, {"Step1-", "Step2-", "ToSleep2", "ToIdle2C", "ToEatA", "ToEatC"})
        .Push(PushDir::Backward, Force::Back)
        .Cue("Step", 8);
    StrafeRows(c, 5, {"Strafe1-", "Strafe2+"}, {"Strafe1+", "Strafe2-"}, 6, 13);
    // Written out instead of calling EatSitSleepRows, since Dime swallows rather than chews and
    // has no sitting states.
    c.Add(7, {"EatA"}).Set(kReset | kConstrained).Cue("Food", 4);
    c.Add(8, {"EatB", "EatC"}).Set(kReset | kConstrained);
    c.Add(9, {"Sleep"}).Set(kReset | kConstrained).Cue("Repose", 2);
    c.Add(10, {"ToSleep1"}).Set(kReset);
    c.Add(11, {"ToSleep-"}).Set(kConstrained).Cue("Sniff", 2);
    c.Add(12, {"Idle1B", "Idle2B"}).Cue("Growl", 1);
    c.Add(13, {"Idle1C"}).Cues({{"Sniff", 4}, {"Sniff", 7}, {"Sniff", 10}});
    c.Add(14, {"Idle2C"}).Set(kReset).Cue("Sniff", 1);
    c.Add(15, {"Die1-", "Die2-"}).Set(kConstrained).Clear(kDead).Cue("Growl", 3);

    // The second voice clip is kept out of the growl because "Atk" uses it for lunges and dying;
    // the pain sounds draw on all four.
    d.cues.push_back(Voice("Growl", 1.0f, 1.25f, {"Dime1", "Dime3", "Dime4"}));
    d.cues.push_back(Voice("Atk", 1.0f, 1.25f, {"Dime2"}));
    d.cues.push_back(Body("Bite", 0.75f, 1.0f, {{"Bite", 0.5f}}));
    d.cues.push_back(Voice("Food", 1.0f, 1.25f, {{"Swallow", 0.75f}}));
    d.cues.push_back(Voice("Sniff", 1.0f, 1.25f, {{"Sniff2", 0.5f}}));
    d.cues.push_back(Voice("Repose", 1.0f, 1.25f, {{"Idlecarn", 0.25f}}));
    d.pain = Names("Dime", 1, 4);
    // The signs are the reverse of ArmouredBends: with spineX at 10 the spine turns by -10 and the
    // tail by 10. Hips and shoulders get no roll.
    d.bends = {
        {Join({Names("Neck", 0, 2), {"@Head"}}), DimeNeck},
        {Names("Spine", 0, 3), TailAgainstSpine},
        {Names("Tail", 0, 8), SpineAboutZ},
        {{"@Jaw"}, DimeJaw, true},
    };
    return d;
}

} // namespace

// The builders do not read one another's finished definitions: MakeAnky calls MakeKent afresh, so
// the order among these lines does not matter to them.
WILD_DEFINITION(Kent, MakeKent())
WILD_DEFINITION(Anky, MakeAnky())
WILD_DEFINITION(Steg, MakeSteg())
WILD_DEFINITION(Styra, MakeStyra())
WILD_DEFINITION(Tric, MakeTric())
WILD_DEFINITION(Proto, MakeProto())
WILD_DEFINITION(Dime, MakeDime())

// Registered after the definitions they reflect.
ENGINE_REGISTER(Kent)
ENGINE_REGISTER(Anky)
ENGINE_REGISTER(Steg)
ENGINE_REGISTER(Styra)
ENGINE_REGISTER(Tric)
ENGINE_REGISTER(Proto)
ENGINE_REGISTER(Dime)
