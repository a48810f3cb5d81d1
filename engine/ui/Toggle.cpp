/*
 * Switches a two-state control and keeps its mark and its group in step. Clicks and code setters
 * go through Set, which consults the group before it redraws the mark and raises the event. A
 * toggle belongs to the group's list while enabled, so the group neither counts nor switches a
 * disabled one.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER(Toggle)

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_);
    t.Field("group", &Toggle::group_);
    t.Field("graphic", &Toggle::graphic_);
    t.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(*this);
    ShowMark();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(group);
    // An inactive toggle just remembers the group; OnEnable registers it later.
    if (group && IsActive()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetMarkGraphic(Graphic* graphic) {
    graphic_ = Ref<Graphic>(graphic);
    ShowMark();
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    // Stored before the group is asked: when the group switches the others off, their own Set
    // finds this one on and lets them go off.
    isOn_ = on;
    ToggleGroup* group = group_.Get();
    if (group && group->IsActiveAndEnabled() && IsActive()) {
        // The last toggle on in a group that must keep one stays on (and still reports it).
        if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            // Changes nothing when switching on; when switching off the last one, it restores the
            // state.
            isOn_ = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowMark();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowMark() const {
    if (Graphic* mark = graphic_.Get()) {
        Color c = mark->RendererColor();
        c.a = isOn_ ? 1.0f : 0.0f;
        mark->SetRendererColor(c);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

} // namespace engine
