#pragma once

#include "engine/scene/FieldTraits.h"
#include "game/player/items/ScriptableItem.h"

#include <memory>

// A definition with an amount: a starting or default content of a slot.
struct ScriptableItemAndAmount {
    ENGINE_STRUCT(ScriptableItemAndAmount)
    std::shared_ptr<ScriptableItem> item;
    int amount = 1;
    static void Reflect(engine::TypeBuilder<ScriptableItemAndAmount>& t);
};
