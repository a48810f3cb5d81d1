#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Creature;

// The trigger on the wild partner in the open world: the player's creature
// touching it finds the partner, which from then on follows the player.
class Follower : public engine::Component {
    ENGINE_TYPE(Follower, engine::Component)
public:
    static constexpr const char* kMapMarker = "HUD Element Pivot";
    static constexpr const char* kFoundHeader = "Found the partner";
    static constexpr const char* kFoundDescription = "\n Now you can go home to breed baby dinosaurs";

    engine::Ref<Creature> CreatureSet;
    engine::Ref<engine::Collider> ColSet;

    // Only a collider whose root object is tagged "Creature" and carries the
    // player's Creature: the trigger goes off, the marker hides, the partner
    // follows and befriends the player, the banner shows, the partner is
    // stored as found and this object is deactivated.
    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<Follower>& t);
};
