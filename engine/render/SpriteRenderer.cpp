/*
 * Gives the renderer's reflected fields their content names and derives its local box from the
 * sprite's, mirrored to match the flips.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(SpriteRenderer)

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite_);
    t.Field("color", &SpriteRenderer::color_);
    t.Field("flipX", &SpriteRenderer::flipX_);
    t.Field("flipY", &SpriteRenderer::flipY_);
}

Bounds SpriteRenderer::LocalBounds() const {
    if (!sprite_) return Bounds(Vector3::Zero(), Vector3::Zero());
    Bounds b = sprite_->GetBounds();
    // Flipping mirrors about the pivot at the origin, so only the center changes sign: 0.32
    // becomes -0.32, and the size stays.
    if (flipX_) b.center.x = -b.center.x;
    if (flipY_) b.center.y = -b.center.y;
    return b;
}

} // namespace engine
