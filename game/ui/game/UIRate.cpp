/*
 * Counts each showing of the rating prompt and holds a creature pause under its own holder while
 * the panel is enabled. Rate leaves the panel open, whereas Close deactivates it, and OnDisable
 * then gives the pause back.
 */
#include "game/ui/game/UIRate.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "game/creature/core/Manager.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"

ENGINE_REGISTER(UIRate)

void UIRate::Reflect(engine::TypeBuilder<UIRate>& t) {
    t.Field("StorePage", &UIRate::StorePage);
    t.Field("ApplicationId", &UIRate::ApplicationId);
    t.Method("Rate", &UIRate::Rate);
    t.Method("Close", &UIRate::Close);
}

void UIRate::OnEnable() {
    PrefsKey::SetShowRateCount(PrefsKey::ShowRateCount() + 1);
    if (Manager* manager = Manager::OfMainCamera()) manager->SetPause(Manager::PauseHolder::RatePrompt, true);
}

void UIRate::OnDisable() {
    if (Manager* manager = Manager::OfMainCamera()) manager->SetPause(Manager::PauseHolder::RatePrompt, false);
}

void UIRate::Rate() {
    // The choice is recorded before the page is opened, so it does not depend on what happens
    // there.
    engine::Prefs::SetInt(PrefsKey::Keys::GameRate, 1);
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    // The two parts are joined without a separator, so StorePage must already end with whatever
    // precedes the id.
    engine::Application::OpenURL(StorePage + ApplicationId);
}

void UIRate::Close() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    engine::Time::SetTimeScale(1.0f);
    Object().SetActive(false);
}
