/*
 * Ties a component's enabled state to its entry in the scene's HudNavigationSystem, and finds or
 * switches the child object that serves as its marker.
 */
#include "platform/hud_nav/HudNavigationElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/hud_nav/HudNavigationSystem.h"

namespace platform::hud_nav {

ENGINE_REGISTER(HudNavigationElement)

void HudNavigationElement::OnEnable() {
    HudNavigationSystem::Register(*this);
}

void HudNavigationElement::OnDisable() {
    HudNavigationSystem::Unregister(*this);
}

// Asks for ActiveInHierarchy, so a marker under an inactive parent counts as hidden even when its
// own flag is on.
bool HudNavigationElement::IsShownOnMinimap() const {
    const engine::SceneObject* pivot = Pivot();
    return IsActiveAndEnabled() && pivot && pivot->ActiveInHierarchy();
}

// Looks at direct children only and takes the first match.
engine::SceneObject* HudNavigationElement::FindPivot(const engine::SceneObject& object) {
    for (engine::SceneObject* child : object.Children())
        if (child->Name() == kPivotName) return child;
    return nullptr;
}

bool HudNavigationElement::SetPivotActive(engine::SceneObject& object, bool active) {
    engine::SceneObject* pivot = FindPivot(object);
    if (!pivot) return false;
    pivot->SetActive(active);
    return true;
}

} // namespace platform::hud_nav
