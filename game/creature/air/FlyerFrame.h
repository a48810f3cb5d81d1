#pragma once

#include "engine/core/math/Vector3.h"
#include "game/creature/land/PlayerFrame.h"

#include <string>
#include <vector>

// The player-driven flyers: the controller frame with a body that flies. A
// living flyer off the ground feels no gravity, only its own pushes and a drag
// of 1; the stick force is stronger off the ground, follows the HUD's glide
// state and is skipped in every physics step after a special push; the flight
// and hover states push through MoveSpecial, which never turns the body and
// drops the upward part of a push at and above the ceiling MaxHeight; the wing
// channel (source 2) carries a wind loop that follows the speed.
//
// Physics step: status; sleep when inactive or halted; "OnGround" =
// IsOnGround; the per-step flags; the decision; the medium step; the stick
// force; the turn; IsSpecialMove = false; the state dispatch; the wind loop;
// RotateBone. After animation the root, wing and hand bends by roll and pitch
// come before the frame's own bone writes and the jaw; then "OnGround" again.

namespace air {

// What the three flyers do differently beyond their frame definition.
struct FlyerTraits {
    float airborneSpeed = 2;      // the stick force's speed x this off the ground
    float hoverThrust = 200;      // the hover states' push by "Move"
    float flightThrust = 200;     // the flight push at "Pitch" 0 ...
    float flightThrustPitch = 100; // ... plus |"Pitch" x this|
    bool windLoop = true;         // the wind on source 2
    std::string scream;           // the clip field "Fall" plays while it starts
    // The wing roots also swing with the roll about their second axis.
    bool sweptWings = true;
    // The forearms (each wing root's first child) twist with the roll about their second axis.
    bool forearmTwist = false;
    float forearmRollDivisor = 2; // |roll| / this on the forearms
    float handRollDivisor = 1;    // |roll| / this on the hands
};

// The flyers' own dispatch actions (the rows' codes).
enum FlyerAction : int {
    StopDead = 1, // the velocity becomes zero
    FallScream,   // "OnGround" true in water; the scream every step at the start
    TakeoffPush,  // up with 50
    FlightPush,   // lean and pitch toward "Pitch", thrust along the flight axis
    HoverPush,    // level out, climb or sink by "Pitch", move by "Move"
};

} // namespace air

class FlyerFrame : public PlayerFrame {
    ENGINE_TYPE(FlyerFrame, PlayerFrame)
public:
    // The flight ceiling, a world height.
    float MaxHeight = 300.0f;
    // A special push was applied in this physics step's dispatch.
    bool IsSpecialMove = false;

    const air::FlyerTraits& Traits() const { return *traits_; }

    void FixedUpdate() override;
    void LateUpdate() override;

    // The stick force, skipped after a special push; the stick ends the glide.
    void MoveFixedUpdate(CurrAnm anm) override;
    // A push like Creature.Move without the turn, the attack boost or the
    // follower scaling; at or above MaxHeight a direction pointing up loses its
    // vertical part. A zero direction does nothing.
    void MoveSpecial(const engine::Vector3& dir, float force, bool jump = false);

    // The flyer's own dispatch action `code` (air::FlyerAction) at normalised time nt.
    void OwnAction(int code, float nt) override;

    // The field list after the bones and clips: MaxHeight, then the player
    // block with IsSpecialMove after the rig.
    template <class T>
    static void ReflectFlyerBlock(engine::TypeBuilder<T>& t);

protected:
    FlyerFrame(const PlayerSpecies& species, const air::FlyerTraits& traits, std::vector<Bone*> bones,
               std::vector<Clip*> clips);
    static void Reflect(engine::TypeBuilder<FlyerFrame>& t);

    bool MediumStep() override;
    float AirborneSpeed(float speed) const override;
    // In the game scene while the HUD's glide state is on.
    bool SteersByCamera() const override;
    void Bends() override;

private:
    const Bone& Need(Bone* bone, const char* name) const;
    const Clip& Need(Clip* clip, const char* name) const;
    void FlightPush();
    void HoverPush();
    void WindLoop();

    const air::FlyerTraits* traits_;
    Bone* root_;
    Bone* rightWing_;
    Bone* leftWing_;
    Bone* rightHand_;
    Bone* leftHand_;
    Clip* wind_;
    Clip* scream_;
};

template <class T>
void FlyerFrame::ReflectFlyerBlock(engine::TypeBuilder<T>& t) {
    t.Field("MaxHeight", &FlyerFrame::MaxHeight);
    ReflectPlayerBlock(t, false, [](engine::TypeBuilder<T>& b) { b.Field("IsSpecialMove", &FlyerFrame::IsSpecialMove); });
}

// A flyer class from its bone and clip lists (see PLAYER_FRAME_CLASS).
#define FLYER_FRAME_CLASS(Name_, BONES_, CLIPS_)                                                               \
    class Name_ : public FlyerFrame {                                                                          \
        ENGINE_TYPE(Name_, FlyerFrame)                                                                         \
    public:                                                                                                    \
        PLAYER_FRAME_MEMBERS(Name_, BONES_, CLIPS_)                                                            \
        static const air::FlyerTraits& FlyerDefinition();                                                      \
    };

#define FLYER_FRAME_DEFINE(Name_, BONES_, CLIPS_, describe_, traits_)                                         \
    PLAYER_FRAME_DEFINITION(Name_, BONES_, CLIPS_, describe_)                                                  \
    PLAYER_FRAME_TRAITS(Name_, air::FlyerTraits, FlyerDefinition, traits_)                                     \
    Name_::Name_()                                                                                             \
        : FlyerFrame(Definition(), FlyerDefinition(), {BONES_(PLAYER_FRAME_ADDRESS)},                          \
                     {CLIPS_(PLAYER_FRAME_ADDRESS)}) {}                                                        \
    PLAYER_FRAME_REFLECT(Name_, BONES_, CLIPS_, ReflectFlyerBlock(t);)
