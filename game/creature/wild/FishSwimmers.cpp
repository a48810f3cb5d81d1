/*
 * Describes five water species as data. Fish builds four of them from one shared chain and a small
 * set of values, while Arche gets its own chain with walking and hiding. Both start from Swimmer,
 * then overwrite parts of the SpeciesDef it returns, so fields not assigned here keep what Swimmer
 * gave them. As rows name their cues by string, each chain and the cue list after it must be
 * changed together.
 */
#include "game/creature/wild/FishSwimmers.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/wild/Swimmers.h"
#include "game/creature/wild/WildBehavior.h"

using engine::Quaternion;
using namespace wild;

namespace {

constexpr Creature::IdleCodes kFishIdles{1, 2, 0, 0, 3, 0, 0, 0};
constexpr Creature::IdleCodes kArcheIdles{1, 2, 4, 0, 3, 0, 4, 0};

// ---------------------------------------------------------------- bends

Quaternion ArcheRoot(const WildSpecies& s) {
    // Roll is tripled: a roll of 10 turns the body by 30.
    return Quaternion::Euler(PitchDown(s), s.roll * 3.0f, 0.0f);
}
Quaternion ArcheHead(const WildSpecies& s) {
    // The head follows the spine values and has no look angles of its own here. The sideways part
    // is doubled, so a spineX of 10 gives 20.
    return Quaternion::Euler(s.spineY, 0.0f, s.spineX * 2.0f);
}

// ---------------------------------------------------------------- the fish

struct FishValues {
    // The Make functions fill this struct by position, so inserting or reordering a field shifts
    // the values after it.
    const char* splash; // Smallsplash or Largesplash
    std::string thrustBone;
    // Five of these go into d.swim; beached is instead the forward push of the "OnGround" row.
    float back, forward, side, fast, beached, airDrag;
    int biteA, biteB;         // SwimAtk's bites
    float bitePitchHi;        // of the "Bite" cue (from 0.25)
    bool eatResets, dunk;     // Eat also resets; Dunk's extra bites and IdleC
};

SpeciesDef Fish(const char* code, const FishValues& v) {
    // The species' own splash joins the clip list here because the swim cue below plays it.
    SpeciesDef d = Swimmer(code, Family::FishSwimmer, Join({{"Root"}, Names("Spine", 0, 7), Names("Tail", 0, 8)}),
                           {"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Slip", "Bite", "Swallow", v.splash},
                           kFishIdles, 30.0f, 20.0f);
    // Only the bone is replaced; the rest of d.thrust stays as Swimmer set it.
    d.thrust.bone = v.thrustBone;
    d.swim.back = v.back;
    d.swim.forward = v.forward;
    d.swim.side = v.side;
    d.swim.fast = v.fast;
    d.swim.airDrag = v.airDrag;

    Chain& c = d.chain;
    c.Add(1, {"Die", "DieOnGround"}).Set(kReset).Cue("Die", 2, Alive());
    c.Add(2, {"Swim", "Swim-", "SwimFast"}).Cue("Swim", kCurrentSlot);
    c.Add(3, {"SwimAtk"}).Set(kAttack).Cues({{"Bite", v.biteA}, {"Bite", v.biteB}, {"Swim", kCurrentSlot}});
    c.Add(4, {"SwimFastAtk"}).Set(kAttack).Cues({{"Bite", 8}, {"Swim", kCurrentSlot}});
    // Out of water it still pushes itself forward, from 15 for Xena up to 60 for Leed.
    c.Add(5, {"OnGround"}).PushValue(PushDir::Forward, v.beached).Cues({{"Swim", 5}, {"Swim", 10}});
    // The row is kept by reference so that the branch below can extend it, which happens before
    // another row is added. Xena alone passes false for eatResets, so its Eat constrains without
    // resetting.
    Row& eat = c.Add(6, {"Eat"}).Set(v.eatResets ? kConstrained | kReset : kConstrained).Cue("Food", 2);
    if (v.dunk) {
        eat.Cues({{"Bite", 3}, {"Bite", 6}});
        c.Add(7, {"IdleC"}).Cues({{"Bite", 4}, {"Bite", 6}, {"Bite", 9}});
    }
    // Stays number 8 for all four species; without the dunk branch the numbering simply skips 7.
    c.Add(8, {"Die-"}).Clear(kDead);

    // The upper pitch of "Bite" differs by species: Dunk's 0.3 keeps its bite within 0.25 to 0.3,
    // lower than the 0.5 allowed to the others.
    d.cues = {
        SwimCue(0.75f, 1.0f, {v.splash, 0.1f}, {"Waterflush", 0.1f}, {"Slip", 0.1f}),
        Voice("Bite", 0.25f, v.bitePitchHi, {{"Bite", 0.5f}}),
        Voice("Food", 0.25f, 0.5f, {{"Swallow", 0.1f}}),
        DieCue(0.5f, 0.75f, {"Swallow", 0.5f}),
    };
    // These four list no voice clips of their own, so the bite sound doubles as the cry of pain.
    d.pain = {"Bite"};
    // There is no neck in this skeleton, so the head bends along with the spine.
    d.bends = {
        {{"Root"}, RootPitch},
        {Join({Names("Spine", 0, 7), {"@Head"}}), SpineBend},
        {Names("Tail", 0, 8), TailBend},
        {{"@Jaw"}, JawRecoil, true},
    };
    return d;
}

SpeciesDef MakeXena() {
    // Read in field order: back, forward and side 30, fast 60, beached 15, air drag 0.5, bites at
    // 3 and 8, bite pitch up to 0.5.
    return Fish("Xena", {"Smallsplash", "Root", 30, 30, 30, 60, 15, 0.5f, 3, 8, 0.5f, false, false});
}
SpeciesDef MakeLeed() {
    return Fish("Leed", {"Largesplash", "Root", 20, 40, 20, 100, 60, 1.0f, 3, 8, 0.5f, true, false});
}
SpeciesDef MakeHeli() {
    // Fast swimming is three times the forward value, the highest ratio of the four.
    return Fish("Heli", {"Smallsplash", "Root", 20, 40, 20, 120, 32, 0.75f, 3, 8, 0.5f, true, false});
}
SpeciesDef MakeDunk() {
    // The only one thrust from the head and not the root. Its attack bites come earlier, at 2 and
    // 5, and the last flag adds the bites in Eat and IdleC.
    return Fish("Dunk", {"Largesplash", "@Head", 20, 40, 20, 100, 32, 0.75f, 2, 5, 0.3f, true, true});
}

// ---------------------------------------------------------------- Arche

SpeciesDef MakeArche() {
    // The skeleton has neither spine nor tail bones, which is why the neck takes SpineBend further
    // down.
    SpeciesDef d = Swimmer("Arche", Family::FishSwimmer, Join({{"Root"}, Names("Neck", 0, 2)}),
                           Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Slip", "Bite", "Swallow",
                                  "Medsplash"},
                                 Names("Arche", 1, 3)}),
                           kArcheIdles, 30.0f, 20.0f);
    d.thrust.bone = "Root";
    d.swim.back = 25;
    d.swim.forward = 25;
    d.swim.side = 25;
    d.swim.fast = 50;
    d.swim.airDrag = 1.0f;
    // Pulled into its shell, it neither thrusts nor pitches in water.
    d.swim.holdStates = {"ToHide", "ToHide-"};

    Chain& c = d.chain;
    c.Add(1, {"Die", "DieOnGround"}).Set(kReset).Cue("Die", 2, Alive());
    c.Add(2, {"Swim", "SwimGrowl", "SwimGlide"})
        .Cue("Growl", 2, In({"SwimGrowl"}))
        .Cue("Swim", kCurrentSlot);
    c.Add(3, {"Swim-"}).Cue("Swim", kCurrentSlot);
    c.Add(4, {"SwimFast", "SwimFastGrowl"})
        .Cue("Growl", 2, In({"SwimFastGrowl"}))
        .Cue("Swim", kCurrentSlot);
    // Both attacks open with the growl at 2; the slow one then bites twice, the fast one once and
    // later.
    c.Add(5, {"SwimAtk", "SwimFastAtk"})
        .Set(kAttack)
        .Cue("Growl", 2)
        .Cues({{"Bite", 3}, {"Bite", 8}}, In({"SwimAtk"}))
        .Cue("Bite", 10, In({"SwimFastAtk"}))
        .Cue("Swim", kCurrentSlot);
    c.Add(6, {"IdleOnGround"}).Stop();
    // It walks in the middle of the first cycle only, and stands otherwise.
    c.Add(7, {"Walk", "AtkOnGround"})
        .Set(kAttack, In({"AtkOnGround"}))
        .PushValue(PushDir::Forward, 32.0f, Nt(Window::Between(0.4, 0.9)))
        .Stop(Nt(Window::AtMost(0.4)).Nt(Window::AtLeast(0.9)))
        .Cues({{"Growl", 2}, {"Bite", 10}}, In({"AtkOnGround"}))
        .Cue("Swim", 7, In({"Walk"}));
    c.Add(8, {"EatA"}).Set(kReset | kConstrained).Cue("Food", 2);
    // This row only resets. Keeping still in water comes from holdStates above, so a renamed state
    // must change in both.
    c.Add(9, {"ToHide", "ToHide-"}).Set(kReset);
    c.Add(10, {"Die-"}).Cue("Growl", 2).Clear(kDead);

    // Arche3 is kept out of the growl's draw and used for the death cue; the pain list below
    // includes it too.
    d.cues = {
        SwimCue(0.75f, 1.0f, {"Medsplash", 0.25f}, {"Waterflush", 0.1f}, {"Slip", 0.25f}),
        Body("Bite", 0.25f, 0.5f, {{"Bite", 0.1f}}),
        Voice("Food", 1.0f, 1.5f, {{"Swallow", 0.1f}}),
        Voice("Growl", 1.0f, 1.5f, {{"Arche1", 0.1f}, {"Arche2", 0.1f}}),
        DieCue(1.0f, 1.5f, {"Arche3", 0.5f}),
    };
    d.pain = Names("Arche", 1, 3);
    d.bends = {
        {{"Root"}, ArcheRoot},
        {Names("Neck", 0, 2), SpineBend},
        {{"@Head"}, ArcheHead},
        {{"@Jaw"}, JawRecoil, true},
    };
    return d;
}

} // namespace

WILD_DEFINITION(Xena, MakeXena())
WILD_DEFINITION(Leed, MakeLeed())
WILD_DEFINITION(Heli, MakeHeli())
WILD_DEFINITION(Dunk, MakeDunk())
WILD_DEFINITION(Arche, MakeArche())

// Registered after the definitions they reflect.
ENGINE_REGISTER(Xena)
ENGINE_REGISTER(Leed)
ENGINE_REGISTER(Heli)
ENGINE_REGISTER(Dunk)
ENGINE_REGISTER(Arche)
