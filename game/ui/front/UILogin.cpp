/*
 * Stores what the player types as a name and, when the edit ends with text in the field, hands
 * over to UIStart.
 */
#include "game/ui/front/UILogin.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/front/UIStart.h"

ENGINE_REGISTER(UILogin)

void UILogin::Reflect(engine::TypeBuilder<UILogin>& t) {
    t.Method("OnNameInput", &UILogin::OnNameInput);
    t.Method("OnCompleteInput", &UILogin::OnCompleteInput);
    t.Method("StartGame", &UILogin::StartGame);
}

void UILogin::OnNameInput(const std::string& value) {
    if (!value.empty()) PrefsKey::SetPlayerName(value);
}

void UILogin::OnCompleteInput(const std::string& value) {
    if (value.empty()) return;
    // Stored before StartGame, because UIStart reads the name back and reopens the login panel
    // while it is empty.
    PrefsKey::SetPlayerName(value);
    StartGame();
}

void UILogin::StartGame() {
    engine::Require(engine::FindObjectOfType<UIStart>(), "the start screen (UIStart)").StartGame();
}
