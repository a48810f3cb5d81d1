/*
 * Lets a mesh effect ask the Graphic on its own object to rebuild its vertices, doing nothing when
 * there is none.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER(BaseMeshEffect)

Graphic* BaseMeshEffect::GetGraphic() const {
    return Object().GetComponent<Graphic>();
}

void BaseMeshEffect::SetGraphicDirty() const {
    if (Graphic* g = GetGraphic()) g->SetVerticesDirty();
}

} // namespace engine
