#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Light;
}

// Fades a light out with its distance from the main camera: full within
// MaxDistance - Fadelength, off beyond MaxDistance. A fade length of 0 or less
// cuts it off at MaxDistance.
class FadeInPixelLights : public engine::Component {
    ENGINE_TYPE(FadeInPixelLights, engine::Component)
public:
    float MaxDistance = 70.0f;
    float Fadelength = 10.0f;
    float Intensity = 1.0f;
    float distance = 0.0f;
    float factor = 0.0f;
    engine::Ref<engine::Light> lt;

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<FadeInPixelLights>& t);
};
