/*
 * Registers the light component, names its settings for reflection and takes the light's direction
 * from its object's forward axis on each call, so no direction is stored and turning the object
 * turns the light.
 */
#include "engine/render/Light.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(Light)

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type_);
    t.Field("intensity", &Light::intensity_);
    t.Field("color", &Light::color_);
    t.Field("range", &Light::range_);
    t.Field("spotAngle", &Light::spotAngle_);
    t.Field("cookie", &Light::cookie_);
    t.Field("shadows", &Light::shadows_);
    t.Field("shadowStrength", &Light::shadowStrength_);
    t.Field("cullingMask", &Light::cullingMask_);
}

Vector3 Light::Direction() const {
    return Object().Forward();
}

} // namespace engine
