/*
 * Keeps one shared list of enabled settings, oldest enabled first, and answers Active() from its
 * front; when that entry is disabled or destroyed, the next one takes over.
 */
#include "engine/navigation/NavMeshSettings.h"

#include "engine/scene/TypeRegistration.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(NavMeshSettings)

void NavMeshSettings::Reflect(TypeBuilder<NavMeshSettings>& t) {
    t.Field("agentSlope", &NavMeshSettings::agentSlope);
}

namespace {
std::vector<NavMeshSettings*>& EnabledSettings() {
    static std::vector<NavMeshSettings*> settings;
    return settings;
}
} // namespace

NavMeshSettings::NavMeshSettings() = default;

NavMeshSettings::~NavMeshSettings() {
    // Keeps a destroyed object from staying in the list as a dangling pointer.
    std::erase(EnabledSettings(), this);
}

const NavMeshSettings* NavMeshSettings::Active() {
    return EnabledSettings().empty() ? nullptr : EnabledSettings().front();
}

void NavMeshSettings::OnEnable() {
    // Enabling twice keeps a single entry and its place in the order.
    if (std::find(EnabledSettings().begin(), EnabledSettings().end(), this) == EnabledSettings().end())
        EnabledSettings().push_back(this);
}

void NavMeshSettings::OnDisable() {
    std::erase(EnabledSettings(), this);
}

} // namespace engine
