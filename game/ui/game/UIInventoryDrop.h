#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/player/items/PlayerInventory.h"

#include <memory>

// A second inventory grid: shows the player's inventory like UIInventory, in
// slot views `content` already holds (one per inventory slot); it neither adds
// nor removes views and does not save.
class UIInventoryDrop : public engine::Component {
    ENGINE_TYPE(UIInventoryDrop, engine::Component)
public:
    std::shared_ptr<engine::Template> slotTemplate;
    engine::Ref<engine::SceneObject> content;
    engine::Ref<PlayerInventory> inventory;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UIInventoryDrop>& t);
};
