#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {

// The navigation limits a scene brings: ground steeper than `agentSlope`
// degrees is not walkable. Without one in the loaded scenes the default limit
// holds (NavMesh::kDefaultMaxSlope).
//   {"type": "NavMeshSettings", "agentSlope": 30}
class NavMeshSettings : public Component {
    ENGINE_TYPE(NavMeshSettings, Component)
public:
    NavMeshSettings();
    ~NavMeshSettings() override;

    float agentSlope = 45.0f;

    // The first enabled settings of the loaded scenes, or null.
    static const NavMeshSettings* Active();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshSettings>& t);
};

} // namespace engine
