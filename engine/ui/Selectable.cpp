/*
 * Tracks pointer and selection events in three flags and derives one state from them when asked.
 * Enabling adds the control to the UI system's list and disabling removes it. Selection makes a
 * round trip: a press or Select asks the event system, and the flag changes only when OnSelect or
 * OnDeselect is called.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_REGISTER(Selectable)

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_);
    t.Field("targetGraphic", &Selectable::targetGraphic_);
}

std::vector<Selectable*> Selectable::AllSelectables() {
    return UISystem::Get().Selectables();
}

Graphic* Selectable::TargetGraphic() const {
    return targetGraphic_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = Ref<Graphic>(graphic);
}

void Selectable::OnEnable() {
    UISystem::Get().AddSelectable(*this);
}

void Selectable::OnDisable() {
    UISystem::Get().RemoveSelectable(*this);
    // Cleared so that a control disabled in mid-press doesn't come back still pressed or
    // highlighted.
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
}

// The order of the tests is the priority: a selected control held down under the pointer is
// Pressed, and Selected once released.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* events = EventSystem::Current();
    // Does nothing while a selection change is under way, such as when called from a select
    // handler.
    if (!events || events->AlreadySelecting()) return;
    events->SetSelectedGameObject(&Object());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable())
        if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&Object(), eventData);
    // Recorded even when not interactable, so a control switched on while held reports Pressed.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
}

} // namespace engine
