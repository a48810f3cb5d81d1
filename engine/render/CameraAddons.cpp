/*
 * Registers the camera's flare and sky components with the engine.
 */
#include "engine/render/CameraAddons.h"

#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(FlareLayer)
ENGINE_REGISTER(Skybox)

} // namespace engine
