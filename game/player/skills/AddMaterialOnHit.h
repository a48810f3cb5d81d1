#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "platform/vfx/EffectSettings.h"
#include "platform/vfx/ShaderFade.h"

#include <memory>
#include <vector>

// The ice overlay of a frozen creature, a child of the creature's first
// renderer: it draws a duplicate of that renderer with the overlay material
// (the second material, the eyes, kept) whose fades it drives. It goes
// RemoveAfterTime seconds after it was applied (unless RemoveWhenDisable), or
// once its watched settings have been invisible for longer than that in a
// row; when it goes, the duplicate goes and the creature acts again.
class AddMaterialOnHit : public engine::Component {
    ENGINE_TYPE(AddMaterialOnHit, engine::Component)
public:
    float RemoveAfterTime = 5.0f;
    bool RemoveWhenDisable = false;
    engine::Ref<platform::vfx::EffectSettings> EffectSettings;
    engine::AssetRef<engine::Material> Material;
    bool UsePointMatrixTransform = false;
    engine::Vector3 TransformScale = engine::Vector3::One();
    std::vector<engine::Ref<platform::vfx::ShaderFade>> fadeInOutShaderColor;
    std::vector<engine::Ref<platform::vfx::ShaderFade>> fadeInOutShaderFloat;
    engine::Ref<engine::SceneObject> renderParent;
    std::shared_ptr<engine::Material> instanceMat;
    int materialQueue = -1;
    bool waitRemove = false;
    float timeToDelete = 0.0f;

    // Applies the overlay to the renderer of its parent; nothing without a target.
    void UpdateMaterial(engine::SceneObject* target);
    void SetMaterialQueue(int queue) { materialQueue = queue; }
    int GetDefaultMaterialQueue() const;

    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<AddMaterialOnHit>& t);
};
