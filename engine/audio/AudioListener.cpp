/*
 * Keeps one volume for the whole process, clamped to 0..1 on each SetVolume and tied to no
 * listener instance; Reset restores full volume.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/RunValues.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(AudioListener)
ENGINE_RUN_VALUES(AudioListener::Reset)

namespace {
float volume = 1.0f;
}

float AudioListener::Volume() {
    return volume;
}

void AudioListener::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
}

void AudioListener::Reset() {
    volume = 1.0f;
}

} // namespace engine
