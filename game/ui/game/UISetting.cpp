/*
 * Ties the creatures' pause to the menu being enabled and handles its buttons. OnEnable and
 * OnDisable set and clear the same Menu holder, so hiding the object is enough to release the
 * pause. Exit saves first and changes scene last.
 */
#include "game/ui/game/UISetting.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SceneNames.h"
#include "game/creature/core/Manager.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "platform/building/BuildStorage.h"

#include <string>

ENGINE_REGISTER(UISetting)

void UISetting::Reflect(engine::TypeBuilder<UISetting>& t) {
    t.Field("OptionPanel", &UISetting::OptionPanel);
    t.Method("Resume", &UISetting::Resume);
    t.Method("Options", &UISetting::Options);
    t.Method("Close", &UISetting::Close);
    t.Method("Exit", &UISetting::Exit);
}

void UISetting::OnEnable() {
    if (Manager* manager = Manager::OfMainCamera()) manager->SetPause(Manager::PauseHolder::Menu, true);
}

void UISetting::OnDisable() {
    if (Manager* manager = Manager::OfMainCamera()) manager->SetPause(Manager::PauseHolder::Menu, false);
}

void UISetting::Resume() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    Object().SetActive(false);
}

void UISetting::Options() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelShow));
    // The menu itself stays active underneath, so its pause goes on while the options are open.
    OptionPanel->SetActive(true);
}

void UISetting::Close() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    engine::Time::SetTimeScale(1.0f);
    Object().SetActive(false);
}

void UISetting::Exit() {
    // A scene may have no BuildStorage, and then only the player is saved. Both saves must come
    // before LoadScene, while the current scene's objects are still there to be read.
    if (platform::building::BuildStorage* storage = platform::building::BuildStorage::Instance()) storage->Save();
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    PrefsKey::SaveData(engine::Vector3::Zero(), engine::Quaternion::Identity(), false, false);
    engine::SceneManager::LoadScene(SceneNames::LoadingSceneBack);
}
