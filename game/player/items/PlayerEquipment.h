#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/EquipmentInfo.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class SkinnedMeshRenderer;
}
class UsableItem;

// The player's worn slots: one per slotInfo entry, made on start with their
// default items and filled from the store; the moves between the inventory and
// the worn slots that the panels' drags ask for (each followed by the player's
// bonus refresh); and the use of the right-hand item while the pointer is held.
class PlayerEquipment : public Equipment {
    ENGINE_TYPE(PlayerEquipment, Equipment)
public:
    // The categories of the five worn slots, in order.
    struct Categories {
        static constexpr const char* LeftHand = "LeftHand";
        static constexpr const char* Head = "Head";
        static constexpr const char* Chest = "Chest";
        static constexpr const char* RightHand = "RightHand";
        static constexpr const char* Feet = "Feet";
    };

    // No operation reads it.
    engine::Ref<engine::Animator> animator;
    // Plays a definition's emptySound.
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<EquipmentInfo> slotInfo = DefaultSlotInfo();
    // The bones of the skinned meshes below the object, by name (filled at creation).
    std::unordered_map<std::string, engine::Ref<engine::SceneObject>> skinBones;

    static std::vector<EquipmentInfo> DefaultSlotInfo();

    // Collects the bones and warns about hand locations that have children.
    void Awake() override;
    // One slot per slotInfo entry with its default item, then the stored slots,
    // then the player's bonus refresh.
    void Start() override;
    // The hand use.
    void Update() override;

    engine::SceneObject* leftHandLocation() const;
    engine::SceneObject* rightHandLocation() const;
    int GetEquipmentTypeIndex(std::string_view category) const;
    const UsableItem* GetUsableItemOrHands(int index) const;
    const UsableItem* GetCurrentUsableItemOrHands() const;

    void TryUseItem(const UsableItem& itemData, int slotIndex);
    void UseItem(int index, const engine::Vector3& lookAt);
    void OnUsedItem(const UsableItem& itemData, const engine::Vector3& lookAt);

    // Exchange an inventory slot (empty, or an equipment item) with a worn slot; cue "DropEquip".
    void SwapInventoryEquip(int inventoryIndex, int equipmentIndex);
    // What fits of an inventory stack onto an equal worn stack (silent).
    void MergeInventoryEquip(int inventoryIndex, int equipmentIndex);
    // What fits of a worn stack onto an equal inventory stack (silent).
    void MergeEquipInventory(int equipmentIndex, int inventoryIndex);

    // ---- drag-and-drop messages, each followed by the player's bonus refresh
    // {inventory index, equipment index}
    void OnDragAndDrop_InventorySlot_EquipmentSlot(const std::vector<int>& slotIndices);
    // {equipment index, inventory index}
    void OnDragAndDrop_EquipmentSlot_InventorySlot(const std::vector<int>& slotIndices);

    void DropItemAndClearSlot(int index);
    void OnDeath();
    void OnRespawn();

    // Whether every bone of the mesh has a bone of that name on the creature.
    bool CanReplaceAllBones(const engine::SkinnedMeshRenderer& mesh) const;
    // Puts the creature's bone of the same name in place of each bone of the mesh.
    void ReplaceAllBones(engine::SkinnedMeshRenderer& mesh) const;
    // Rebinds every animator below the object.
    void RebindAnimators();

    static void Reflect(engine::TypeBuilder<PlayerEquipment>& t);

private:
    engine::SceneObject* LocationOf(std::string_view category) const;
    PlayerInventory& Inventory() const;
    bool InRange(int inventoryIndex, int equipmentIndex) const;
    static void RefreshPlayer();
};
