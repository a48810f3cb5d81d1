/*
 * Schedules a tooltip on pointer entry, builds it from a template and keeps at most one in
 * `current`. Leaving, disabling, destroying and creating anew all go through DestroyToolTip, which
 * clears both the pending call and the window.
 */
#include "game/ui/game/UIShowToolTip.h"

#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER(UIShowToolTip)

void UIShowToolTip::Reflect(engine::TypeBuilder<UIShowToolTip>& t) {
    t.Field("tooltipTemplate", &UIShowToolTip::tooltipTemplate);
    t.Field("tipPosition", &UIShowToolTip::tipPosition);
    t.Field("text", &UIShowToolTip::text);
    t.Method("CreateToolTip", &UIShowToolTip::CreateToolTip);
}

void UIShowToolTip::Update() {
    if (!current) return;
    if (auto* label = current->GetComponentInChildren<engine::Text>()) label->SetText(text);
}

void UIShowToolTip::OnPointerEnter(engine::PointerEventData&) {
    Invoke("CreateToolTip", kDelay);
}

void UIShowToolTip::CreateToolTip() {
    DestroyToolTip();
    const engine::SceneObject& at = tipPosition ? *tipPosition : Object();
    engine::SceneObject* window = engine::Instantiate(engine::Require(tooltipTemplate.get(), "tooltipTemplate"),
                                                      at.Position(), engine::Quaternion::Identity());
    // The window hangs under the root rather than the slot, as its last child, so that it comes
    // after the root's other children.
    window->SetParent(Object().Root(), true);
    window->SetLocalScale(engine::Vector3::One());
    window->SetAsLastSibling();
    current = window;
    // Fills in the text at once instead of waiting for the next frame.
    Update();
}

void UIShowToolTip::OnPointerExit(engine::PointerEventData&) {
    DestroyToolTip();
}

void UIShowToolTip::OnDisable() {
    DestroyToolTip();
}

void UIShowToolTip::OnDestroy() {
    DestroyToolTip();
}

void UIShowToolTip::DestroyToolTip() {
    // The call is cancelled by name, so this string must match the one given to Invoke.
    CancelInvoke("CreateToolTip");
    if (current) engine::Destroy(current.Get());
    current.Reset();
}
