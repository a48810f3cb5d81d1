#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>

// The inventory grid: every frame one slot view per inventory slot under
// `content`, rebuilt from the player's inventory. Closing the panel (disabling
// it) saves the inventory.
class UIInventory : public engine::Component {
    ENGINE_TYPE(UIInventory, engine::Component)
public:
    std::shared_ptr<engine::Template> slotTemplate;
    engine::Ref<engine::SceneObject> content;

    void Update() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UIInventory>& t);
};
