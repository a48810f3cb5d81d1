/*
 * Routes sound requests to two audio sources and saved levels to two mixers. Callers reach the
 * component through Instance, which Awake sets, and Start then applies the saved levels. A cue
 * name is resolved to a clip by FindCue and passed to the clip overload of PlaySound, while music
 * goes straight to AudioMusic, whose volume AudioArea also reads and writes.
 */
#include "game/services/audio/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/RunValues.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/save/PrefsKey.h"

#include <utility>

ENGINE_REGISTER(AudioManager)

engine::Ref<AudioManager> AudioManager::Instance;

// The static reference is not tied to any one component's lifetime, so it is cleared separately
// here.
void AudioManager::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&AudioManager::ResetRunValues)

void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) {
    t.Field("AudioSound", &AudioManager::AudioSound);
    t.Field("AudioMusic", &AudioManager::AudioMusic);
    t.Field("MixerSound", &AudioManager::MixerSound);
    t.Field("MixerMusic", &AudioManager::MixerMusic);
    t.Field("DropItemShow", &AudioManager::DropItemShow);
    t.Field("DropItemInteract", &AudioManager::DropItemInteract);
    t.Field("DropEquip", &AudioManager::DropEquip);
    t.Field("Gold", &AudioManager::Gold);
    t.Field("QuestComplete", &AudioManager::QuestComplete);
    t.Field("ButtonClick", &AudioManager::ButtonClick);
    t.Field("PanelShow", &AudioManager::PanelShow);
    t.Field("PanelHide", &AudioManager::PanelHide);
    t.Field("PlayerRevival", &AudioManager::PlayerRevival);
    t.Field("PlayerLevelUp", &AudioManager::PlayerLevelUp);
    // Scene bindings (buttons) play cues by name.
    t.Method("PlaySound", static_cast<void (AudioManager::*)(const std::string&)>(&AudioManager::PlaySound));
    t.Method("SetSoundValue", &AudioManager::SetSoundValue);
    t.Method("SetMusicValue", &AudioManager::SetMusicValue);
}

// The newest component wins. The older one must be destroyed before Instance is overwritten, since
// Instance is the only handle to it here; the identity test keeps a component from destroying
// itself.
void AudioManager::Awake() {
    if (Instance && Instance.Get() != this)
        engine::Destroy(Instance.Get()); // the older component, not its object
    Instance = this;
}

void AudioManager::Start() {
    SetSoundValue();
    SetMusicValue();
}

// Returns true for a known name even if its clip field is empty, so the result tells whether the
// name exists, not whether there is something to play.
bool AudioManager::FindCue(std::string_view name, std::shared_ptr<engine::AudioClip>& clip) const {
    // The table holds pointers to the clip fields, so no shared pointer is copied until a name
    // matches. Names and fields may differ: "LevelUp" gives PlayerLevelUp and "ClickButton" gives
    // ButtonClick.
    const std::pair<std::string_view, const std::shared_ptr<engine::AudioClip>*> table[] = {
        {Cues::QuestComplete, &QuestComplete},
        {Cues::ClickButton, &ButtonClick},
        {Cues::DropItemShow, &DropItemShow},
        {Cues::DropItemInteract, &DropItemInteract},
        {Cues::PanelHide, &PanelHide},
        {Cues::DropEquip, &DropEquip},
        {Cues::Gold, &Gold},
        {Cues::PanelShow, &PanelShow},
        {Cues::LevelUp, &PlayerLevelUp},
        {Cues::Revival, &PlayerRevival},
    };
    for (const auto& [cue, source] : table) {
        if (cue != name) continue;
        clip = *source;
        return true;
    }
    return false;
}

void AudioManager::PlaySound(const std::string& clipName) {
    // Tested before the lookup, so without an effect source even an unknown name logs nothing.
    if (!AudioSound) return;
    std::shared_ptr<engine::AudioClip> clip;
    if (!FindCue(clipName, clip)) {
        engine::Log::Warning(kUnknownCue);
        return;
    }
    // A known cue with no clip assigned ends silently in the other overload, without the warning.
    PlaySound(clip);
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip || !AudioSound) return;
    AudioSound->PlayOneShot(clip);
}

// AudioMusic must be assigned, as there is no test for it here. The volume is left as it was, and
// AudioArea relies on that when it reads the level straight after this call.
void AudioManager::PlayBG(const std::shared_ptr<engine::AudioClip>& clip) {
    AudioMusic->SetClip(clip);
    AudioMusic->Play();
}

void AudioManager::UpdateBGVolume(float volume) {
    AudioMusic->SetVolume(volume);
}

// Sends the level saved at the time of the call, so a later change to the saved value needs
// another call to reach the mixer.
void AudioManager::SetSoundValue() {
    engine::Require(MixerSound.get(), "MixerSound").SetFloat(kMixerLevel, PrefsKey::GameSoundValue());
}

void AudioManager::SetMusicValue() {
    engine::Require(MixerMusic.get(), "MixerMusic").SetFloat(kMixerLevel, PrefsKey::GameMusicValue());
}
