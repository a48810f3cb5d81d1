#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. Without AllowSwitchOff one stays on:
// on start, when none is on, the first registered is switched on.
class ToggleGroup final : public Component {
    ENGINE_TYPE(ToggleGroup, Component)
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    // Switches every other toggle of the group off (raising their events when `notify`).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // One toggle on at most, and one at least unless switching all off is allowed.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    static void Reflect(TypeBuilder<ToggleGroup>& t);

private:
    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

} // namespace engine
