/*
 * Turns drag messages and loaded skill records into the names held by the six bar entries. Start
 * fills the bar in a fixed order; after that the drag handlers change it. Each handler first
 * checks its indices through Pair and Entry, so a malformed message is logged and leaves the bar
 * as it was. An entry holds only a name, copied at the time of the drag, so later changes to the
 * source slot do not reach it.
 */
#include "game/player/skills/Skillbar.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/game/UIMainScene.h"

#include <utility>

ENGINE_REGISTER(Skillbar)

namespace {
// Part of the stored preference keys: a changed value would no longer match entries saved under
// the earlier keys.
constexpr const char* kSkillbarKey = "_skillbar_";
} // namespace

void SkillbarEntry::Reflect(engine::TypeBuilder<SkillbarEntry>& t) {
    t.Field("reference", &SkillbarEntry::reference);
    t.Field("hotKey", &SkillbarEntry::hotKey);
}

void Skillbar::Reflect(engine::TypeBuilder<Skillbar>& t) {
    t.Field("skills", &Skillbar::skills);
    t.Field("inventory", &Skillbar::inventory);
    t.Field("equipment", &Skillbar::equipment);
    t.Field("slots", &Skillbar::slots);
    t.Method("OnDragAndDrop_InventorySlot_SkillbarSlot", &Skillbar::OnDragAndDrop_InventorySlot_SkillbarSlot);
    t.Method("OnDragAndDrop_EquipmentSlot_SkillbarSlot", &Skillbar::OnDragAndDrop_EquipmentSlot_SkillbarSlot);
    t.Method("OnDragAndDrop_SkillsSlot_SkillbarSlot", &Skillbar::OnDragAndDrop_SkillsSlot_SkillbarSlot);
    t.Method("OnDragAndDrop_SkillbarSlot_SkillbarSlot", &Skillbar::OnDragAndDrop_SkillbarSlot_SkillbarSlot);
    t.Method("OnDragAndClear_SkillbarSlot", &Skillbar::OnDragAndClear_SkillbarSlot);
}

// Entry 0 gets the key 1, entry 5 the key 6, and no entry names anything. Swaps and drags leave
// these keys alone, so the position on the bar decides the key.
std::array<SkillbarEntry, Skillbar::kEntries> Skillbar::DefaultEntries() {
    using K = engine::KeyCode;
    return {{{"", K::Alpha1},
             {"", K::Alpha2},
             {"", K::Alpha3},
             {"", K::Alpha4},
             {"", K::Alpha5},
             {"", K::Alpha6}}};
}

// The order matters: LoadSkillbar copies names out of the skill records, so these are loaded
// first, and the HUD is refreshed last, when the entries are filled. Without a hub the bar is
// still filled.
void Skillbar::Start() {
    PrefsKey::LoadSkills(*skills);
    LoadSkillbar();
    if (UIMainScene* hub = UIMainScene::Instance.Get())
        hub->UpdateScripts(std::string(UIMainScene::Scripts::SkillList));
}

void Skillbar::LoadSkillbar() {
    const std::vector<Skill>& records = skills->skills;
    // Stops at the shorter of the two lists: with 4 records, entries 0 to 3 are named and entries
    // 4 and 5 are left untouched.
    for (std::size_t i = 0; i < kEntries && i < records.size(); ++i) slots[i].reference = records[i].name;
}

void Skillbar::SaveSkillbar() {
    // For an object named Hero, entry 2 goes under "Hero_skillbar_2", so renaming the object
    // changes the keys. Cleared entries are written too, replacing an earlier stored name.
    for (std::size_t i = 0; i < kEntries; ++i)
        engine::Prefs::SetString(Object().Name() + kSkillbarKey + std::to_string(i), slots[i].reference);
    engine::Prefs::Save();
}

// The pointer leads into `slots`, so writing through it changes the bar itself.
SkillbarEntry* Skillbar::Entry(int index, const char* message) {
    if (index >= 0 && index < static_cast<int>(kEntries)) return &slots[index];
    engine::Log::Error(std::string("Skillbar.") + message + ": there is no hot bar entry " +
                       std::to_string(index));
    return nullptr;
}

bool Skillbar::Pair(const std::vector<int>& indices, const char* message) {
    if (indices.size() == 2) return true;
    engine::Log::Error(std::string("Skillbar.") + message + ": expected {from, to}, got " +
                       std::to_string(indices.size()) + " indices");
    return false;
}

void Skillbar::NameItem(const std::vector<ItemSlot>& from, const std::vector<int>& indices,
                        const char* message) {
    // The size test comes first because both indices are read below without a further check of the
    // vector's length.
    if (!Pair(indices, message)) return;
    if (indices[0] < 0 || indices[0] >= static_cast<int>(from.size())) {
        engine::Log::Error(std::string("Skillbar.") + message + ": there is no slot " +
                           std::to_string(indices[0]));
        return;
    }
    if (SkillbarEntry* entry = Entry(indices[1], message)) entry->reference = from[indices[0]].item.Name();
}

void Skillbar::OnDragAndDrop_InventorySlot_SkillbarSlot(std::vector<int> indices) {
    NameItem(inventory->slots, indices, "OnDragAndDrop_InventorySlot_SkillbarSlot");
}

void Skillbar::OnDragAndDrop_EquipmentSlot_SkillbarSlot(std::vector<int> indices) {
    NameItem(equipment->slots, indices, "OnDragAndDrop_EquipmentSlot_SkillbarSlot");
}

void Skillbar::OnDragAndDrop_SkillsSlot_SkillbarSlot(std::vector<int> indices) {
    constexpr const char* kMessage = "OnDragAndDrop_SkillsSlot_SkillbarSlot";
    if (!Pair(indices, kMessage)) return;
    const std::vector<Skill>& records = skills->skills;
    // The cast keeps the comparison signed; an empty container refuses every index.
    if (indices[0] < 0 || indices[0] >= static_cast<int>(records.size())) {
        engine::Log::Error(std::string("Skillbar.") + kMessage + ": there is no skill record " +
                           std::to_string(indices[0]));
        return;
    }
    if (SkillbarEntry* entry = Entry(indices[1], kMessage)) entry->reference = records[indices[0]].name;
}

void Skillbar::OnDragAndDrop_SkillbarSlot_SkillbarSlot(std::vector<int> indices) {
    constexpr const char* kMessage = "OnDragAndDrop_SkillbarSlot_SkillbarSlot";
    if (!Pair(indices, kMessage)) return;
    // Both ends are looked up before anything changes, so one bad index leaves both entries
    // intact. For {0, 3} the names under keys 1 and 4 trade places; {2, 2} changes nothing.
    SkillbarEntry* from = Entry(indices[0], kMessage);
    SkillbarEntry* to = Entry(indices[1], kMessage);
    if (from && to) std::swap(from->reference, to->reference); // the hot keys stay
}

void Skillbar::OnDragAndClear_SkillbarSlot(int slotIndex) {
    if (SkillbarEntry* entry = Entry(slotIndex, "OnDragAndClear_SkillbarSlot")) entry->reference.clear();
}
