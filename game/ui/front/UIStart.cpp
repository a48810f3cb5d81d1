/*
 * Settles the graphics quality in Start, then lets StartGame act as a gate. Without a stored name
 * it opens the login panel and returns; UILogin calls it again after storing one, and that pass
 * loads the hub.
 */
#include "game/ui/front/UIStart.h"

#include "engine/core/SystemInfo.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "game/core/SceneNames.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"

#include <string>

ENGINE_REGISTER(UIStart)

void UIStart::Reflect(engine::TypeBuilder<UIStart>& t) {
    t.Field("LoginPanel", &UIStart::LoginPanel);
    t.Field("CirclePanel", &UIStart::CirclePanel);
    t.Field("StartButton", &UIStart::StartButton);
    t.Method("StartGame", &UIStart::StartGame);
}

bool UIStart::IsLowEndDevice() {
    // One limit is enough: 4096 MB of memory and shader level 45 still count as low-end with 1024
    // MB of graphics memory.
    return engine::SystemInfo::SystemMemorySize() <= kLowEndMemoryMb ||
           engine::SystemInfo::GraphicsShaderLevel() < kMinShaderLevel ||
           engine::SystemInfo::GraphicsMemorySize() <= kLowEndGraphicsMemoryMb;
}

void UIStart::Start() {
    // A stored quality, whatever its value, is the player's (or an earlier run's) choice.
    if (!engine::Prefs::HasKey(PrefsKey::Keys::GameQuality) && IsLowEndDevice()) PrefsKey::SetGameQuality(0);
}

void UIStart::StartGame() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    if (PrefsKey::PlayerName().empty()) {
        LoginPanel->SetActive(true);
        return;
    }
    // Hidden before the load starts, so a second press cannot start another.
    StartButton->SetActive(false);
    LoginPanel->SetActive(false);
    CirclePanel->SetActive(true);
    engine::SceneManager::LoadSceneAsync(SceneNames::PrepareScene);
}
