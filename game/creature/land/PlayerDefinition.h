#pragma once

#include "engine/core/math/Vector3.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/StateWindow.h"

#include <initializer_list>
#include <string>
#include <vector>

// The per-species definition of a player-driven controller: every value in
// which the forty player-driven classes differ, read by the one controller
// frame (PlayerFrame). A definition names bones and clips by their field names
// in the class; PlayerSpecies::Builder checks each name against the class's
// own lists once, when the class's definition is first built, and keeps
// indices into them.
namespace player_species {

// A sum of pose values, the angle a bone write turns by (degrees). headYX is
// headY x headX / Yaw_Max and spineYX spineY x spineX / Yaw_Max, both 0 while
// Yaw_Max is 0; pitch is the body pitch held to -90..90.
struct PoseMix {
    float spineX = 0, spineY = 0, headX = 0, headY = 0, roll = 0, headYX = 0, spineYX = 0, pitch = 0;

    friend constexpr PoseMix operator*(float k, PoseMix m) {
        return {k * m.spineX, k * m.spineY, k * m.headX,   k * m.headY,
                k * m.roll,   k * m.headYX, k * m.spineYX, k * m.pitch};
    }
    friend constexpr PoseMix operator-(PoseMix m) { return -1.0f * m; }
};
inline constexpr PoseMix kZero{};
inline constexpr PoseMix kSpineX{1, 0, 0, 0, 0, 0, 0};
inline constexpr PoseMix kSpineY{0, 1, 0, 0, 0, 0, 0};
inline constexpr PoseMix kHeadX{0, 0, 1, 0, 0, 0, 0};
inline constexpr PoseMix kHeadY{0, 0, 0, 1, 0, 0, 0};
inline constexpr PoseMix kRoll{0, 0, 0, 0, 1, 0, 0};
inline constexpr PoseMix kHeadYX{0, 0, 0, 0, 0, 1, 0};
inline constexpr PoseMix kSpineYX{0, 0, 0, 0, 0, 0, 1};
inline constexpr PoseMix kPitch{0, 0, 0, 0, 0, 0, 0, 1};

// One bone write after animation: each listed bone's rotation is multiplied on
// the right (the turn acts in the bone's own frame) by Euler(x, y, z), or by
// the product AngleAxis(first, axis1) x AngleAxis(second, axis2). FadeRoll
// writes no bone: roll = lerp(roll, 0, Ang_T) at that point of the order.
struct BoneWrite {
    enum class Kind { Euler, AngleAxis, FadeRoll };
    Kind kind = Kind::Euler;
    std::vector<std::string> bones;
    PoseMix x, y, z; // Euler; AngleAxis uses x and y as the two angles
    engine::Vector3 axis1, axis2;
};

// The "Step" and "Die" clips by medium.
struct StepClips {
    std::string inWater;  // "Step" while IsInWater
    std::string onWater;  // "Step" while IsOnWater
    std::string onGround; // "Step" while IsOnGround
    // The ground step's volume range (the water clips always take 0.25..0.5).
    float groundVolumeMin = 0.25f, groundVolumeMax = 0.5f;
    // The pitch of every "Step".
    float pitchMin = 0.75f, pitchMax = 1.25f;
};

// A cue of the species' cue table. A clip named "" plays nothing; the cue
// still takes its slot.
struct CueSound {
    enum class Clip {
        Fixed,       // clips[0]
        Random,      // clips[r], r a random whole number in [0, n)
        ByMedium,    // clips[0] while in or on water, else clips[1]
        SurfaceOnly, // clips[0] while floating at the surface (IsOnWater), else nothing
        InWater,     // clips[0] while in water, else clips[1]
        // The swimmers' splash: at the surface clips[0] when also on the ground,
        // else clips[1]; stranded (on the ground, out of the water) clips[2];
        // submerged or in the air nothing plays. The slot is used either way.
        Swim
    };
    struct VolumeRange {
        float min = 1, max = 1;
    };
    std::string name;
    int channel = 0; // 0 the voice source, 1 the body source
    float pitchMin = 1, pitchMax = 1;
    Clip rule = Clip::Fixed;
    std::vector<std::string> clips;
    float volumeMin = 1, volumeMax = 1;
    bool setsDead = false; // "Die"
    // Clips with a volume of their own: a draw from clipVolumes[r] in place of the range.
    std::vector<VolumeRange> clipVolumes = {};
    // A second clip sounding with the first draw (r 0) on the same source.
    std::string firstDrawAlso = {};
};

// What a dispatch row does beyond its flags, lean and cues.
enum class RowAction {
    None,
    TurnOnly,       // Creature.Move(zero, 0): the turn without a push
    JumpStart,      // lift after the start window, else OnJump; then the take-off push by "Move"
    JumpIdle,       // airborne push along dir x 0.5 while "Move" is not 0
    JumpAttack,     // the airborne push while "Move" is 1 or 2; vertical velocity at least 0
    JumpEnd,        // vertical velocity 0, OnJump cleared
    RunJumpEnd,     // the run push along dir, then as JumpEnd
    TailSwingLeft,  // -5 degrees about up a step inside the swing window, OnAttack, "Turn"
    TailSwingRight, // +5 degrees
    RunPush,        // the class's own push, after the lean
    Own,            // the class's own action numbered by the row's code, after the flags
    Push,           // Creature.Move(body forward, the row's push)
};

// Flags and switches of a dispatch row.
enum RowFlag : unsigned {
    SetReset = 1u << 0,
    SetConstrained = 1u << 1,
    SetAttack = 1u << 2,
    SetTailAttack = 1u << 3,
    ClearDead = 1u << 4,      // IsDead = false (the getting-up states)
    Lean = 1u << 5,           // the body lean
    CuesWhileAlive = 1u << 6, // the cues only while IsDead is false (the dying states)
    SpitOrLastCue = 1u << 7,  // after the other cues the class's spit check; the last cue only when no spit started
    TurnFirst = 1u << 8,      // Creature.Move(zero, 0) before the action: the turn without a push
    SetLevitation = 1u << 9,  // IsOnLevitation
    SetJump = 1u << 10,       // OnJump
    ClearInvert = 1u << 11,   // OnInvert = false (the reversing swimmer's getting up)
};

// A cue's slot that stands for the frame clock's current value: the cue is
// offered every step and sounds once on each new slot.
inline constexpr int kCurrentSlot = -1;

struct Cue {
    std::string name;
    int slot = 0; // or kCurrentSlot
};

// One row of the state dispatch: the first row whose state and window match
// applies. Its effects run in this order: flags, action, lean, cues, the
// get-up's IsDead = false.
struct Row {
    std::vector<std::string> states; // after the prefix and the bar
    StateWindow window;
    unsigned flags = 0;
    RowAction action = RowAction::None;
    std::vector<Cue> cues;
    int code = 0;   // the Own action's number
    float push = 0; // the force of a Push row
};

// The body lean: roll = clamp(lerp(roll, spineX x k, t), -m, m), t = Ang_T when useAngT.
struct BodyLean {
    float k = 0, t = 0, m = 0;
    bool useAngT = false;
};

// The jump of the jumping bipeds: up impulse, run and walk pushes, and the
// time after which the start state lifts.
struct Jump {
    float lift = 0, run = 0, walk = 0;
    double liftAfter = 0.4;
};

// The limbs handed to GetGroundPos: legs right then left (hip, leg, foot),
// arms right then left (arm0, arm1, hand); empty names for none.
struct Limbs {
    Creature::IkType ikType = Creature::IkType::None;
    std::vector<std::string> bones; // 6 or 12 names
    float feetOffset = 0;           // in multiples of size
};

// The four-legged plan: Quad with the legs (hips, leg, foot) and arms (arm0,
// arm1, hand) named Right_/Left_ as the quadruped rigs name them.
Limbs QuadLimbs(float feetOffset);

// The rows the four-legged dispatches open with: the two resting idles (no
// effect), the two deaths (Growl 2 with Die 12 or Die 10 while alive) and the
// walks (Step 6, 13; WalkGrowl with Growl 1 first).
// The opening rows followed by `rest`.
std::vector<Row> QuadRows(std::vector<Row> rest);

// Which kind of body the frame drives.
enum class Kind {
    Walker,      // the land form
    Jumper,      // the land form, writing "OnGround" and keeping dir for its three-phase jump
    TailSwinger, // the land form with "Delta" written before the flags and the tail swing
};

// Whether the audio sources are gathered from the object at creation.
enum class AudioGathering { None, WhenEmpty, Always };

// The jaw's recoil while alive, a rotation by lastHit about the jaw's first or second axis.
struct JawRecoil {
    int axis = 0; // 0: Euler(sign x lastHit, 0, 0); 1: Euler(0, sign x lastHit, 0); kNone: no recoil
    static constexpr int kNone = -1;
    float sign = 1;
};

// Names "stem<from>" .. "stem<to>" ("Tail", 0, 8: Tail0..Tail8).
std::vector<std::string> Range(const char* stem, int from, int to);
// The lists joined.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> lists);

// The definition as written for one class. Names of states, bones and clips are
// the class's own.
struct Description {
    std::string prefix;              // the state prefix
    Kind kind = Kind::Walker;
    Creature::IdleCodes idles;       // idle1..idle4, eat, drink, sleep, rise
    unsigned clearFlags = Creature::kLandStepFlags;
    bool attackOffAtDeath = true;
    float gravityMultiplier = 1;
    std::vector<std::string> lockStates;
    float airborneDivisor = 5;       // the stick force's speed / this while not on ground
    float slowFactor = 0.5f;         // 0 < stick Y < 0.5
    float backFactor = 0.5f;         // stick Y < 0, together with Y
    float strafeSlowdown = 0;        // k of speed x (1 - k x |X|); 0 none
    bool drinkHandOff = true;
    Creature::PosePlan pose;         // RotateBone
    bool headOnGroundOnly = false;   // RotateBone's CanMoveHead = IsOnGround, in place of pose.canMoveHead
    Limbs limbs;                     // GetGroundPos
    BodyLean lean;
    Jump jump;                       // jumpers
    double swingUntil = 0.9;         // tail swingers
    std::vector<std::string> pain;   // the contact call's pain clips
    bool contactMaxima = true;       // false: the contact call passes pitch_max and crouch_max 0
    AudioGathering gathering = AudioGathering::None;
    std::vector<BoneWrite> bends;
    JawRecoil jaw;
    // HeadPos from the head's second child, not the jaw's first child.
    bool headPosUnderHead = false;
    std::vector<CueSound> cues;
    // A cue with a random clip draws the clip before the channel's pitch (else after it).
    bool clipDrawBeforePitch = false;
    StepClips stepClips;             // empty names: the species has no "Step" cue
    std::vector<Row> rows;
};

} // namespace player_species

// A Description checked against a class's bone and clip field lists, with its
// names turned into what the frame reads each step (full state names, field
// indices).
class PlayerSpecies {
public:
    using Description = player_species::Description;

    struct BoneWrite {
        player_species::BoneWrite::Kind kind;
        std::vector<int> bones;
        player_species::PoseMix x, y, z;
        engine::Vector3 axis1, axis2;
    };
    struct CueSound {
        const player_species::CueSound* sound; // the description's entry
        std::vector<int> clips;                // -1 for a silent draw
        int firstDrawAlso = -1;
    };
    struct Row {
        std::vector<std::string> states; // full names
        StateWindow window;
        unsigned flags;
        player_species::RowAction action;
        std::vector<player_species::Cue> cues;
        int code;
        float push;
    };

    // Throws std::logic_error naming the species and the name when the
    // description names a bone or clip the class lacks.
    PlayerSpecies(Description d, std::initializer_list<const char*> boneFields,
                  std::initializer_list<const char*> clipFields);

    const Description& Desc() const { return d_; }
    const std::string& Prefix() const { return d_.prefix; }
    const std::vector<std::string>& LockStates() const { return lockStates_; }
    const std::vector<Row>& Rows() const { return rows_; }
    const std::vector<BoneWrite>& Bends() const { return bends_; }
    const std::vector<int>& Limbs() const { return limbs_; }
    const std::vector<int>& Pain() const { return pain_; }
    // The cue named `name`, or null.
    const CueSound* FindCue(std::string_view name) const;
    int StepClip(int medium) const { return step_[medium]; } // 0 in water, 1 on water, 2 on ground
    int HitClip(int part) const { return hits_[part]; }      // 0 jaw, 1 head, 2 tail
    int BoneCount() const { return boneCount_; }
    int ClipCount() const { return clipCount_; }
    // The index standing for the creature's own Head bone, which the bone
    // writes may name beside the class's fields.
    static constexpr int kHead = -2;
    // A field index by name, or -1.
    int BoneIndex(std::string_view name) const;
    int ClipIndex(std::string_view name) const;

private:
    int RequireBone(const std::string& name) const;
    int RequireClip(const std::string& name) const;

    Description d_;
    std::vector<std::string> boneNames_, clipNames_;
    int boneCount_ = 0, clipCount_ = 0;
    std::vector<std::string> lockStates_;
    std::vector<Row> rows_;
    std::vector<BoneWrite> bends_;
    std::vector<int> limbs_;
    std::vector<int> pain_;
    std::vector<CueSound> cues_;
    int step_[3] = {-1, -1, -1};
    int hits_[3] = {-1, -1, -1};
};
