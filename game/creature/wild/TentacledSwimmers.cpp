/*
 * Builds the records of two tentacled swimmers from one shape, Tentacled, with the differences
 * passed in as TentacledValues. Swimmer gives the base, whose behaviour is replaced; the chain,
 * the cues and the bends follow. The bends spread the creature's spine angles over the body and
 * both rows of tentacles.
 */
#include "game/creature/wild/TentacledSwimmers.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/wild/Swimmers.h"
#include "game/creature/wild/WildBehavior.h"

using engine::Quaternion;
using namespace wild;

namespace {

constexpr Creature::IdleCodes kIdles{1, 2, 3, 0, 4, 0, 5, 0};

// ---------------------------------------------------------------- bends

Quaternion RootTurn(const WildSpecies& s) {
    // The roll counts double about y: a roll of 10 turns the root by 20, while the pitch stops at
    // 90 either way.
    return Quaternion::Euler(engine::Mathf::Clamp(-s.pitch, -90.0f, 90.0f), s.roll * 2.0f, 0.0f);
}
Quaternion ShellBend(const WildSpecies& s) {
    return Quaternion::Euler(0.0f, 0.0f, -s.spineX);
}
Quaternion TentacleRoot(const WildSpecies& s) {
    // The base of the tentacles exaggerates the bend: spineY 5 gives 20 about x, and spineX 5
    // gives -10 about z.
    return Quaternion::Euler(s.spineY * 4.0f, 0.0f, s.spineX * -2.0f);
}
Quaternion RightTentacle(const WildSpecies& s) {
    // The two sides share the z turn but put spineY on different axes, y with the sign reversed
    // here and x on the left.
    return Quaternion::Euler(0.0f, -s.spineY, -s.spineX);
}
Quaternion LeftTentacle(const WildSpecies& s) {
    return Quaternion::Euler(s.spineY, 0.0f, -s.spineX);
}

// ---------------------------------------------------------------- the shape

struct TentacledValues {
    const char* step;   // Smallstep or Bigstep
    const char* splash; // Smallsplash or Largesplash
    float splashVolume; // of the splash and the stranded step
    float voicePitchLo, voicePitchHi, diePitchLo, diePitchHi;
    bool came;          // pins while eating and drops the inversion when getting up
};

SpeciesDef Tentacled(const char* code, const TentacledValues& v) {
    SpeciesDef d = Swimmer(code, Family::TentacledSwimmer,
                           Join({{"Root", "Body", "Tentacles"}, Names("Right", 0, 8), Names("Left", 0, 8)}),
                           Join({{"Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", v.step, v.splash},
                                 Names("Ammo", 1, 3)}),
                           kIdles, 60.0f, 30.0f);
    // Has to follow the call to Swimmer, which sets the plain swimmer behaviour.
    d.behavior = &WildBehavior::Tentacled();
    d.thrust.bone = "Root";
    SwimValues swim{25, 25, 25, 50};
    swim.airDrag = 0.5f;
    // The same two states have a row of their own below, which resets without any push.
    swim.holdStates = {"ToHide", "ToHide-"};
    d.swim = swim;

    Chain& c = d.chain;
    c.Add(1, {"Die", "DieGround"}).Set(kReset).Cue("Die", 2, Alive());
    c.Add(2, {"Swim"}).Cue("Swim", 5);
    c.Add(3, {"SwimFast"}).Cues({{"Swim", 5}, {"Swim", 10}});
    c.Add(4, {"Swim-"}).Cue("Swim", 5);
    // The bite sound is the Atk cue itself, at 5; the chain has no separate Bite.
    c.Add(5, {"Atk"}).Set(kAttack).Cues({{"Atk", 5}, {"Swim", 10}});
    // The jet: the way it swims, tentacles first while inverted, on top of the thrust.
    c.Add(6, {"IdleC"})
        .PushValue(PushDir::Thrust, 60.0f, Nt(Window::Below(0.4)).InWater())
        .Cues({{"Atk", 5}, {"Swim", 10}});
    c.Add(7, {"OnGround"}).Set(kReset).PushValue(PushDir::Forward, 40.0f).Cues({{"Swim", 5}, {"Swim", 10}});
    // The row is held by reference so that the flags can be added for one species and left out for
    // the other; the Atk cue belongs to both.
    Row& eat = c.Add(8, {"Eat"});
    if (v.came) eat.Set(kReset | kConstrained);
    eat.Cue("Atk", 1);
    c.Add(9, {"ToHide", "ToHide-"}).Set(kReset);
    // With `came` false kInvert is left as it is, so an inverted creature is still inverted after
    // getting up.
    c.Add(10, {"Die-"}).Cue("Atk", 1).Clear(v.came ? kDead | kInvert : kDead);

    d.cues = {
        SwimCue(0.5f, 0.75f, {v.splash, v.splashVolume}, {"Waterflush", 0.1f}, {v.step, v.splashVolume}),
        Voice("Atk", v.voicePitchLo, v.voicePitchHi, {{"Ammo1", 0.1f}, {"Ammo2", 0.1f}}),
        DieCue(v.diePitchLo, v.diePitchHi, {"Ammo3", 0.1f}),
    };
    // The pain sounds include Ammo3, the clip that also serves as the death sound.
    d.pain = Names("Ammo", 1, 3);
    d.bends = {
        {{"Root"}, RootTurn},
        {{"Body"}, ShellBend},
        {{"Tentacles"}, TentacleRoot},
        {Names("Right", 0, 8), RightTentacle},
        {Names("Left", 0, 8), LeftTentacle},
    };
    return d;
}

SpeciesDef MakeAmmo() {
    return Tentacled("Ammo", {"Smallstep", "Smallsplash", 0.1f, 0.9f, 1.1f, 0.8f, 1.0f, false});
}
SpeciesDef MakeCame() {
    // Keeps the Ammo voice clips but plays them lower, at 0.6 to 0.75, with splashes five times as
    // loud.
    return Tentacled("Came", {"Bigstep", "Largesplash", 0.5f, 0.6f, 0.75f, 0.6f, 0.75f, true});
}

} // namespace

WILD_DEFINITION(Ammo, MakeAmmo())
WILD_DEFINITION(Came, MakeCame())

// Registered after the definitions they reflect.
ENGINE_REGISTER(Ammo)
ENGINE_REGISTER(Came)
