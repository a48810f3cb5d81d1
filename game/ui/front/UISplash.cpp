/*
 * Awake stores the safe area before Start leaves for StartScene, so the screens that follow find
 * PrefsKey::SafeArea already set.
 */
#include "game/ui/front/UISplash.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"
#include "game/core/SceneNames.h"
#include "game/player/save/PrefsKey.h"

ENGINE_REGISTER(UISplash)

void UISplash::Awake() {
    PrefsKey::SafeArea = engine::Screen::SafeArea();
}

void UISplash::Start() {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::SceneManager::LoadScene(SceneNames::StartScene);
}
