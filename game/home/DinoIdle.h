#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

#include <string>

// Idle sounds of a displayed model, by its animation frame: the state the
// animator starts in picks the cue, and the creatures' frame clock lets each
// cue sound once per animation cycle on its slot.
class DinoIdle : public engine::Component {
    ENGINE_TYPE(DinoIdle, engine::Component)
public:
    static constexpr float kPitchMin = 1.0f, kPitchMax = 1.25f;

    engine::Ref<engine::AudioSource> AudioSet; // the object's own when unset
    engine::AssetRef<engine::AudioClip> Idleherb, Sniff1, Chew, Sound1, Sound2, Sound3, Sound4;
    engine::Ref<engine::Animator> anm; // the object's own when unset
    engine::AnimatorStateInfo CurrAnm; // recorded once, at start
    float currframe = 0.0f;
    float lastframe = -1.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // "Sniff", "Chew", "Repose" or "Growl" on frame slot `time`, once per slot.
    void PlaySound(const std::string& name, int time);

    static void Reflect(engine::TypeBuilder<DinoIdle>& t);

private:
    bool started_ = false;
};
