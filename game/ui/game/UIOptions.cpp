/*
 * Moves the options between the saved preferences, the controls and the running scene. Start
 * copies the saved values onto the controls, and each change handler then saves the new value
 * before passing it on to the audio manager or the scene's QualitySet. Because the controls are
 * filled silently, opening the panel does not run those handlers.
 */
#include "game/ui/game/UIOptions.h"

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/camera/QualitySet.h"

#include <string>

ENGINE_REGISTER(UIOptions)

void UIOptions::Reflect(engine::TypeBuilder<UIOptions>& t) {
    t.Field("Toogles", &UIOptions::Toogles);
    t.Field("MusicSlider", &UIOptions::MusicSlider);
    t.Field("SoundSlider", &UIOptions::SoundSlider);
    t.Method("OnValueChanged", &UIOptions::OnValueChanged);
    t.Method("OnMusicSliderChanged", &UIOptions::OnMusicSliderChanged);
    t.Method("OnSoundSliderChanged", &UIOptions::OnSoundSliderChanged);
    t.Method("Close", &UIOptions::Close);
}

bool UIOptions::ShowQuality(int level) {
    // The range is tested before a toggle is touched: with 4 toggles, level 4 returns false and
    // the previous selection stays.
    if (level < 0 || level >= static_cast<int>(Toogles.size())) return false;
    // Without notifying: a toggle's own change is what calls OnValueChanged.
    for (std::size_t i = 0; i < Toogles.size(); ++i)
        if (engine::Toggle* toggle = Toogles[i].Get()) toggle->SetIsOnWithoutNotify(static_cast<int>(i) == level);
    return true;
}

void UIOptions::Start() {
    const int quality = PrefsKey::GameQuality();
    if (!ShowQuality(quality))
        engine::Log::Warning("UIOptions: the saved \"" + std::string(PrefsKey::Keys::GameQuality) + "\" " +
                             std::to_string(quality) + " has no toggle");
    MusicSlider->SetValueWithoutNotify(PrefsKey::GameMusicValue());
    SoundSlider->SetValueWithoutNotify(PrefsKey::GameSoundValue());
}

void UIOptions::OnValueChanged(int value) {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    PrefsKey::SetGameQuality(value);
    ShowQuality(value);
    // A scene without a QualitySet still gets the choice saved; there is just nothing to apply it
    // to here.
    if (QualitySet* quality = engine::FindObjectOfType<QualitySet>()) quality->SetQuality(value);
}

void UIOptions::OnMusicSliderChanged(float value) {
    PrefsKey::SetGameMusicValue(value);
    // SetMusicValue is given no level, so the preference has to be written before this call.
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->SetMusicValue();
}

void UIOptions::OnSoundSliderChanged(float value) {
    PrefsKey::SetGameSoundValue(value);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->SetSoundValue();
}

void UIOptions::Close() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelHide));
    Object().SetActive(false);
}
