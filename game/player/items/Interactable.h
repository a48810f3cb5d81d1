#pragma once

#include <string>

namespace engine {
class SceneObject;
}

// A pickup the player's inventory collects when its trigger meets the
// pickup's collider (tagged "DropItem"). Only OnInteract is called in play.
class Interactable {
public:
    virtual ~Interactable() = default;
    virtual bool IsInteractable() = 0;
    virtual std::string GetInteractionText() = 0;
    virtual void OnInteract(engine::SceneObject& player) = 0;
};
