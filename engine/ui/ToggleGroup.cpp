/*
 * Makes its registered toggles exclusive by switching off the others when one goes on. It calls
 * back into Toggle::Set, which in turn asks AnyTogglesOn and AllowSwitchOff, so the two classes
 * rely on each other's order of steps.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(ToggleGroup)

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Walks a copy, because event handlers may register or unregister toggles and so change the
    // list during the loop.
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* t : toggles) {
        if (t == &toggle) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_)
        if (t->IsOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff_;
    // Without this, Toggle::Set would turn the last toggle back on. The old setting returns after
    // the loop.
    allowSwitchOff_ = true;
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* t : toggles) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = allow;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        NotifyToggleOn(*toggles_.front());
    }
    const std::vector<Toggle*> on = ActiveToggles();
    // With several on, the earliest registered one stays on.
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

} // namespace engine
