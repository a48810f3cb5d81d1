/*
 * Registers the shared base of the image effects, which adds no fields.
 */
#include "platform/vfx/ImageEffect.h"

#include "engine/scene/TypeRegistration.h"

namespace platform::vfx {

ENGINE_REGISTER(ImageEffect)

} // namespace platform::vfx
