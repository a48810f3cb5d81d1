/*
 * Turns a left click into onClick, testing the mouse button first and then that the control is
 * active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(Button)

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine
