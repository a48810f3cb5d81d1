#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/math/Vector3.h"
#include "game/player/items/ScriptableItem.h"
#include "game/player/items/Usability.h"

#include <memory>

class PlayerInventory;
class PlayerEquipment;

// A definition that can be used from the inventory or from a worn slot. A
// container asks CanUse first and, only on Usable, calls Use and then OnUsed.
class UsableItem : public ScriptableItem {
    ENGINE_TYPE(UsableItem, ScriptableItem)
public:
    // A held pointer button keeps trying the item from the hand.
    bool keepUsingWhileButtonDown = false;
    std::shared_ptr<engine::AudioClip> successfulUseSound;
    std::shared_ptr<engine::AudioClip> failedUseSound;
    // Played when a hand use finds the item Empty.
    std::shared_ptr<engine::AudioClip> emptySound;
    // Seconds; shown in the tooltip.
    float cooldown = 0.0f;
    bool shoulderLookAtWhileHolding = false;

    std::string ToolTip() const override;
    virtual Usability CanUse(PlayerInventory& inventory, int inventoryIndex) const = 0;
    virtual Usability CanUse(PlayerEquipment& equipment, int hotbarIndex,
                             const engine::Vector3& lookAt) const = 0;
    virtual void Use(PlayerInventory& inventory, int inventoryIndex) const = 0;
    virtual void Use(PlayerEquipment& equipment, int hotbarIndex, const engine::Vector3& lookAt) const = 0;
    virtual void OnUsed(PlayerInventory&) const {}
    virtual void OnUsed(PlayerEquipment&, const engine::Vector3&) const {}

    static void Reflect(engine::TypeBuilder<UsableItem>& t);
};
