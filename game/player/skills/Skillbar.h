#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/skills/PlayerSkills.h"

#include <array>
#include <string>
#include <vector>

// One entry of the hot bar: the name of a skill or an item ("" for none) and its key.
struct SkillbarEntry {
    ENGINE_STRUCT(SkillbarEntry)
    std::string reference;
    engine::KeyCode hotKey = engine::KeyCode::Alpha1;
    static void Reflect(engine::TypeBuilder<SkillbarEntry>& t);
};

// The player's six-entry hot bar. On start it loads the saved skill records,
// names the first six skill records in its entries and refreshes the HUD's
// skill buttons. Drags onto it from the inventory, the equipment and the
// skill book name what was dragged; drags within it swap entries.
class Skillbar : public engine::Component {
    ENGINE_TYPE(Skillbar, engine::Component)
public:
    static constexpr std::size_t kEntries = 6;

    engine::Ref<PlayerSkills> skills;
    engine::Ref<PlayerInventory> inventory;
    engine::Ref<PlayerEquipment> equipment;
    std::array<SkillbarEntry, kEntries> slots = DefaultEntries();

    void Start() override;
    // Entry i names skill record i, for the first six records; other entries keep theirs.
    void LoadSkillbar();
    // Stores each entry's reference under the object's name + "_skillbar_" + index.
    void SaveSkillbar();

    // The drag-and-drop messages, each with {source index, bar index}, or {from, to} within the bar.
    // The entry names the slot's item as the slot holds it, even when the slot is empty.
    void OnDragAndDrop_InventorySlot_SkillbarSlot(std::vector<int> indices);
    void OnDragAndDrop_EquipmentSlot_SkillbarSlot(std::vector<int> indices);
    void OnDragAndDrop_SkillsSlot_SkillbarSlot(std::vector<int> indices);
    void OnDragAndDrop_SkillbarSlot_SkillbarSlot(std::vector<int> indices);
    void OnDragAndClear_SkillbarSlot(int slotIndex);

    static std::array<SkillbarEntry, kEntries> DefaultEntries();
    static void Reflect(engine::TypeBuilder<Skillbar>& t);

protected:
    // The bar entry of a message, or null (logged) when the message does not name one.
    SkillbarEntry* Entry(int index, const char* message);
    // The {source, bar} pair of a drag message, or false (logged).
    static bool Pair(const std::vector<int>& indices, const char* message);
    // Names in entry indices[1] the item of slot indices[0] of `slots`.
    void NameItem(const std::vector<ItemSlot>& slots, const std::vector<int>& indices, const char* message);
};
