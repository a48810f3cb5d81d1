// The stored slots of the inventory and the equipment (PrefsKey's slot routines).
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/storage/Prefs.h"
#include "game/player/items/EquipmentItem.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/save/PrefsKey.h"
#include "game/player/save/StoredRecord.h"

#include <string>
#include <vector>

namespace {

// The key is the prefix followed by the slot's position, so prefix "Bag" and index 3 give "Bag3".
// Moving a slot to another position therefore gives it another record.
std::string KeyOf(std::string_view prefix, std::size_t index) {
    return std::string(prefix) + engine::FormatInt(static_cast<long long>(index));
}

// Writes one record per slot. `kept` holds the records that the last load could not use, each with
// the content its slot had at that moment.
void SaveSlots(const std::vector<ItemSlot>& slots, KeptSlotRecords& kept, std::string_view prefix) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string key = KeyOf(prefix, i);
        const int index = static_cast<int>(i);
        if (auto it = kept.find(index); it != kept.end()) {
            // While the slot still has that content, the unusable record is written back
            // unchanged, so an item missing from the content now can load again once it returns.
            if (slots[i] == it->second.startUp) {
                engine::Prefs::SetString(key, it->second.record);
                continue;
            }
            // The slot has changed since loading, so its new content wins. The old record is gone
            // for good, even if the slot later returns to its start-up content.
            kept.erase(it);
        }
        const ItemSlot& slot = slots[i];
        // An empty slot is written too, which replaces the item record it may have had before.
        engine::Prefs::SetString(key, slot.amount > 0
                                          ? StoredRecord::SlotText({index, slot.item.Name(), slot.amount})
                                          : std::string());
    }
}

// Reads the stored slots into `slots`; `worn` slots take equipment items only.
void LoadSlots(std::vector<ItemSlot>& slots, KeptSlotRecords& kept, std::string_view prefix,
               const std::string& owner, bool worn) {
    // Records kept by an earlier load must not be written back by the next save.
    kept.clear();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string key = KeyOf(prefix, i);
        const std::string record = engine::Prefs::GetString(key, "");
        // Captures by reference and reads slots[i] when called, so it has to run before the slot
        // is overwritten; that is how startUp gets the start-up content.
        const auto keep = [&] { kept[static_cast<int>(i)] = KeptSlotRecord{record, slots[i]}; };
        const auto parts = StoredRecord::Split(record, 3);
        if (!parts) {
            // The empty record of an empty slot, or one not written by the save.
            if (!record.empty()) keep();
            continue;
        }
        const std::string name((*parts)[1]);
        // Find also answers null while two definitions share a name. Every well-formed record is
        // then kept, and not lost, until the names are unique.
        const ScriptableItem* data = ScriptableItem::Find(name);
        if (!data) {
            engine::Log::Warning("LoadInventory: skipped item " + name + " for " + owner +
                                 " because it doesn't exist anymore.");
            keep();
            continue;
        }
        int amount = 0;
        // Zero passes this check: the slot then gets the item with amount 0, which SaveSlots
        // writes as an empty slot.
        if (!engine::ParseInt((*parts)[2], amount) || amount < 0) {
            engine::Log::Warning("LoadInventory: rejected the record " + key + " (\"" + record +
                                 "\"): its amount is not a whole number of 0 or more; the slot keeps its "
                                 "start-up content");
            keep();
            continue;
        }
        if (worn && !dynamic_cast<const EquipmentItem*>(data)) {
            engine::Log::Warning("LoadInventory: rejected the record " + key + " (\"" + record + "\"): " + name +
                                 " is not an equipment item; the slot keeps its start-up content");
            keep();
            continue;
        }
        if (amount > data->maxStack) {
            engine::Log::Warning("LoadInventory: the record " + key + " (\"" + record + "\") holds more than " +
                                 name + "'s stack of " + engine::FormatInt(data->maxStack) + "; " +
                                 engine::FormatInt(data->maxStack) + " are loaded");
            // With a stack of 20, a record of 50 loads as 20. The record is not kept, so the next
            // save stores the lowered amount.
            amount = data->maxStack;
        }
        slots[i] = ItemSlot(Item(*data), amount);
    }
}

} // namespace

void PrefsKey::SaveInventory(PlayerInventory& inventory) {
    SaveSlots(inventory.slots, inventory.keptRecords, Keys::PlayerInventory);
}

void PrefsKey::LoadInventory(PlayerInventory& inventory) {
    LoadSlots(inventory.slots, inventory.keptRecords, Keys::PlayerInventory, inventory.Object().Name(), false);
}

void PrefsKey::SaveEquipment(PlayerEquipment& equipment) {
    SaveSlots(equipment.slots, equipment.keptRecords, Keys::PlayerEquipment);
}

// Passes true for `worn`, so a record naming an item that is not an EquipmentItem is refused here,
// while LoadInventory accepts any definition.
void PrefsKey::LoadEquipment(PlayerEquipment& equipment) {
    LoadSlots(equipment.slots, equipment.keptRecords, Keys::PlayerEquipment, equipment.Object().Name(), true);
}
