/*
 * Keeps the list of tracked elements and the minimap's on/off state, reached through a file-wide
 * reference to the current system. Elements call the static Register and Unregister as they are
 * enabled and disabled; both act on that system, or do nothing when there is none, so Awake
 * collects the elements that came earlier. The list holds Refs, which are null once their element
 * is gone: readers skip those, and the next registration drops them.
 */
#include "platform/hud_nav/HudNavigationSystem.h"

#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/hud_nav/HudNavigationElement.h"

#include <algorithm>

namespace platform::hud_nav {

namespace {
engine::Ref<HudNavigationSystem> instance;
}

void HudNavigationSystem::Reflect(engine::TypeBuilder<HudNavigationSystem>& t) {
    t.Field("minimapEnabled", &HudNavigationSystem::minimapEnabled);
    t.Field("minimap", &HudNavigationSystem::minimap);
    t.Method("EnableMinimap", &HudNavigationSystem::EnableMinimap);
}

ENGINE_REGISTER(HudNavigationSystem)

HudNavigationSystem* HudNavigationSystem::Instance() {
    return instance.Get();
}

// The instance must be set first, since Register finds the list through it. The closing
// EnableMinimap call brings the minimap object in line with the flag's initial value.
void HudNavigationSystem::Awake() {
    instance = this;
    // Elements enabled before the system woke.
    for (HudNavigationElement* e : engine::FindObjectsOfType<HudNavigationElement>()) Register(*e);
    EnableMinimap(minimapEnabled);
}

void HudNavigationSystem::OnDestroy() {
    // A system that a later one has replaced must not clear the newer instance.
    if (instance.Get() == this) instance.Reset();
}

void HudNavigationSystem::EnableMinimap(bool enabled) {
    minimapEnabled = enabled;
    if (engine::SceneObject* m = minimap.Get()) m->SetActive(enabled);
}

std::vector<HudNavigationElement*> HudNavigationSystem::Elements() const {
    std::vector<HudNavigationElement*> out;
    for (const auto& ref : elements_)
        if (HudNavigationElement* e = ref.Get()) out.push_back(e);
    return out;
}

std::vector<HudNavigationElement*> HudNavigationSystem::MinimapElements() const {
    std::vector<HudNavigationElement*> out;
    if (!minimapEnabled) return out;
    for (HudNavigationElement* e : Elements())
        if (e->IsShownOnMinimap()) out.push_back(e);
    return out;
}

void HudNavigationSystem::Register(HudNavigationElement& element) {
    HudNavigationSystem* s = Instance();
    if (!s) return;
    std::erase_if(s->elements_, [](const auto& r) { return !r; });
    // An element can arrive both from its own OnEnable and from the search in Awake; it is listed
    // once.
    if (std::find(s->elements_.begin(), s->elements_.end(), engine::Ref<HudNavigationElement>(&element)) ==
        s->elements_.end())
        s->elements_.emplace_back(&element);
}

void HudNavigationSystem::Unregister(HudNavigationElement& element) {
    if (HudNavigationSystem* s = Instance())
        std::erase_if(s->elements_, [&](const auto& r) { return !r || r.Get() == &element; });
}

} // namespace platform::hud_nav
