/*
 * Binds the members of two small records, one of them an item with its amount, to the field names
 * given to the engine's type builder.
 */
#include "game/player/items/ScriptableItemAndAmount.h"

#include "game/player/items/EquipmentInfo.h"

void ScriptableItemAndAmount::Reflect(engine::TypeBuilder<ScriptableItemAndAmount>& t) {
    t.Field("item", &ScriptableItemAndAmount::item);
    t.Field("amount", &ScriptableItemAndAmount::amount);
}

void EquipmentInfo::Reflect(engine::TypeBuilder<EquipmentInfo>& t) {
    t.Field("requiredCategory", &EquipmentInfo::requiredCategory);
    t.Field("location", &EquipmentInfo::location);
    t.Field("defaultItem", &EquipmentInfo::defaultItem);
}
