/*
 * Describes two amphibious species as data (cues, state rows, bone bends) and gives their
 * player-driven controllers a step for water, air and ground plus a stick push. Both controllers
 * run the same medium step, which eases the pitch and picks drag and gravity. Each description
 * then turns Root by that pitch, and the stick force reads its direction from Root, so a change of
 * pitch steers the body through the posed rig. The two differ in the Root axis they use, in their
 * speed and in whether they levitate.
 */
#include "game/creature/water/AmphibiousMoves.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/player/Player.h"

namespace {

using namespace player_species;
using engine::Vector3;
using Ik = Creature::IkType;
using W = StateWindow;
using A = RowAction;
using K = BoneWrite::Kind;

// The pitch the buttons ask for, per unit of "Pitch" (degrees).
constexpr float kPitchPerButton = 90.0f;
// SarcoMove's push out of the water: the speed plus this.
constexpr float kSarcoLandSpeedBonus = 45.0f;

// The amphibious medium step (see the header); `swimEat` is the state in which
// the pitch holds; `levitate` sets IsOnLevitation while submerged. Answers
// whether the body stands on the ground.
bool AmphibiousMediumStep(PlayerFrame& c, const std::string& swimEat, bool levitate) {
    // Submersion is tested before ground contact, so a body touching the bottom under water still
    // gets drag 1 and the answer false.
    if (c.IsInWater) {
        c.body->SetDrag(1.0f);
        c.body->SetAngularDrag(1.0f);
        // Dead or eating, the pitch keeps its last value rather than returning to level. Otherwise
        // each step closes the fraction Ang_T of the gap: with "Pitch" at 0.5 the target is 45,
        // and at Ang_T 0.1 a level body goes to 4.5, then 8.55.
        if (c.Health != 0.0f && c.OnAnm.Name() != swimEat)
            c.pitch = engine::Mathf::Lerp(c.pitch, c.anm->GetFloat(AnimatorParameters::Pitch) * kPitchPerButton,
                                          c.Ang_T);
        // Written outside the test above, so a dead or eating body in the water also leaves the
        // ground states.
        c.anm->SetBool(AnimatorParameters::OnGround, false);
        if (levitate) c.IsOnLevitation = true;
        return false;
    }
    c.body->SetDrag(4.0f);
    c.body->SetAngularDrag(4.0f);
    // In the air neither the pitch nor "OnGround" is written, so both keep the value of the step
    // before until water or ground is reached.
    if (!c.IsOnGround) {
        c.ApplyGravity(1.0f);
        return false;
    }
    c.ApplyYPos();
    c.anm->SetBool(AnimatorParameters::OnGround, true);
    // Health is not asked here: a body that comes ashore pitched is levelled even when dead.
    c.pitch = engine::Mathf::Lerp(c.pitch, 0.0f, c.Ang_T);
    return true;
}

// The splash of the swim states: at the surface only, quiet; the slot is used either way.
CueSound SwimCue() {
    return {"Swim", 1, 0.75f, 1.0f, CueSound::Clip::SurfaceOnly, {"Waterflush"}, 0.1f, 0.1f, false, {}, {}};
}

const Cue kSwimNow{"Swim", kCurrentSlot};

// Extends the land description instead of replacing it, so a state named in both tables is taken
// by its land row.
Description Spino() {
    Description d = SpinoOnLand();
    d.airborneDivisor = 3.0f;
    d.cues.push_back(SwimCue());
    // Tested after the 25 land rows.
    const std::vector<Row> swim{
        {{"Swim", "SwimGlide", "Swim-"}, W::Any(), 0, A::None, {kSwimNow}},
        {{"SwimFastGrowl"}, W::Any(), 0, A::None, {{"Atk", 2}, kSwimNow}},
        {{"SwimGrowl"}, W::Any(), 0, A::None, {{"Growl", 2}, kSwimNow}},
        {{"SwimFast"}, W::Any(), 0, A::None, {kSwimNow}},
        {{"SwimFastAtk"}, W::Any(), SetAttack, A::None, {{"Atk", 2}, {"Bite", 10}, kSwimNow}},
        {{"SwimAtk"}, W::Any(), SetAttack, A::None, {{"Atk", 2}, {"Bite", 3}, {"Bite", 8}, kSwimNow}},
        // Pinned while eating, though the stick stays live.
        {{"SwimEat"}, W::Any(), SetReset | SetConstrained, A::None, {{"Food", 2}}},
        {{"SwimDie-"}, W::Any(), ClearDead, A::None, {{"Atk", 2}}},
    };
    d.rows.insert(d.rows.end(), swim.begin(), swim.end());
    // Placed ahead of the land bends, with the pitch in the first Euler component; Sarco puts it
    // in the second.
    d.bends.insert(d.bends.begin(), {K::Euler, {"Root"}, kPitch, kZero, kZero, {}, {}});
    return d;
}

// Starts from the sprawler, but assigns cues, rows and bends whole, so the sprawler's own lists
// are dropped. What is not assigned here keeps the sprawler's value.
Description Sarco() {
    Description d = Sprawler("Sarco");
    d.idles = {1, 2, 3, 0, 4, 0, 0, 0};
    // Levitation is added to the flags cleared for a step because the medium step sets it only
    // while submerged; without this it would last after the body leaves the water.
    d.clearFlags = Creature::kLandStepFlags | Creature::ClearLevitation;
    d.lockStates = {"SwimEat", "EatA", "EatB"};
    d.slowFactor = 0.5f;
    d.pose = {Ik::Convex, 48.0f, 20.0f, true, 0.5f};
    d.headOnGroundOnly = true;
    d.drinkHandOff = false;
    d.pain = {"Sarco1", "Sarco2", "Sarco3"};
    d.cues = {
        {"Growl", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Sarco3"}, 0.75f, 0.75f, false, {}, {}},
        // The third draw is silent but takes the slot.
        {"Atk", 0, 1.0f, 1.25f, CueSound::Clip::Random, {"Sarco1", "Sarco2", ""}, 0.75f, 0.75f, false, {}, {}},
        {"Sniff", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Sniff2"}, 0.5f, 0.5f, false, {}, {}},
        {"Food", 0, 1.0f, 1.25f, CueSound::Clip::Fixed, {"Swallow"}, 0.75f, 0.75f, false, {}, {}},
        {"Bite", 1, 0.75f, 1.0f, CueSound::Clip::Fixed, {"Bite"}, 1, 1, false, {}, {}},
        SwimCue(),
        {"Die", 1, 1.0f, 1.25f, CueSound::Clip::ByMedium, {"Largesplash", "Largestep"}, 1, 1, true, {}, {}},
    };
    // Shared by "EatA" and "SwimEat", so eating pins the body alike on land and in water.
    const unsigned pinned = SetReset | SetConstrained;
    const std::vector<Cue> walk{{"Step", 6}, {"Step", 13}};
    const std::vector<Cue> growlWalk{{"Growl", 2}, {"Step", 6}, {"Step", 13}};
    // The step and step attack states have a row only below 0.7; later in those states no row of
    // this table matches.
    d.rows = {
        {{"Idle1A", "Idle2A"}, W::Any(), 0, A::None, {}},
        {{"Die1", "Die2", "SwimDie"}, W::Any(), SetReset | CuesWhileAlive, A::None, {{"Atk", 1}, {"Die", 12}}},
        {{"Walk"}, W::Any(), 0, A::None, walk},
        {{"WalkGrowl"}, W::Any(), 0, A::None, growlWalk},
        {{"Step1", "Step2", "ToIdle1C"}, W::Below(0.7), 0, A::None, {{"Step", 9}}},
        {{"StepAtk1", "StepAtk2"}, W::Below(0.7), SetAttack, A::None, {{"Atk", 2}, {"Bite", 4}}},
        {{"Run"}, W::Any(), 0, A::None, walk},
        {{"RunGrowl"}, W::Any(), 0, A::None, growlWalk},
        {{"WalkAtk"}, W::Any(), SetAttack, A::None, {{"Atk", 2}, {"Bite", 6}}},
        {{"Step1-", "Step2-", "ToIdle2C", "ToEatA", "ToEatC"}, W::Any(), 0, A::None, {{"Step", 8}}},
        {{"Strafe1-", "Strafe2+", "Strafe1+", "Strafe2-"}, W::Any(), 0, A::None, walk},
        {{"EatA"}, W::Any(), pinned, A::None, {{"Food", 4}}},
        {{"IdleB", "Idle1B", "Idle1C", "Idle2B"}, W::Any(), 0, A::None, {{"Growl", 1}}},
        {{"Idle2C"}, W::Any(), SetReset, A::None, {{"Sniff", 1}}},
        {{"Die1-", "Die2-"}, W::Any(), SetConstrained | ClearDead, A::None, {{"Growl", 3}}},
        {{"Swim", "SwimGlide", "Swim-", "SwimFast"}, W::Any(), 0, A::None, {kSwimNow}},
        {{"SwimGrowl"}, W::Any(), 0, A::None, {{"Growl", 2}, kSwimNow}},
        {{"SwimFastGrowl"}, W::Any(), 0, A::None, {{"Atk", 2}, kSwimNow}},
        {{"SwimAtk"}, W::Any(), SetAttack, A::None, {{"Atk", 2}, {"Bite", 3}, {"Bite", 8}, kSwimNow}},
        {{"SwimFastAtk"}, W::Any(), SetAttack, A::None, {{"Atk", 2}, {"Bite", 10}, kSwimNow}},
        {{"SwimEat"}, W::Any(), pinned, A::None, {{"Food", 2}}},
        {{"SwimDie-"}, W::Any(), ClearDead, A::None, {{"Atk", 2}}},
    };
    // Spine and tail take the same angles with opposite signs, so the tail swings against the
    // front of the body.
    d.bends = {
        {K::Euler, {"Root"}, kZero, kPitch, kZero, {}, {}},
        SprawlerNeck(),
        {K::Euler, Range("Spine", 0, 3), kZero, -kSpineY, -kSpineX, {}, {}},
        {K::Euler, Range("Tail", 0, 8), kZero, kSpineY, kSpineX, {}, {}},
    };
    return d;
}

} // namespace

PLAYER_FRAME_DEFINE(SpinoMove, SPINO_MOVE_BONES, SPINO_MOVE_CLIPS, false, Spino)
PLAYER_FRAME_DEFINE(SarcoMove, SARCO_MOVE_BONES, SARCO_MOVE_CLIPS, false, Sarco)

// Both read their push axis from Root as the last animation posed it: nothing
// turns the body or the rig between the top of the physics step and here.

bool SpinoMove::MediumStep() {
    static const std::string swimEat = Definition().Prefix() + "|SwimEat";
    return AmphibiousMediumStep(*this, swimEat, false);
}

// The axis is read before the stick is asked, and nothing is pushed when StickActive refuses. The
// speed comes from LandStickSpeed in every medium.
void SpinoMove::MoveFixedUpdate(CurrAnm anm) {
    const Vector3 along = Root->Up();
    float x = 0.0f, y = 0.0f;
    if (!StickActive(anm, x, y)) return;
    PushAlong(along, LandStickSpeed(x), y);
}

bool SarcoMove::MediumStep() {
    // Built once, on the first call, as the full name "Sarco|SwimEat", since OnAnm.Name() is
    // compared with the prefix included.
    static const std::string swimEat = Definition().Prefix() + "|SwimEat";
    return AmphibiousMediumStep(*this, swimEat, true);
}

void SarcoMove::MoveFixedUpdate(CurrAnm anm) {
    const Vector3 along = Root->Right();
    float x = 0.0f, y = 0.0f;
    if (!StickActive(anm, x, y)) return;
    float speed = Player::Instance->Speed();
    // Submerged is the only case without the bonus: a speed of 30 stays 30 there and becomes 75 on
    // land, in the air or at the surface.
    if (!IsInWater) speed += kSarcoLandSpeedBonus;
    PushAlong(along, speed, y);
}
