#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>

// The equipment grid: every frame one slot view per worn slot under `content`,
// rebuilt from the player's equipment. Closing the panel (disabling it) saves
// the equipment.
class UIEquipment : public engine::Component {
    ENGINE_TYPE(UIEquipment, engine::Component)
public:
    std::shared_ptr<engine::Template> slotTemplate;
    engine::Ref<engine::SceneObject> content;

    void Update() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UIEquipment>& t);
};
