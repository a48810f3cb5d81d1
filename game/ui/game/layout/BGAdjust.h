#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// Widens a background on start from its reference aspect (`width` : `height`)
// to the screen's.
class BGAdjust : public engine::Component {
    ENGINE_TYPE(BGAdjust, engine::Component)
public:
    float width = 800.0f;
    float height = 480.0f;
    float rate1 = 1.0f;
    float rate2 = 0.0f;
    bool IsSetBg = false;
    engine::Ref<engine::SceneObject> BgTrans;
    // The background's scale at the reference aspect.
    engine::Vector3 StartScale;

    void Start() override;

    static void Reflect(engine::TypeBuilder<BGAdjust>& t);
};
