#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// The hot bar: its six entries rebuilt every frame from the player's hot bar.
// An entry names a skill record, else an inventory item, else a worn item;
// one that names none of them is cleared. An entry's key or button casts its
// skill when it can be cast or uses its inventory item; the keys are ignored
// while a text field has the focus.
class UISkillbar : public engine::Component {
    ENGINE_TYPE(UISkillbar, engine::Component)
public:
    engine::Ref<engine::SceneObject> panel;
    engine::AssetRef<engine::Template> slotTemplate; // carries a UISkillbarSlot
    engine::Ref<engine::SceneObject> content;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UISkillbar>& t);

private:
    // The panel shows while the player's object exists; the slots match the entries.
    engine::SceneObject* Prepare();
};
