/*
 * Registers two handlers by name: one plays the click cue and passes the address on to the
 * application, the other plays the hide cue and deactivates the object this component sits on.
 */
#include "game/ui/game/UIMoreApps.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/services/audio/AudioManager.h"

ENGINE_REGISTER(UIMoreApps)

void UIMoreApps::Reflect(engine::TypeBuilder<UIMoreApps>& t) {
    t.Method("OpenApp", &UIMoreApps::OpenApp);
    t.Method("Close", &UIMoreApps::Close);
}

void UIMoreApps::OpenApp(const std::string& url) {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    engine::Application::OpenURL(url);
}

void UIMoreApps::Close() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelHide));
    Object().SetActive(false);
}
