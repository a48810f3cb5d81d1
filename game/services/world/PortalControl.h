#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

// A trigger volume that takes the player's creature to another scene. Before
// the scene loads it saves the placed building pieces (when the scene has a
// building storage) and the position the player will appear at on return: in
// front of one of its spawn points, as far as the creature is big (1..15).
// It acts on the first "Player" entry only; several of the creature's
// colliders can enter in the same step.
class PortalControl : public engine::Component {
    ENGINE_TYPE(PortalControl, engine::Component)
public:
    static constexpr float kMinReturnDistance = 1.0f;
    static constexpr float kMaxReturnDistance = 15.0f;

    std::string SceneName;
    std::vector<engine::Ref<engine::SceneObject>> SpawnPoints;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<PortalControl>& t);

private:
    bool used_ = false;
};
