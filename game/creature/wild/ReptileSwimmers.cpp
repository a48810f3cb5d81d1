/*
 * Builds the definition records of six swimming reptiles as plain data: bones, clips, swim values,
 * a chain of state rows, cues and bends. Swimmer supplies the base, Reptile adds the thrust bone
 * and the swim values, and a shape or maker function fills the chain through DieAndSwim and then
 * its own rows. Rows refer to sounds by cue name, so a name used in a chain needs its entry in
 * d.cues. The bend functions read a creature's current pitch, roll or last hit and return a bone
 * rotation. The macros at the end bind the records to their classes, then register them.
 */
#include "game/creature/wild/ReptileSwimmers.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/wild/Swimmers.h"
#include "game/creature/wild/WildBehavior.h"

using engine::Quaternion;
using namespace wild;

namespace {

constexpr Creature::IdleCodes kIdles{1, 2, 0, 0, 3, 0, 0, 0};

// ---------------------------------------------------------------- bends

Quaternion IchthyRoot(const WildSpecies& s) {
    // The roll counts three times about y while the pitch is limited by PitchDown: pitch 100 and
    // roll 5 give -90 about x and 15 about y.
    return Quaternion::Euler(PitchDown(s), s.roll * 3.0f, 0.0f);
}
Quaternion AnomRoot(const WildSpecies& s) {
    // Same pitch as IchthyRoot but twice its roll factor, so a roll of 5 turns the root by 30
    // about y.
    return Quaternion::Euler(PitchDown(s), s.roll * 6.0f, 0.0f);
}
Quaternion MegaRoot(const WildSpecies& s) {
    // The pitch lands on z here instead of x, alongside the Right thrust axis that MakeMega sets,
    // and within a narrower range: a pitch of 35 gives -20.
    return Quaternion::Euler(0.0f, 0.0f, engine::Mathf::Clamp(-s.pitch, -20.0f, 20.0f));
}
Quaternion AnomJaw(const WildSpecies& s) {
    // Turns about y with the sign of the hit kept, where the shared JawRecoil turns about x with
    // the sign reversed.
    return Quaternion::Euler(0.0f, s.lastHit, 0.0f);
}

// ---------------------------------------------------------------- the shape

std::vector<std::string> Clips(const char* splash, std::vector<std::string> voice = {}) {
    // Without `voice` the list ends at the splash. Species built that way take their pain and
    // death sounds from the shared clips, as Ichthy, Oncho and Anom do with Bite and Swallow.
    return Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Slip", "Bite", "Swallow", splash}, voice});
}

std::vector<std::string> MosaBones() {
    // Names includes both ends, so this gives Root, Spine0 to Spine3, Neck0 to Neck2 and Tail0 to
    // Tail8, 17 bones. IchthyShape uses the list too, and the bend ranges in MakeMosa and
    // IchthyShape repeat these limits, so they have to change together.
    return Join({{"Root"}, Names("Spine", 0, 3), Names("Neck", 0, 2), Names("Tail", 0, 8)});
}

SpeciesDef Reptile(const char* code, std::vector<std::string> bones, std::vector<std::string> clips,
                   SwimValues swim, float maxX, float maxY) {
    SpeciesDef d = Swimmer(code, Family::ReptileSwimmer, std::move(bones), std::move(clips), kIdles, maxX, maxY);
    // The thrust takes its bone by name, so `bones` has to contain Neck0; even the two-bone list
    // of Mega holds it.
    d.thrust.bone = "Neck0";
    d.swim = std::move(swim);
    return d;
}

SwimValues Values(float back, float forward, float side, float fast, float airDrag) {
    // Back comes before forward in the field order: Values(20, 50, 20, 120, 0.5f) means 20
    // backward, 50 forward, 20 sideways and 120 fast. Fields not set here keep their defaults.
    SwimValues v{back, forward, side, fast};
    v.airDrag = airDrag;
    return v;
}

// The rows every reptile opens with: dying, and swimming with no push.
void DieAndSwim(Chain& c, std::vector<StateCase> swimming) {
    // Alive() keeps the death sound from repeating, because the Die cue itself marks the creature
    // dead. Rows 1 and 2 are used up here, so callers number theirs from 3.
    c.Add(1, {"Die", "DieOnGround"}).Set(kReset).Cue("Die", 2, Alive());
    c.Add(2, std::move(swimming)).Cue("Swim", kCurrentSlot);
}

CueDef ReptileSwim(const char* splash) {
    // The clips stand in the order SwimCue expects: surface above ground, open surface, stranded.
    // Only the first one differs between species.
    return SwimCue(0.75f, 1.0f, {splash, 0.1f}, {"Waterflush", 0.1f}, {"Slip", 0.1f});
}

// The bends of a reptile with a neck, a spine and a tail.
std::vector<wild::Bend> Bends(Bend::Turn root, std::vector<std::string> bent, std::vector<std::string> tail,
                              Bend::Turn jaw) {
    // The head has no entry of its own: callers put "@Head" into `bent`, so it turns with the neck
    // and spine.
    return {{{"Root"}, root}, {std::move(bent), SpineBend}, {std::move(tail), TailBend}, {{"@Jaw"}, jaw, true}};
}

// ---------------------------------------------------------------- Mosa, Mega

SpeciesDef MosaShape(const char* code, std::vector<std::string> bones, SwimValues swim) {
    SpeciesDef d = Reptile(code, std::move(bones), Clips("Largesplash", Names("Mosa", 1, 4)), std::move(swim), 30, 20);
    // Replaces the prefix Reptile took from `code`, so Mega plays the Mosa states and still keeps
    // its own code.
    d.prefix = "Mosa";
    Chain& c = d.chain;
    DieAndSwim(c, {"Swim", "SwimGlide", "Swim-", "SwimFast"});
    c.Add(3, {"SwimGrowl"}).Cues({{"Growl", 2}, {"Swim", kCurrentSlot}});
    c.Add(4, {"SwimFastGrowl"}).Cues({{"Atk", 2}, {"Swim", kCurrentSlot}});
    c.Add(5, {"SwimAtk"}).Set(kAttack).Cues({{"Atk", 2}, {"Bite", 3}, {"Bite", 8}, {"Atk", 9}, {"Swim", kCurrentSlot}});
    c.Add(6, {"SwimFastAtk"}).Set(kAttack).Cues({{"Growl", 2}, {"Bite", 10}, {"Atk", 11}, {"Swim", kCurrentSlot}});
    // The push is a plain number given in the row, separate from the swim values, so changing
    // those leaves the beached crawl as it is.
    c.Add(7, {"OnGround"}).PushValue(PushDir::Forward, 60.0f).Cues({{"Swim", 5}, {"Swim", 10}});
    c.Add(8, {"EatA"}).Set(kReset | kConstrained).Cue("Food", 2);
    // Getting up again clears the dead mark, so the Alive() condition of row 1 can hold for a
    // later death.
    c.Add(9, {"Die-"}).Cue("Atk", 2).Clear(kDead);
    d.cues = {
        ReptileSwim("Largesplash"),
        Body("Bite", 0.25f, 0.4f, {{"Bite", 0.5f}}),
        Voice("Atk", 1.0f, 1.5f, {{"Mosa1", 0.5f}, {"Mosa2", 0.5f}}),
        Voice("Growl", 1.0f, 1.5f, {{"Mosa3", 0.5f}, {"Mosa4", 0.5f}}),
        Voice("Food", 0.25f, 0.5f, {{"Swallow", 0.25f}}),
        Voice("Die", 1.0f, 1.5f, {{"Mosa3", 0.5f}, {"Mosa4", 0.5f}}),
    };
    // Die has to stay the last entry of the list above, since back() picks the cue that marks the
    // creature dead. DieCue sets the same mark but takes a single clip, and this death has two to
    // choose from.
    d.cues.back().marksDead = true;
    d.pain = Names("Mosa", 1, 4);
    return d;
}

SpeciesDef MakeMosa() {
    SpeciesDef d = MosaShape("Mosa", MosaBones(), Values(40, 40, 20, 150, 0.75f));
    d.bends = Bends(RootPitch, Join({Names("Neck", 0, 2), {"@Head"}, Names("Spine", 0, 3)}), Names("Tail", 0, 8),
                    JawRecoil);
    return d;
}

SpeciesDef MakeMega() {
    // Its fast swim (20) pushes less than its slow one (30).
    SwimValues swim = Values(30, 30, 20, 20, 0.75f);
    SpeciesDef d = MosaShape("Mega", {"Root", "Neck0"}, swim);
    d.thrust.axis = ThrustAxis::Axis::Right;
    // Row 10 follows the nine rows MosaShape has added. It reuses the Growl cue, so Mega sounds
    // with the Mosa clips.
    d.chain.Add(10, {"IdleB", "IdleC"}).Cue("Growl", 4);
    d.gather = GatherSources::WhenEmpty;
    d.hasTrigger = false;
    d.headPosUnderHead = true;
    // MosaShape leaves the bends empty, so each maker has to supply them. Mega lists no spine or
    // tail bones, hence only the root and the jaw move here.
    d.bends = {{{"Root"}, MegaRoot}, {{"@Jaw"}, JawRecoil, true}};
    return d;
}

// ---------------------------------------------------------------- Ichthy, Oncho

SpeciesDef IchthyShape(const char* code, SwimValues swim, float maxX, float maxY, int fastBite, Bend::Turn root) {
    SpeciesDef d = Reptile(code, MosaBones(), Clips("Largesplash"), std::move(swim), maxX, maxY);
    Chain& c = d.chain;
    DieAndSwim(c, {"Swim", "SwimGlide", "Swim-", "SwimFast"});
    c.Add(3, {"SwimAtk"}).Set(kAttack).Cues({{"Bite", 3}, {"Bite", 8}, {"Swim", kCurrentSlot}});
    // `fastBite` places the snap of the fast attack: 8 for Ichthy, 10 for Oncho. The slow attack
    // above bites at 3 and 8 in both.
    c.Add(4, {"SwimFastAtk"}).Set(kAttack).Cues({{"Bite", fastBite}, {"Swim", kCurrentSlot}});
    c.Add(5, {"OnGround"}).PushValue(PushDir::Forward, 32.0f).Cues({{"Swim", 5}, {"Swim", 10}});
    c.Add(6, {"EatA"}).Set(kReset | kConstrained).Cue("Food", 2);
    // No cue goes with getting up, since these species carry no voice clips.
    c.Add(7, {"Die-"}).Clear(kDead);
    d.cues = {
        ReptileSwim("Largesplash"),
        Voice("Bite", 0.25f, 0.5f, {{"Bite", 0.5f}}),
        Voice("Food", 0.25f, 0.5f, {{"Swallow", 0.1f}}),
        DieCue(0.5f, 0.75f, {"Swallow", 0.5f}),
    };
    d.pain = {"Bite"};
    d.bends =
        Bends(root, Join({Names("Neck", 0, 2), {"@Head"}, Names("Spine", 0, 3)}), Names("Tail", 0, 8), JawRecoil);
    return d;
}

SpeciesDef MakeIchthy() {
    return IchthyShape("Ichthy", Values(20, 50, 20, 120, 0.5f), 40, 20, 8, IchthyRoot);
}
SpeciesDef MakeOncho() {
    // Compared with Ichthy, the air drag is higher (0.75 against 0.5), the pose limits are smaller
    // (30 and 15 against 40 and 20), and the root follows the pitch without the roll.
    return IchthyShape("Oncho", Values(20, 50, 20, 120, 0.75f), 30, 15, 10, RootPitch);
}

// ---------------------------------------------------------------- Plesio

SpeciesDef MakePlesio() {
    SpeciesDef d = Reptile("Plesio", Join({{"Root"}, Names("Spine", 0, 3), Names("Neck", 0, 11), Names("Tail", 0, 4)}),
                           Clips("Largesplash", Names("Plesio", 1, 3)), Values(40, 40, 20, 100, 1.0f), 32, 16);
    // In the OnGround row the push and the stop share the limits 0.4 and 0.9 and have to be
    // changed together: at 0.3 the body is stopped, at 0.6 it is pushed, at 0.95 it is stopped
    // again.
    Chain& c = d.chain;
    DieAndSwim(c, {"Swim", "SwimGlide", "Swim-", "SwimFast"});
    c.Add(3, {"SwimGrowl", "SwimFastGrowl"}).Cues({{"Growl", 3}, {"Swim", kCurrentSlot}});
    c.Add(4, {"SwimAtk"}).Set(kAttack).Cues({{"Growl", 3}, {"Bite", 12}, {"Swim", kCurrentSlot}});
    c.Add(5, {"SwimFastAtk"}).Set(kAttack).Cues({{"Growl", 3}, {"Bite", 11}, {"Swim", kCurrentSlot}});
    // Beached, it heaves itself forward in the middle of the first cycle only.
    c.Add(6, {"OnGround"})
        .PushValue(PushDir::Forward, 60.0f, Nt(Window::Between(0.4, 0.9)))
        .Stop(Nt(Window::AtMost(0.4)).Nt(Window::AtLeast(0.9)))
        .Cues({{"Swim", 5}, {"Swim", 10}});
    c.Add(7, {"EatA"}).Set(kReset | kConstrained).Cue("Food", 2);
    c.Add(8, {"IdleC"}).Cue("Growl", 2);
    c.Add(9, {"Die-"}).Cue("Growl", 2).Clear(kDead);
    d.cues = {
        ReptileSwim("Largesplash"),
        Body("Bite", 0.25f, 0.5f, {{"Bite", 0.5f}}),
        Voice("Growl", 0.5f, 0.75f, {{"Plesio1", 0.5f}, {"Plesio2", 0.5f}, {"Plesio3", 0.5f}}),
        Voice("Food", 0.5f, 0.75f, {{"Swallow", 0.25f}}),
        Voice("Die", 0.5f, 0.75f, {{"Plesio1", 0.5f}, {"Plesio2", 0.5f}, {"Plesio3", 0.5f}}),
    };
    d.cues.back().marksDead = true;
    d.pain = Names("Plesio", 1, 3);
    d.bends = Bends(RootPitch, Join({Names("Neck", 0, 11), {"@Head"}, Names("Spine", 0, 3)}), Names("Tail", 0, 4),
                    JawRecoil);
    return d;
}

// ---------------------------------------------------------------- Anom

SpeciesDef MakeAnom() {
    SpeciesDef d = Reptile("Anom", Join({{"Root"}, Names("Spine", 0, 4), Names("Neck", 0, 2), Names("Tail", 0, 8)}),
                           Clips("MedSplash"), Values(30, 30, 30, 60, 1.0f), 30, 20);
    Chain& c = d.chain;
    DieAndSwim(c, {"Swim", "Swim-", "SwimStrafe-", "SwimStrafe+", "SwimFast"});
    // The impulse jets along its own forward axis, on top of the swimming thrust.
    c.Add(3, {"SwimInpulse"})
        .PushValue(PushDir::Forward, 80.0f, Nt(Window::Below(0.4)).InWater())
        .Cue("Flush", 2, Nt(Window::Below(0.4)).InWater())
        .Cue("Swim", kCurrentSlot);
    // The two attacks share the flag and the Swim cue but have timings of their own: Atk flushes
    // at 1 and bites at 10, SwimAtk flushes at 2 and bites at 7.
    c.Add(4, {"Atk", "SwimAtk"})
        .Set(kAttack)
        .Cues({{"Flush", 1}, {"Bite", 10}}, In({"Atk"}))
        .Cues({{"Flush", 2}, {"Bite", 7}}, In({"SwimAtk"}))
        .Cue("Swim", kCurrentSlot);
    c.Add(5, {"OnGround"}).PushValue(PushDir::Forward, 25.0f).Cues({{"Swim", 5}, {"Swim", 10}});
    c.Add(6, {"Eat"}).Set(kReset | kConstrained).Cue("Food", 2);
    c.Add(7, {"Die-"}).Clear(kDead);
    d.cues = {
        ReptileSwim("MedSplash"),
        Voice("Bite", 0.25f, 0.5f, {{"Bite", 0.5f}}),
        Body("Flush", 1.25f, 1.5f, {{"Waterflush", 0.25f}}),
        Voice("Food", 0.25f, 0.5f, {{"Swallow", 0.25f}}),
        DieCue(0.5f, 0.75f, {"Swallow", 0.5f}),
    };
    d.pain = {"Bite"};
    // The spine runs to Spine4 here, one bone further than in the other species, both in this
    // range and in the bone list above.
    d.bends = Bends(AnomRoot, Join({Names("Neck", 0, 2), {"@Head"}, Names("Spine", 0, 4)}), Names("Tail", 0, 8),
                    AnomJaw);
    return d;
}

} // namespace

// A new species needs its class in the header, a definition here and a registration below.
WILD_DEFINITION(Mosa, MakeMosa())
WILD_DEFINITION(Mega, MakeMega())
WILD_DEFINITION(Ichthy, MakeIchthy())
WILD_DEFINITION(Oncho, MakeOncho())
WILD_DEFINITION(Plesio, MakePlesio())
WILD_DEFINITION(Anom, MakeAnom())

// Registered after the definitions they reflect.
ENGINE_REGISTER(Mosa)
ENGINE_REGISTER(Mega)
ENGINE_REGISTER(Ichthy)
ENGINE_REGISTER(Oncho)
ENGINE_REGISTER(Plesio)
ENGINE_REGISTER(Anom)
