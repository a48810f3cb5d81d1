#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "platform/vfx/EffectSettings.h"

// A freezing area: when it starts it freezes every creature within its
// settings' radius on their layers (not one already frozen, not a follower,
// never the player's creature) and covers each with an ice overlay, whose
// end releases it. The area itself goes after `destroyAfter` seconds without
// touching the creatures.
class Frozen : public engine::Component {
    ENGINE_TYPE(Frozen, engine::Component)
public:
    engine::AssetRef<engine::Template> Effect; // the ice overlay, carrying an AddMaterialOnHit
    engine::Ref<platform::vfx::EffectSettings> effectSetting;
    float destroyAfter = 10.0f;
    engine::Ref<engine::SceneObject> caster;

    void Start() override;
    void FrozenEnemy();
    void DestroySelf();

    static void Reflect(engine::TypeBuilder<Frozen>& t);
};
