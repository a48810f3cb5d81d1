#pragma once

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/player/items/ScriptableItemAndAmount.h"

#include <string>

// One worn slot of the player's equipment: the category it is for ("" for
// none), a point on the creature's body and the item it starts with.
struct EquipmentInfo {
    ENGINE_STRUCT(EquipmentInfo)
    std::string requiredCategory;
    engine::Ref<engine::SceneObject> location;
    ScriptableItemAndAmount defaultItem{nullptr, 0};
    static void Reflect(engine::TypeBuilder<EquipmentInfo>& t);
};
