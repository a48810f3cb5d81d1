#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Where the player hears from (usually on the main camera), with the global volume.
class AudioListener : public Component {
    ENGINE_TYPE(AudioListener, Component)
public:
    static float Volume();
    static void SetVolume(float volume);
    static void Reset();
    static void Reflect(TypeBuilder<AudioListener>&) {}
};

} // namespace engine
