/*
 * Registers the camera asset and binds its orbit and offset arrays to their names in the data;
 * OrbitValue's own binding describes the elements of the two orbit arrays.
 */
#include "game/home/CameraValue.h"

#include "engine/scene/TypeRegistration.h"

namespace Home {

ENGINE_REGISTER_NAMED(CameraValue, "Home::CameraValue")

void OrbitValue::Reflect(engine::TypeBuilder<OrbitValue>& t) {
    t.Field("h", &OrbitValue::h);
    t.Field("r", &OrbitValue::r);
}

void CameraValue::Reflect(engine::TypeBuilder<CameraValue>& t) {
    // These names are the keys used in the asset's data, so renaming one means changing the
    // content too.
    t.Field("CommonOrbit", &CameraValue::CommonOrbit);
    t.Field("BuildOrbit", &CameraValue::BuildOrbit);
    t.Field("CommonOffset", &CameraValue::CommonOffset);
    t.Field("BuildOffset", &CameraValue::BuildOffset);
}

} // namespace Home
