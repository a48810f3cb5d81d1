/*
 * Keeps the worn slots, moves items between them and the inventory, and uses the right-hand item
 * while the pointer button is held. The lists slots and slotInfo run in parallel: an index found
 * by category in slotInfo is used to read slots, which Start fills in the same order. Drag
 * messages choose a swap or a merge and then refresh the player. A held button goes from Update
 * through TryUseItem to UseItem, which asks the definition again before using it.
 */
#include "game/player/items/PlayerEquipment.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Utils.h"
#include "game/player/Player.h"
#include "game/player/items/EquipmentItem.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/items/UsableItem.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"

ENGINE_REGISTER(PlayerEquipment)

namespace {
// The pointer button whose hold uses the right-hand item.
constexpr int kUseButton = 0;
} // namespace

void PlayerEquipment::Reflect(engine::TypeBuilder<PlayerEquipment>& t) {
    t.Field("animator", &PlayerEquipment::animator);
    t.Field("audioSource", &PlayerEquipment::audioSource);
    t.Field("slotInfo", &PlayerEquipment::slotInfo);
    t.Method("OnDragAndDrop_InventorySlot_EquipmentSlot", &PlayerEquipment::OnDragAndDrop_InventorySlot_EquipmentSlot);
    t.Method("OnDragAndDrop_EquipmentSlot_InventorySlot", &PlayerEquipment::OnDragAndDrop_EquipmentSlot_InventorySlot);
}

std::vector<EquipmentInfo> PlayerEquipment::DefaultSlotInfo() {
    std::vector<EquipmentInfo> info;
    // The position in this list becomes the slot index: LeftHand 0, Head 1, Chest 2, RightHand 3,
    // Feet 4.
    for (const char* category :
         {Categories::LeftHand, Categories::Head, Categories::Chest, Categories::RightHand, Categories::Feet}) {
        EquipmentInfo entry;
        entry.requiredCategory = category;
        info.push_back(std::move(entry));
    }
    return info;
}

void PlayerEquipment::Awake() {
    // Bones are keyed by name, so when two share a name the one visited last stays.
    for (engine::SkinnedMeshRenderer* mesh : Object().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
        for (const engine::Ref<engine::SceneObject>& bone : mesh->Bones())
            if (bone) skinBones[bone->Name()] = bone;
    if (engine::SceneObject* left = leftHandLocation(); left && left->ChildCount() > 0)
        engine::Log::Warning(Object().Name() +
                             " PlayerEquipment.leftHandLocation should have no children, otherwise they will be "
                             "destroyed.");
    if (engine::SceneObject* right = rightHandLocation(); right && right->ChildCount() > 0)
        engine::Log::Warning(Object().Name() +
                             " PlayerEquipment.rightHandLocation should have no children, otherwise they will be "
                             "destroyed.");
}

void PlayerEquipment::Start() {
    // An entry without a default item still appends an empty slot, so that slot i keeps matching
    // slotInfo[i].
    for (const EquipmentInfo& info : slotInfo) {
        if (info.defaultItem.item)
            slots.emplace_back(Item(*info.defaultItem.item), info.defaultItem.amount);
        else
            slots.emplace_back();
    }
    // Loading follows the defaults, so the slots exist when the stored contents arrive, and the
    // refresh after it sees the final contents.
    PrefsKey::LoadEquipment(*this);
    RefreshPlayer();
}

void PlayerEquipment::RefreshPlayer() {
    if (Player::Instance) Player::Instance->RefreshEquip();
}

// ---------------------------------------------------------------- the hand

void PlayerEquipment::Update() {
    if (!engine::Input::GetMouseButton(kUseButton)) return;
    if (engine::Cursor::LockState() != engine::CursorLockMode::Locked) return;
    if (RPGTool::Utils::IsCursorOverUserInterface() || engine::Input::TouchCount() > 1) return;
    const int index = GetEquipmentTypeIndex(Categories::RightHand);
    // The index comes from slotInfo, so it is checked against slots as well. The amount is tested
    // because an emptied slot keeps its item.
    if (index == -1 || index >= static_cast<int>(slots.size()) || slots[index].amount == 0) return;
    if (const UsableItem* usable = GetUsableItemOrHands(index)) TryUseItem(*usable, index);
}

void PlayerEquipment::TryUseItem(const UsableItem& itemData, int slotIndex) {
    const bool pressedNow = engine::Input::GetMouseButtonDown(kUseButton);
    // Update calls this in each frame of a hold. Without keepUsingWhileButtonDown only the frame
    // of the press passes, so one hold gives one use.
    if (!itemData.keepUsingWhileButtonDown && !pressedNow) return;
    // An Empty answer plays its sound only in the frame of the press; otherwise a held button
    // would restart it every frame.
    const Usability usability = itemData.CanUse(*this, slotIndex, engine::Vector3::Zero());
    if (usability == Usability::Usable)
        UseItem(slotIndex, engine::Vector3::Zero());
    else if (usability == Usability::Empty && pressedNow && itemData.emptySound)
        audioSource->PlayOneShot(itemData.emptySound);
}

// Can be called without TryUseItem, so it checks range, type and usability itself. A refused item
// is logged and returns before Use, and OnUsedItem runs only after Use.
void PlayerEquipment::UseItem(int index, const engine::Vector3& lookAt) {
    if (index < 0 || index >= static_cast<int>(slots.size())) return;
    const ScriptableItem& data = slots[index].item.data();
    const auto* usable = dynamic_cast<const UsableItem*>(&data);
    if (!usable || usable->CanUse(*this, index, lookAt) != Usability::Usable) {
        engine::Log::Warning("UseItem rejected for: " + Object().Name() + " item=" + data.Name() + "@" +
                             engine::FormatFloat(engine::Time::GameTime()));
        return;
    }
    usable->Use(*this, index, lookAt);
    OnUsedItem(*usable, lookAt);
}

void PlayerEquipment::OnUsedItem(const UsableItem& itemData, const engine::Vector3& lookAt) {
    itemData.OnUsed(*this, lookAt);
}

// With duplicate categories the first entry decides, as in GetEquipmentTypeIndex, so location and
// index belong to the same entry.
engine::SceneObject* PlayerEquipment::LocationOf(std::string_view category) const {
    for (const EquipmentInfo& info : slotInfo)
        if (info.requiredCategory == category) return info.location.Get();
    return nullptr;
}
engine::SceneObject* PlayerEquipment::leftHandLocation() const {
    return LocationOf(Categories::LeftHand);
}
engine::SceneObject* PlayerEquipment::rightHandLocation() const {
    return LocationOf(Categories::RightHand);
}

int PlayerEquipment::GetEquipmentTypeIndex(std::string_view category) const {
    for (std::size_t i = 0; i < slotInfo.size(); ++i)
        if (slotInfo[i].requiredCategory == category) return static_cast<int>(i);
    return -1;
}

// Answers null when the definition is not a UsableItem. The index must be in range, since at
// throws otherwise; both callers here check it first.
const UsableItem* PlayerEquipment::GetUsableItemOrHands(int index) const {
    return dynamic_cast<const UsableItem*>(&slots.at(index).item.data());
}

const UsableItem* PlayerEquipment::GetCurrentUsableItemOrHands() const {
    const int index = GetEquipmentTypeIndex(Categories::RightHand);
    if (index == -1 || index >= static_cast<int>(slots.size()) || slots[index].amount == 0) return nullptr;
    return GetUsableItemOrHands(index);
}

// ---------------------------------------------------------------- moves

PlayerInventory& PlayerEquipment::Inventory() const {
    // The linked inventory wins; the component on this object is looked up only when no link is
    // set.
    if (PlayerInventory* linked = inventory.Get()) return *linked;
    return engine::Require(GetComponent<PlayerInventory>(), "PlayerInventory of the equipment");
}

// Takes the inventory index first, whichever way the item moves. MergeEquipInventory receives its
// indices the other way round and reorders them for this call.
bool PlayerEquipment::InRange(int inventoryIndex, int equipmentIndex) const {
    return inventoryIndex >= 0 && inventoryIndex < static_cast<int>(Inventory().slots.size()) &&
           equipmentIndex >= 0 && equipmentIndex < static_cast<int>(slots.size());
}

void PlayerEquipment::SwapInventoryEquip(int inventoryIndex, int equipmentIndex) {
    if (!InRange(inventoryIndex, equipmentIndex)) return;
    PlayerInventory& bag = Inventory();
    ItemSlot& carried = bag.slots[inventoryIndex];
    // An empty inventory slot needs no check, since the swap then just takes the worn item off. A
    // filled one must hold an EquipmentItem that accepts this slot, even when the drag began at
    // the equipment, because the swap puts it on.
    if (carried.amount > 0) {
        const auto* wearable = dynamic_cast<const EquipmentItem*>(&carried.item.data());
        if (!wearable || !wearable->CanEquip(*this, inventoryIndex, equipmentIndex)) return;
    }
    std::swap(carried, slots[equipmentIndex]);
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::DropEquip));
}

void PlayerEquipment::MergeInventoryEquip(int inventoryIndex, int equipmentIndex) {
    if (!InRange(inventoryIndex, equipmentIndex)) return;
    PlayerInventory& bag = Inventory();
    ItemSlot carried = bag.slots[inventoryIndex];
    ItemSlot worn = slots[equipmentIndex];
    if (carried.amount == 0 || worn.amount == 0 || !(carried.item == worn.item)) return;
    // The inner call runs first and answers the units that fitted; only those leave the inventory,
    // so the total is unchanged. With maxStack 20, 8 carried and 15 worn, 5 move, leaving 3 and
    // 20.
    carried.DecreaseAmount(worn.IncreaseAmount(carried.amount));
    bag.slots[inventoryIndex] = carried;
    slots[equipmentIndex] = worn;
}

void PlayerEquipment::MergeEquipInventory(int equipmentIndex, int inventoryIndex) {
    if (!InRange(inventoryIndex, equipmentIndex)) return;
    PlayerInventory& bag = Inventory();
    ItemSlot worn = slots[equipmentIndex];
    ItemSlot carried = bag.slots[inventoryIndex];
    if (carried.amount == 0 || worn.amount == 0 || !(carried.item == worn.item)) return;
    // The inventory stack is the one filled here. With maxStack 20, 4 worn and 18 carried, 2 move,
    // leaving 2 worn and 20 carried.
    worn.DecreaseAmount(carried.IncreaseAmount(worn.amount));
    slots[equipmentIndex] = worn;
    bag.slots[inventoryIndex] = carried;
}

void PlayerEquipment::OnDragAndDrop_InventorySlot_EquipmentSlot(const std::vector<int>& slotIndices) {
    if (slotIndices.size() < 2) return;
    const int i = slotIndices[0];
    const int e = slotIndices[1];
    if (!InRange(i, e)) return;
    const ItemSlot& carried = Inventory().slots[i];
    const ItemSlot& worn = slots[e];
    // Both amounts are tested before the items, because an emptied slot still holds its old item
    // and could compare equal. Such a pair has to swap, since a merge would do nothing.
    if (carried.amount == 0 || worn.amount == 0 || !(carried.item == worn.item))
        SwapInventoryEquip(i, e);
    else
        MergeInventoryEquip(i, e);
    // Reached even when the swap was refused or nothing fitted.
    RefreshPlayer();
}

void PlayerEquipment::OnDragAndDrop_EquipmentSlot_InventorySlot(const std::vector<int>& slotIndices) {
    if (slotIndices.size() < 2) return;
    const int e = slotIndices[0];
    const int i = slotIndices[1];
    if (!InRange(i, e)) return;
    const ItemSlot& worn = slots[e];
    const ItemSlot& carried = Inventory().slots[i];
    // A swap works the same in both directions, so it is reused with the inventory index first.
    if (worn.amount == 0 || carried.amount == 0 || !(carried.item == worn.item))
        SwapInventoryEquip(i, e);
    else
        MergeEquipInventory(e, i);
    RefreshPlayer();
}

// ---------------------------------------------------------------- no callers in the game

void PlayerEquipment::DropItemAndClearSlot(int index) {
    ItemSlot slot = slots.at(index);
    slot.amount = 0;
    slots.at(index) = slot;
}

void PlayerEquipment::OnDeath() {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].amount > 0) DropItemAndClearSlot(static_cast<int>(i));
}

void PlayerEquipment::OnRespawn() {
    // Stops at the shorter list, so slots beyond slotInfo keep their contents. An entry without a
    // default item empties its slot.
    for (std::size_t i = 0; i < slots.size() && i < slotInfo.size(); ++i) {
        const ScriptableItemAndAmount& standard = slotInfo[i].defaultItem;
        slots[i] = standard.item ? ItemSlot(Item(*standard.item), standard.amount) : ItemSlot();
    }
}

// A null bone counts as missing. A mesh without bones gives true.
bool PlayerEquipment::CanReplaceAllBones(const engine::SkinnedMeshRenderer& mesh) const {
    for (const engine::Ref<engine::SceneObject>& bone : mesh.Bones())
        if (!bone || !skinBones.count(bone->Name())) return false;
    return true;
}

void PlayerEquipment::ReplaceAllBones(engine::SkinnedMeshRenderer& mesh) const {
    // Works on a copy and hands the whole list back once. Order and length must stay, because a
    // skinned mesh refers to its bones by position. A bone without a match keeps its place and is
    // logged.
    std::vector<engine::Ref<engine::SceneObject>> bones = mesh.Bones();
    for (engine::Ref<engine::SceneObject>& bone : bones) {
        const std::string name = bone ? bone->Name() : std::string();
        const auto it = skinBones.find(name);
        if (it != skinBones.end())
            bone = it->second;
        else
            engine::Log::Warning(mesh.Object().Name() + " bone " + name +
                                 " not found in original player bones. Make sure to check CanReplaceAllBones "
                                 "before.");
    }
    mesh.SetBones(std::move(bones));
}

void PlayerEquipment::RebindAnimators() {
    for (engine::Animator* a : Object().GetComponentsInChildren<engine::Animator>(true)) a->Rebind();
}
