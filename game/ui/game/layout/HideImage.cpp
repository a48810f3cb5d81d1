/*
 * Two independent components switch scene objects: one once at start, the other on each Tab press.
 */
#include "game/ui/game/layout/HideImage.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(HideImage)
ENGINE_REGISTER(HideShowButtons)

void HideImage::Reflect(engine::TypeBuilder<HideImage>& t) {
    t.Field("controlsImage", &HideImage::controlsImage);
}

void HideImage::Start() {
    controlsImage->SetActive(false);
}

void HideShowButtons::Reflect(engine::TypeBuilder<HideShowButtons>& t) {
    t.Field("buttons", &HideShowButtons::buttons);
    t.Field("areVisible", &HideShowButtons::areVisible);
}

void HideShowButtons::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Tab)) return;
    // The flag holds the state this press applies, not the present one, so it is used first and
    // flipped afterwards.
    buttons->SetActive(areVisible);
    areVisible = !areVisible;
}
