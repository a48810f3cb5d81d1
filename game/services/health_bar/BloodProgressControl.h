#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

class HealthBarFollow;

// The scene's canvas of overhead health bars: it makes a bar for each
// creature that asks.
class BloodProgressControl : public engine::Component {
    ENGINE_TYPE(BloodProgressControl, engine::Component)
public:
    static engine::Ref<BloodProgressControl> Instance;

    // The bar template.
    std::shared_ptr<engine::Template> BloodProgress;

    void Awake() override;

    // A new bar under the canvas, scaled by `size`, following `target` (with `offset`
    // on a world-space canvas).
    HealthBarFollow* GetBloodFollow(engine::SceneObject* target, const engine::Vector3& offset,
                                    const engine::Vector3& size);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<BloodProgressControl>& t);
};
