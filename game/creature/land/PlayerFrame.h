#pragma once

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/creature/core/Creature.h"
#include "game/creature/land/PlayerDefinition.h"
#include "game/creature/land/TouchInfo.h"
#include "platform/camera_rig/FreeLookRig.h"

#include <string>
#include <vector>

// The controller frame that drives the player's creature, shared by every
// player-driven species class (TrooMove, RexMove, ...). A class derives from it,
// declares its rig bones and clips as its own fields and hands the frame its
// PlayerSpecies definition; the frame runs the rest:
//   at creation   the audio sources gathered from the object (where the species does)
//   on start      the core's start-up, then the main camera and the free-look rig
//   every frame   the touch look that drags the rig
//   physics step  status; sleep when inactive or halted; ("Delta"); the per-step
//                 flags; the decision (AI or the player's input, the death
//                 parameters at Health 0); the medium step; the stick force;
//                 the turn toward the camera; the state dispatch; RotateBone
//   after animation  the head point, the bone writes, the jaw recoil, the ground sensing
//   on contact    the contact damage with a pain clip drawn from the species' list
// A reference that is missing (the rig, the main camera, a bone or clip, the
// player record, the hub in the game scene) ends the callback where it is used,
// with the engine's logged error; the next callback tries again.
//
// The player block (dir, MoveVec ... _move_value2) lives here; each class
// reflects it after its bones and clips, so content sees the class's fields in
// its declared order.
class PlayerFrame : public Creature {
    ENGINE_TYPE(PlayerFrame, Creature)
public:
    using CurrAnm = engine::AnimatorStateInfo;

    // ---- the player block
    // Jumpers only: the horizontal heading of the last step on ground or water (not normalised).
    engine::Vector3 dir;
    engine::Vector3 MoveVec;
    engine::Ref<engine::SceneObject> CameraTrans;
    engine::Ref<platform::camera_rig::FreeLookRig> freeLookCam;
    engine::Vector3 targetEuler;
    TouchInfo lastMoveTouch;
    TouchInfo lastMoveTouch2;
    int moveTouchFingerId = -1;
    int moveTouchFingerId2 = -1;
    engine::Vector3 mousePos;
    engine::Vector2 touchDeltaPosition;
    bool CanXValue = false;
    float _move_value = 0.0f;  // the last horizontal camera delta applied (dx x 0.3)
    float _move_value2 = 0.0f; // the last vertical touch delta (dy)

    const PlayerSpecies& Species() const { return *species_; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionStay(const engine::Collision& col) override;

    // The frame cue over the species' cue table.
    void PlaySound(const std::string& name, int time);
    // The stick force for the state `anm` (a copy of OnAnm taken in the same step).
    // Flyers and swimmers push along their own axes and override it.
    virtual void MoveFixedUpdate(CurrAnm anm);
    // The turn toward the camera, the camera's orbit by the stick and the drink button.
    virtual void UpdateRotate();
    // The touch look's steps.
    void TouchBegin();
    virtual void TouchMove(int touchIndex);
    void TouchEnd();
    bool IsCanTouch(int fingerId);

    // The class's bone or clip field of that name, or null (tools and tests).
    Bone* BoneField(std::string_view name);
    Clip* ClipField(std::string_view name);

    // The stick lock: `anm` is one of the species' lock states.
    bool IsStickLocked(const CurrAnm& anm) const;

    // ---- fields of the classes
    // The player block's fields, reflected by each class after its bones and clips.
    template <class T>
    static void ReflectPlayerBlock(engine::TypeBuilder<T>& t, bool withDir) {
        ReflectPlayerBlock(t, withDir, [](engine::TypeBuilder<T>&) {});
    }
    // The same with the fields `afterRig(t)` reflects between freeLookCam and targetEuler.
    template <class T, class AfterRig>
    static void ReflectPlayerBlock(engine::TypeBuilder<T>& t, bool withDir, AfterRig&& afterRig);

protected:
    // `bones` and `clips` are the class's own fields in the order of the lists
    // its definition was checked against.
    PlayerFrame(const PlayerSpecies& species, std::vector<Bone*> bones, std::vector<Clip*> clips);

    static void Reflect(engine::TypeBuilder<PlayerFrame>& t);

    // The medium step of the physics step (gravity, drag, the water line); the
    // land form by default. True when the body stands on ground or water.
    virtual bool MediumStep();
    // The spit check of a SpitOrLastCue row at normalised time nt: true when a
    // spit started (the row's last cue is then not offered). None by default.
    virtual bool SpitCheck(float nt);
    // The push of a RunPush row, after its lean. None by default.
    virtual void RunPush();
    // The stick force's speed off the ground: the player's speed / P7 by default.
    virtual float AirborneSpeed(float speed) const;
    // The class's own action `code` of an Own row, after the row's flags. None by default.
    virtual void OwnAction(int code, float nt);
    // True while the camera steers the body with the stick at rest: the turn
    // takes its active-stick branch and touch drags move the horizontal axis.
    // Never by default.
    virtual bool SteersByCamera() const;
    // The decision of the physics step, after the flags: the AI, the player's
    // input or the death parameters. False ends the step there (nothing after
    // it runs, RotateBone included).
    virtual bool DecideStep();
    // Last in the physics step, after RotateBone. Nothing by default.
    virtual void AfterPose();
    // The first matching row of the state dispatch on OnAnm.
    void Dispatch();
    // The bone writes after animation, then the jaw's recoil.
    virtual void Bends();
    // source[channel], or the missing-reference error.
    engine::AudioSource& Channel(int channel) const;

    // The pieces of the stick force, for the classes that push along their own
    // axes. StickActive reads the stick into x and y; when the state locks it
    // or it rests it stops the horizontal motion (MoveVec = the vertical
    // velocity alone, set as the velocity) and answers false.
    bool StickActive(const CurrAnm& anm, float& x, float& y);
    // The same test and stop for a stick already read (and possibly changed).
    bool StickMoves(const CurrAnm& anm, float x, float y);
    // The land speed rule: the player's speed, divided off the ground, slowed
    // by a sideways stick where the species is.
    float LandStickSpeed(float x) const;
    // MoveVec for stick Y along `along` at `speed` (backward with the back
    // factor, slow forward below half a push, full from half on; unchanged for
    // Y 0), applied as an acceleration.
    void PushAlong(const engine::Vector3& along, float speed, float y);

private:
    const Bone& BoneAt(int index) const;
    const Clip& ClipAt(int index) const;
    void RunRow(const PlayerSpecies::Row& row, float nt);
    void RunAction(player_species::RowAction action, float nt);
    void Offer(const player_species::Cue& cue);
    void LeanStep();
    float Mix(const player_species::PoseMix& m) const;
    void ReleaseTouch(int fingerId);

    const PlayerSpecies* species_;
    std::vector<Bone*> bones_;
    std::vector<Clip*> clips_;
};

template <class T, class AfterRig>
void PlayerFrame::ReflectPlayerBlock(engine::TypeBuilder<T>& t, bool withDir, AfterRig&& afterRig) {
    if (withDir) t.Field("dir", &PlayerFrame::dir);
    t.Field("MoveVec", &PlayerFrame::MoveVec);
    t.Field("CameraTrans", &PlayerFrame::CameraTrans);
    t.Field("freeLookCam", &PlayerFrame::freeLookCam);
    afterRig(t);
    t.Field("targetEuler", &PlayerFrame::targetEuler);
    t.Field("lastMoveTouch", &PlayerFrame::lastMoveTouch);
    t.Field("lastMoveTouch2", &PlayerFrame::lastMoveTouch2);
    t.Field("moveTouchFingerId", &PlayerFrame::moveTouchFingerId);
    t.Field("moveTouchFingerId2", &PlayerFrame::moveTouchFingerId2);
    t.Field("mousePos", &PlayerFrame::mousePos);
    t.Field("touchDeltaPosition", &PlayerFrame::touchDeltaPosition);
    t.Field("CanXValue", &PlayerFrame::CanXValue);
    t.Field("_move_value", &PlayerFrame::_move_value);
    t.Field("_move_value2", &PlayerFrame::_move_value2);
}

// Declaring a class's fields once: a list macro X(name) per bone and per clip
// gives the members, their reflection and the frame's binding.
#define PLAYER_FRAME_MEMBER_BONE(name) Bone name;
#define PLAYER_FRAME_MEMBER_CLIP(name) Clip name;
#define PLAYER_FRAME_NAME(name) #name,
#define PLAYER_FRAME_ADDRESS(name) &name,
#define PLAYER_FRAME_FIELD(name) t.Field(#name, &Self::name);

// The declaration of a player-driven class from its bone and clip lists;
// PLAYER_FRAME_CLASS_WITH adds the declarations given after the lists (the
// class's overrides) to its public part.
#define PLAYER_FRAME_CLASS(Name_, BONES_, CLIPS_) PLAYER_FRAME_CLASS_WITH(Name_, BONES_, CLIPS_, )
#define PLAYER_FRAME_CLASS_WITH(Name_, BONES_, CLIPS_, ...)                                                    \
    class Name_ : public PlayerFrame {                                                                         \
        ENGINE_TYPE(Name_, PlayerFrame)                                                                        \
    public:                                                                                                    \
        PLAYER_FRAME_MEMBERS(Name_, BONES_, CLIPS_)                                                            \
        __VA_ARGS__                                                                                            \
    };

// The pieces every player-driven class (walker, flyer, swimmer) is made of:
// the members and declarations from the bone and clip lists, the species
// definition built once from `describe()` and checked against the lists, a
// traits block built once from `traits()`, and the reflection of the bones and
// clips followed by the statements given after the lists.
#define PLAYER_FRAME_MEMBERS(Name_, BONES_, CLIPS_)                                                            \
    BONES_(PLAYER_FRAME_MEMBER_BONE)                                                                           \
    CLIPS_(PLAYER_FRAME_MEMBER_CLIP)                                                                           \
    Name_();                                                                                                   \
    static const PlayerSpecies& Definition();                                                                  \
    static void Reflect(engine::TypeBuilder<Name_>& t);

#define PLAYER_FRAME_DEFINITION(Name_, BONES_, CLIPS_, describe_)                                              \
    ENGINE_REGISTER(Name_)                                                                                     \
    const PlayerSpecies& Name_::Definition() {                                                                 \
        static const PlayerSpecies species(describe_(), {BONES_(PLAYER_FRAME_NAME)},                           \
                                           {CLIPS_(PLAYER_FRAME_NAME)});                                       \
        return species;                                                                                        \
    }

#define PLAYER_FRAME_TRAITS(Name_, Type_, accessor_, traits_)                                                  \
    const Type_& Name_::accessor_() {                                                                          \
        static const Type_ traits = traits_();                                                                 \
        return traits;                                                                                         \
    }

#define PLAYER_FRAME_REFLECT(Name_, BONES_, CLIPS_, ...)                                                      \
    void Name_::Reflect(engine::TypeBuilder<Name_>& t) {                                                       \
        using Self = Name_;                                                                                    \
        BONES_(PLAYER_FRAME_FIELD)                                                                             \
        CLIPS_(PLAYER_FRAME_FIELD)                                                                             \
        __VA_ARGS__                                                                                            \
    }

// Its definition in the .cpp: the registration and species definition, the
// constructor binding the fields, and the reflection (bones, clips, then the
// player block, with dir for the jumpers).
#define PLAYER_FRAME_DEFINE(Name_, BONES_, CLIPS_, withDir_, describe_)                                       \
    PLAYER_FRAME_DEFINITION(Name_, BONES_, CLIPS_, describe_)                                                  \
    Name_::Name_()                                                                                             \
        : PlayerFrame(Definition(), {BONES_(PLAYER_FRAME_ADDRESS)}, {CLIPS_(PLAYER_FRAME_ADDRESS)}) {}         \
    PLAYER_FRAME_REFLECT(Name_, BONES_, CLIPS_, ReflectPlayerBlock(t, withDir_);)
