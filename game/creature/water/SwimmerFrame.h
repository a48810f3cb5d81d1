#pragma once

#include "engine/core/math/Vector3.h"
#include "game/creature/land/PlayerFrame.h"

#include <string>
#include <vector>

// The player-driven swimmers: the controller frame with the swimmer's medium
// step and stick force. The thrust direction is minus one of the species'
// bone axes, read after the flags are cleared, so it follows the pose the
// last after-animation step left (the pitched Root under it): a pitched
// swimmer dives or climbs along it. Its vertical part counts only in or on
// water; the speed is the player's plain speed in every medium.
//
// Medium step, three cases in this order:
//   submerged          drag 1; alive: "OnGround" false, pitch eased toward
//                      "Pitch" x 90, levitating; no gravity
//   stranded           drag 4, "OnGround" true, held on the ground
//   surface or air     alive: the turn toward normAng and the pitch easing;
//                      OnJump, the species' airborne drag, gravity
// The variants are data (the hold states of the withdrawing swimmers, the
// reversed swimming) plus the hooks the sprinting and the reversing classes
// override (SurfaceOrAir, the frame's DecideStep, AfterPose, Bends).
namespace swimmer {

struct Traits {
    enum class Axis { Up, Right };
    // The thrust bone (a field name or "Head") and which of its axes it pushes against.
    std::string axisBone;
    Axis axis = Axis::Up;
    float airDrag = 0.75f;
    // Submerged in one of these states (after the prefix) the body is not
    // pitched by the buttons and does not levitate.
    std::vector<std::string> holdStates;
    // Swims reversed while OnInvert: the submerged pitch target mirrors and
    // "OnGround" is written false in every step that is not on the ground.
    bool reverses = false;
    // Root after animation by Euler(clamp(-pitch, -limit, limit) on `pitchAxis`,
    // rollK x roll, 0) (pitchAxis 0 the first axis, 2 the third).
    float pitchLimit = 90.0f;
    int pitchAxis = 0;
    float rollK = 0.0f;
};

} // namespace swimmer

class SwimmerFrame : public PlayerFrame {
    ENGINE_TYPE(SwimmerFrame, PlayerFrame)
public:
    const swimmer::Traits& Traits() const { return *traits_; }
    // The thrust direction read at the top of the last active step.
    const engine::Vector3& SwimDirection() const { return swimDir_; }

    // The swimmer stick force for the state `anm` along `dir`.
    virtual void MoveFixedUpdate(CurrAnm anm, engine::Vector3 dir);
    void MoveFixedUpdate(CurrAnm anm) override;

protected:
    SwimmerFrame(const PlayerSpecies& species, std::vector<Bone*> bones, std::vector<Clip*> clips,
                 const swimmer::Traits& traits);

    bool DecideStep() override;
    bool MediumStep() override;
    // Root pitched (and rolled) first, then the species' bone writes and the jaw.
    void Bends() override;
    // The surface-or-air case's work while alive (the turn and the pitch easing).
    virtual void SurfaceOrAir();
    // pitch eased toward "Pitch" x 90 x sign by Ang_T.
    void EasePitch(float sign);
    // The current state is one of the hold states.
    bool Holding() const;
    // The thrust direction taken for this step: minus the thrust bone's axis as it stands now.
    void TakeSwimDirection();

private:
    const swimmer::Traits* traits_;
    std::vector<std::string> holdStates_; // full names
    engine::Vector3 swimDir_;
};

// Declaring a swimmer class from its bone and clip lists; `extra_` holds the
// class's own members (nothing for the plain swimmers).
#define SWIMMER_CLASS_BODY(Name_, BONES_, CLIPS_)                                                              \
    ENGINE_TYPE(Name_, SwimmerFrame)                                                                           \
public:                                                                                                        \
    PLAYER_FRAME_MEMBERS(Name_, BONES_, CLIPS_)                                                                \
    static const swimmer::Traits& SwimTraits();

#define SWIMMER_CLASS(Name_, BONES_, CLIPS_)                                                                   \
    class Name_ : public SwimmerFrame {                                                                        \
        SWIMMER_CLASS_BODY(Name_, BONES_, CLIPS_)                                                              \
    };

// Its definition: the registration, the species definition and traits built
// once, the constructor binding the fields. The reflection is written apart
// (SWIMMER_REFLECT) so a class can add fields of its own.
#define SWIMMER_DEFINE(Name_, BONES_, CLIPS_, describe_, traits_)                                              \
    PLAYER_FRAME_DEFINITION(Name_, BONES_, CLIPS_, describe_)                                                  \
    PLAYER_FRAME_TRAITS(Name_, swimmer::Traits, SwimTraits, traits_)                                           \
    Name_::Name_()                                                                                             \
        : SwimmerFrame(Definition(), {BONES_(PLAYER_FRAME_ADDRESS)}, {CLIPS_(PLAYER_FRAME_ADDRESS)},           \
                       SwimTraits()) {}

#define SWIMMER_REFLECT(Name_, BONES_, CLIPS_)                                                                 \
    PLAYER_FRAME_REFLECT(Name_, BONES_, CLIPS_, ReflectPlayerBlock(t, false);)
