#pragma once

#include "engine/core/math/Quaternion.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/StateWindow.h"

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

class WildSpecies;

// The data that makes one wild species out of the shared wild step
// (WildSpecies): its rig and clip fields, its step plan, its state dispatch as
// rows, its frame cues, its bends and its foot plan. A species is written once
// in its family's file; a variant copies its reference and patches the
// differences (Rap over Troo, Rex over Carn).
namespace wild {

class WildBehavior;

// A window on a state's normalised time, shared with the player's dispatch.
using Window = StateWindow;
// Holds when any window holds; an empty list always holds.
using Windows = std::vector<Window>;
bool InWindows(const Windows& windows, float nt);

// Per-step flags a row sets or clears.
enum Flag : unsigned {
    kReset = 1u << 0,       // OnReset
    kAttack = 1u << 1,      // OnAttack
    kConstrained = 1u << 2, // IsConstrained
    kJump = 1u << 3,        // OnJump
    kTailAttack = 1u << 4,  // OnTailAttack
    kLevitation = 1u << 5,  // IsOnLevitation
    kDead = 1u << 6,        // IsDead (get-up states clear it)
    kInvert = 1u << 7,      // OnInvert
};

// Where a push goes: the creature's own axes at that step, world up, or the
// level heading a small biped captured on the ground (whole or half).
// Thrust: minus the species' thrust axis (ThrustAxis), flipped while a
// tentacled swimmer swims inverted (OnInvert): a swimmer's forward, a flyer's
// long body axis.
enum class PushDir { Zero, Forward, Backward, Right, Left, WorldUp, Dir, HalfDir, Thrust };

// The named forces of a species (Forces), or a literal value.
// Flight: |"Pitch" * flightPitch| + flightBase; Hover: "Pitch" * -100 (the
// animator's float, unclamped).
enum class Force { Walk, Run, Back, Side, Lift, AirRun, AirWalk, Flight, Hover, Literal };
struct Forces {
    float walk = 0, run = 0, back = 0, side = 0;
    // Take-off lift (a velocity change), and the airborne pushes along the
    // heading: running (also half of it, and the running landing) and walking.
    float lift = 0, airRun = 0, airWalk = 0;
    float flightPitch = 0, flightBase = 0;
    float Of(Force f) const;
};

// Velocity rules of a row.
enum class Velocity {
    RaiseYToZero, // a falling body stops falling
    ZeroY,        // vertical speed 0
    Zero,         // the body stops dead
};

// The slot of a cue that follows the frame clock: it sounds whenever the clock
// has moved to a new slot.
inline constexpr int kCurrentSlot = -1;

// When an action of a row applies, beyond the row's own match.
struct When {
    std::vector<std::string> states; // the row's states it is for; empty: all
    Windows windows;                 // on nt; empty: always
    std::vector<int> moves;          // the animator's "Move" is one of these; empty: any
    bool moveNotZero = false;
    bool alive = false; // only while IsDead is false
    bool onGround = false; // only while IsOnGround
    bool inWater = false;  // only while IsInWater

    When& In(std::initializer_list<const char*> names);
    When& Nt(Window w);
    When& Move(std::initializer_list<int> values);
    When& MoveNot0();
    When& Alive();
    When& OnGround();
    When& InWater();
};
When In(std::initializer_list<const char*> names);
When Nt(Window w);
When MoveIs(std::initializer_list<int> values);
When MoveNot0();
When Alive();

struct Action {
    enum class Kind { Push, SetFlags, ClearFlags, Velocity, Lean, Cue, Turn, Bank, OneShot, OnGround };
    Kind kind = Kind::Push;
    // The filter, resolved against the row: bit i stands for the row's i-th state.
    unsigned stateMask = ~0u;
    When when;
    // Push.
    PushDir dir = PushDir::Zero;
    Force force = Force::Literal;
    float value = 0.0f;
    bool jump = false; // a velocity change
    // Flags.
    unsigned flags = 0;
    // Velocity.
    wild::Velocity velocity = wild::Velocity::ZeroY;
    // Cue.
    std::string cue;
    int slot = 0;
    int cueIndex = -1; // in the species' cue table; -1: not a cue it has
    // Turn: degrees about the body's up axis (uses `value`).
    // Bank: `value` 1 banks into the turn and pitches by "Pitch"; 0 levels.
    // OneShot: the clip `cue` (resolved into cueIndex) on source `source`.
    // OnGround: the animator's "OnGround" := `value` != 0.
    int source = 0;
};

// A state a row matches, with an optional window: the state matches the row
// only inside it (outside, the chain goes on to the rows below).
struct StateCase {
    std::string state;
    Windows windows;
    StateCase(const char* s) : state(s) {}
    StateCase(std::string s) : state(std::move(s)) {}
    StateCase(const char* s, Window w) : state(s), windows{w} {}
    // Set by Finish.
    std::string fullName;
    int hash = 0;
};

// One row of a state dispatch: the states it matches and what it does, in order.
struct Row {
    int no = 0; // the row's number in its family's table, for patches
    std::vector<StateCase> states;
    std::vector<Action> actions;

    Row& Stop(When w = {});
    Row& Push(PushDir dir, Force force, When w = {});
    Row& PushValue(PushDir dir, float value, When w = {});
    Row& Lift(When w = {}); // world up by the lift force, as a velocity change
    Row& Set(unsigned flags, When w = {});
    Row& Clear(unsigned flags, When w = {});
    Row& Vel(Velocity v, When w = {});
    Row& Lean(When w = {});
    // The body's rotation turned on the spot by `degrees` about its own up
    // axis, and "Turn" set to its new yaw so the heading follows.
    Row& Turn(float degrees, When w = {});
    // A flyer's pose in flight: roll eased toward spineX * -10 and pitch
    // toward clamp("Pitch", -0.75, 1) * 90, both by Ang_T (`flight`); or both
    // eased toward 0 by Ang_T (hovering).
    Row& Bank(bool flight, When w = {});
    // The clip field `clip` played as a one-shot at volume 1 on `source`, on
    // every physics step the filter holds (not a frame cue).
    Row& OneShot(const char* clip, int source, When w = {});
    // The animator's "OnGround".
    Row& OnGround(bool value, When w = {});
    Row& Cue(const char* name, int slot, When w = {});
    // Several cues under one filter, in order.
    Row& Cues(std::initializer_list<std::pair<const char*, int>> cues, When w = {});

    // Patches.
    // Every cue `name` at `slot` becomes `newName` at `newSlot`.
    Row& ReplaceCue(const std::string& name, int slot, const char* newName, int newSlot);
    Row& DropCues();
    // Puts a stop first.
    Row& PrependStop();

private:
    Row& Add(Action a, When w);
};

// An ordered chain of rows: the first row that matches the playing state applies.
struct Chain {
    std::vector<Row> rows;
    Row& Add(int no, std::vector<StateCase> states);
    // The first row numbered `no`; throws std::logic_error when there is none.
    Row& No(int no);
    // A new row after the first row numbered `no`.
    Row& InsertAfter(int no, int newNo, std::vector<StateCase> states);
};

// A choice of a cue: a clip (by field name; empty plays nothing but still
// marks the slot) and its volume range.
struct ClipChoice {
    std::string clip;
    float volumeLo = 1.0f, volumeHi = 1.0f;
    ClipChoice(const char* c, float v = 1.0f) : clip(c), volumeLo(v), volumeHi(v) {}
    ClipChoice(const char* c, float lo, float hi) : clip(c), volumeLo(lo), volumeHi(hi) {}
    int clipIndex = -1; // set by Finish
};

// Where a creature is, for the cues that choose their clip by place.
enum class Place {
    Anywhere,
    InWater,          // IsInWater
    InOrOnWater,      // IsInWater or IsOnWater
    OnWater,          // IsOnWater: at the surface
    OnWaterAndGround, // IsOnWater and IsOnGround: the shallows
    Stranded,         // IsOnGround, out of the water (not IsInWater)
};

// A frame cue of a species.
struct CueDef {
    enum class Kind {
        Plain, // one of its clips, drawn uniformly
        Step,  // the footfall by medium (StepSounds)
        Die,   // the fall or splash by medium; marks the creature dead
        // The first of its clips whose place (`places`, one per clip) holds;
        // where none holds nothing plays, no value is drawn, and the slot is used.
        ByPlace,
    };
    std::string name;
    Kind kind = Kind::Plain;
    int source = 0; // 0 voice, 1 body, 2 wind
    float pitchLo = 1.0f, pitchHi = 1.0f;
    std::vector<ClipChoice> clips;
    std::vector<Place> places; // ByPlace
    bool marksDead = false; // a plain cue that sets IsDead once it has played

    // This cue played by place: clip i where places[i] is the first that holds.
    CueDef& At(std::vector<Place> where);
};
CueDef Voice(const char* name, float pitchLo, float pitchHi, std::vector<ClipChoice> clips);
CueDef Body(const char* name, float pitchLo, float pitchHi, std::vector<ClipChoice> clips);
// The "Step" and "Die" cues of a land species, on the body source.
std::vector<CueDef> FootfallCues();

// The shared footfall and fall cues of a land species.
struct StepSounds {
    std::string step, splash, fall, dieSplash;
    float stepPitchLo = 0.75f, stepPitchHi = 1.25f;
    float diePitchLo = 1.0f, diePitchHi = 1.25f;
    float dieVolumeLo = 1.0f, dieVolumeHi = 1.0f;
};

// The body lean of the running states: roll = clamp(lerp(roll, spineX k, t), -m, m).
struct Lean {
    float k = 0, t = 0, m = 0;
    bool tIsAngT = false; // t is the creature's Ang_T
};

// A late bone bend: the bones (field names, "@Head" the head, "@Jaw" its first
// child, "@Child:<field>" the first child of a bone field, skipped when that
// bone has none) each turned by `turn` in its own frame.
struct Bend {
    using Turn = engine::Quaternion (*)(const WildSpecies&);
    using Prepare = void (*)(WildSpecies&);
    Bend(std::vector<std::string> b, Turn t, bool unlessDeadToo = false)
        : bones(std::move(b)), turn(t), unlessDead(unlessDeadToo) {}
    // Work on the creature's values at this point of the bends, turning no bone.
    explicit Bend(Prepare p) : prepare(p) {}
    std::vector<std::string> bones;
    Turn turn = nullptr;
    Prepare prepare = nullptr;
    bool unlessDead = false;
    std::vector<int> boneIndex; // set by Finish: field index, kHeadBone, kJawBone or a kFirstChildOf index
};
inline constexpr int kHeadBone = -1;
inline constexpr int kJawBone = -2;
// The first child of the bone field `index`: kFirstChildOf - index.
inline constexpr int kFirstChildOf = -100;

// The bones handed to the ground sensing, by field name ("" for none).
struct LegDef {
    Creature::IkType ikType = Creature::IkType::None;
    std::string rLeg1, rLeg2, rLeg3, lLeg1, lLeg2, lLeg3;
    std::string rArm1, rArm2, rArm3, lArm1, lArm2, lArm3;
    float feetOffset = 0.0f; // in multiples of size
    int index[12] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // set by Finish
};

// Who fills `source` at creation.
enum class GatherSources { Never, Always, WhenEmpty };

enum class Family {
    SmallBiped,
    LargeBiped,
    TailSwipeQuadruped,
    ChargingQuadruped,
    SprawlingQuadruped,
    RearingQuadruped,
    Sauropod,
    Flyer,
    FishSwimmer,
    ReptileSwimmer,
    TentacledSwimmer,
    Amphibian,
};

// The bone axis a swimmer swims along or a flyer flies along (a push along
// PushDir::Thrust), read at each step from the pose the last late step left.
struct ThrustAxis {
    enum class Axis { Up, Right };
    std::string bone; // a bone field, or "@Head"; empty: none
    Axis axis = Axis::Up;
};

// The swimming values of a species that swims: the pushes by "Move".
struct SwimValues {
    float back = 0, forward = 0, side = 0, fast = 0;
    float airDrag = 0; // drag and angular drag in the air
    // States in which a swimmer in water neither thrusts nor pitches (hiding).
    std::vector<std::string> holdStates{};
};

struct SpeciesDef {
    std::string code;   // the class name
    std::string prefix; // of its animator states
    Family family = Family::SmallBiped;
    const WildBehavior* behavior = nullptr; // null: the land step
    bool defined = false; // false: declared only, its values still to come

    std::vector<std::string> bones; // rig fields, in declaration order
    std::vector<std::string> clips; // clip fields, in declaration order
    bool keepsDir = false;          // the level heading `dir` (small bipeds)

    Creature::StepPlan plan;
    Forces forces;
    ::wild::Lean lean;
    Chain chain;
    std::vector<CueDef> cues;
    StepSounds steps;
    bool hasStepCues = true;
    std::vector<std::string> pain; // one drawn per contact
    std::string hitJaw = "Hit_jaw", hitHead = "Hit_head", hitTail = "Hit_tail";
    bool contactMaxima = true; // pass Pitch_Max and Crouch_Max (swimmers pass 0)
    bool hasTrigger = true;
    std::vector<Bend> bends;
    LegDef legs;
    GatherSources gather = GatherSources::Never;
    int sourceCount = 2; // audio sources its cues use
    SwimValues swim;
    ThrustAxis thrust;
    // The head-position marker is Head's second child (not the jaw's first).
    bool headPosUnderHead = false;
    // RotateBone moves the head only while the creature is on the ground.
    bool headLooksOnGroundOnly = false;
    bool windLoop = false; // a flyer's wind sound on source 2, clip "Wind"

    // Resolved by Finish.
    std::vector<int> painIndex;
    int hitJawIndex = -1, hitHeadIndex = -1, hitTailIndex = -1;
    int thrustIndex = -1;
    int windClipIndex = -1;

    // Cue and row tables by name.
    CueDef* FindCue(const std::string& name);
    const CueDef* FindCue(const std::string& name) const;
    int CueIndex(const std::string& name) const;
    int BoneIndex(const std::string& name) const;
    int ClipIndex(const std::string& name) const;
    // Renames the voice clips "<from>N" to "<to>N" in the clip fields, cues and pain clips.
    void RenameVoice(const std::string& from, const std::string& to);
    // Every state name its rows name ("Troo|IdleA"), once each, in chain order.
    std::vector<std::string> StateNames() const;

    // Resolves names to indices and hashes; throws std::logic_error naming the
    // species and the field when a cue, bend or leg names what the species lacks.
    SpeciesDef& Finish();
};

// A species declared with its code, state prefix, family and foot plan only:
// no fields, rows or cues yet (defined stays false); it runs the land step.
SpeciesDef Declared(const char* code, const char* prefix, Family family, Creature::IkType ikType);

// A bend term divided by the creature's Yaw_Max: 0 when Yaw_Max is 0, so a
// template without one bends without that term instead of by NaN.
inline float OverYawMax(float value, float yawMax) {
    return yawMax == 0.0f ? 0.0f : value / yawMax;
}

// "Spine0".."Spine5" as names.
std::vector<std::string> Names(const char* stem, int first, int last);
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts);

} // namespace wild
