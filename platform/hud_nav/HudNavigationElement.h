#pragma once

#include "engine/scene/Component.h"

#include <string_view>

namespace engine {
class SceneObject;
}

namespace platform::hud_nav {

// An object the HUD navigation tracks (a creature's map marker). Its marker is
// the child named "HUD Element Pivot": the element shows on the minimap while
// it is enabled and that child is active.
class HudNavigationElement : public engine::Component {
    ENGINE_TYPE(HudNavigationElement, engine::Component)
public:
    static constexpr std::string_view kPivotName = "HUD Element Pivot";

    void OnEnable() override;
    void OnDisable() override;

    engine::SceneObject* Pivot() const { return FindPivot(Object()); }
    bool IsShownOnMinimap() const;

    // The marker child of `object`, or null.
    static engine::SceneObject* FindPivot(const engine::SceneObject& object);
    // Switches the marker child of `object` on or off; false when it has none.
    static bool SetPivotActive(engine::SceneObject& object, bool active);
};

} // namespace platform::hud_nav
