#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <memory>

// A music zone: a trigger volume that, when the listener's "AudioDetect"
// collider enters it, starts its own track on the audio manager's music source
// and, a hundredth each frame, brings the music up and the sky's ambient sound
// down; some 2 s after the listener leaves it fades them back. With `UseHeight`
// the zone only counts below its top.
class AudioArea : public engine::Component {
    ENGINE_TYPE(AudioArea, engine::Component)
public:
    // The name of the listener's collider.
    static constexpr const char* kDetector = "AudioDetect";
    // The fade step per frame.
    static constexpr float kStep = 0.01f;
    // Seconds after leaving before the fade-out begins.
    static constexpr float kExitDelay = 2.0f;
    // How far above the top the listener must be to count as having left.
    static constexpr float kExitMargin = 0.5f;

    std::shared_ptr<engine::AudioClip> MusicClip;
    float BGVolume = 0.0f;
    bool Active = false;
    bool DeActive = false;
    float StartVolume = 1.0f;
    float ExitTime = 0.0f;
    bool UseHeight = false;
    float AreaHeight = 1.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<AudioArea>& t);
};
