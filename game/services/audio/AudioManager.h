#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

// The scene's named sound cues and volumes.
//
// Seam: PlaySound only records its call (SeamLog) until the audio manager is built.
class AudioManager : public engine::Component {
    ENGINE_TYPE(AudioManager, engine::Component)
public:
    static engine::Ref<AudioManager> Instance;

    void Awake() override;
    void PlaySound(const std::string& clipName);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<AudioManager>& t);
};
