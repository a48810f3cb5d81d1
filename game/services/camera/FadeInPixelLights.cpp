/*
 * Sets a light's intensity each frame from the distance between its object and the main camera.
 * Awake looks up the light on the same object once; Update leaves its results in distance and
 * factor, which Reflect registers beside the settings.
 */
#include "game/services/camera/FadeInPixelLights.h"

#include "engine/core/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(FadeInPixelLights)

void FadeInPixelLights::Reflect(engine::TypeBuilder<FadeInPixelLights>& t) {
    t.Field("MaxDistance", &FadeInPixelLights::MaxDistance);
    t.Field("Fadelength", &FadeInPixelLights::Fadelength);
    t.Field("Intensity", &FadeInPixelLights::Intensity);
    t.Field("distance", &FadeInPixelLights::distance);
    t.Field("factor", &FadeInPixelLights::factor);
}

void FadeInPixelLights::Awake() {
    lt = GetComponent<engine::Light>();
}

void FadeInPixelLights::Update() {
    const engine::Camera* eye = engine::Camera::Main();
    if (!eye || !lt) return;
    distance = engine::Vector3::Distance(Object().Position(), eye->Object().Position());
    // Testing the length first keeps zero out of the division. With the defaults, a camera 65
    // units away gives (70 - 65) / 10 = 0.5.
    if (Fadelength > 0.0f)
        factor = engine::Mathf::Clamp((MaxDistance - distance) / Fadelength, 0.0f, 1.0f);
    else
        factor = distance < MaxDistance ? 1.0f : 0.0f;
    lt->SetIntensity(factor * Intensity);
}
