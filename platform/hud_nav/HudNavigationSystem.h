#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace platform::hud_nav {

class HudNavigationElement;

// The scene's HUD navigation: the tracked elements and the minimap, which can
// be switched on and off (its object, when set, is shown only while it is on).
// The last one to wake is the one Instance() answers.
class HudNavigationSystem : public engine::Component {
    ENGINE_TYPE(HudNavigationSystem, engine::Component)
public:
    bool minimapEnabled = true;
    engine::Ref<engine::SceneObject> minimap;

    static HudNavigationSystem* Instance();

    void Awake() override;
    void OnDestroy() override;

    void EnableMinimap(bool enabled);
    bool IsMinimapEnabled() const { return minimapEnabled; }
    // Enabled elements in the order they were enabled; those shown on the minimap.
    std::vector<HudNavigationElement*> Elements() const;
    std::vector<HudNavigationElement*> MinimapElements() const;

    // Called by the elements; without a system in the scene they are not tracked.
    static void Register(HudNavigationElement& element);
    static void Unregister(HudNavigationElement& element);

    static void Reflect(engine::TypeBuilder<HudNavigationSystem>& t);

private:
    std::vector<engine::Ref<HudNavigationElement>> elements_;
};

} // namespace platform::hud_nav
