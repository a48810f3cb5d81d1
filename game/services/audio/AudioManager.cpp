#include "game/services/audio/AudioManager.h"

#include "engine/core/RunValues.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"

ENGINE_REGISTER(AudioManager)

engine::Ref<AudioManager> AudioManager::Instance;

void AudioManager::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&AudioManager::ResetRunValues)

void AudioManager::Reflect(engine::TypeBuilder<AudioManager>&) {}

void AudioManager::Awake() {
    Instance = this;
}
void AudioManager::PlaySound(const std::string& clipName) {
    SeamLog::Record("AudioManager.PlaySound", clipName);
}
void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    SeamLog::Record("AudioManager.PlaySound", clip ? clip->Name() : std::string("none"));
}
