#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

// The preparation hub's creature model: a press on it (not over the user
// interface) and a drag turns its parent about the vertical axis; a short tap
// in the idle state plays one of two actions with its sound.
class RotatePlayer : public engine::Component {
    ENGINE_TYPE(RotatePlayer, engine::Component)
public:
    // A tap is a press released sooner than this (seconds of game time).
    static constexpr float kTapTime = 0.2f;
    static constexpr float kRayLength = 200.0f;
    // An action past this normalised time gives the idle back.
    static constexpr float kActionEnd = 0.8f;
    static constexpr const char* kIdle = "Idle";

    engine::Ref<engine::SceneObject> PlayerTrans;
    std::string RotateName = "PlayerPos";
    std::string IdleName = "Dilo|IdleA";
    bool CanRotate = false;
    engine::Ref<engine::Animator> anm;
    engine::AnimatorStateInfo CurrAnm;
    float TouchBeginTime = 0.0f;
    engine::Ref<engine::AudioSource> AudioSet;
    std::vector<int> ActionIndex{2, 3};
    std::vector<std::shared_ptr<engine::AudioClip>> Clips;

    void Start() override;
    void Update() override;
    void TouchAction();
    void RotateMobile();

    // The primary pointer (the first touch, else the left mouse button) this frame.
    static bool PointerDown();
    static bool PointerUp();
    static engine::Vector2 PointerPosition();

    static void Reflect(engine::TypeBuilder<RotatePlayer>& t);

private:
    // The press on the game clock in full precision: the clock is a sum of frame
    // times, so a hold of 0.2 s must not read as a hair under it.
    double pressedAt_ = 0.0;
};
