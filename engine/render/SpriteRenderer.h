/*
 * Holds a shared sprite with a tint and two flip flags; the box is worked out from them on
 * request, so the setters have nothing to refresh.
 */
#pragma once

#include "engine/core/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Shows a sprite in the world; its bounds are the sprite's box.
class SpriteRenderer : public Renderer {
    ENGINE_TYPE(SpriteRenderer, Renderer)
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    // Null is allowed and leaves the renderer with an empty box.
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    // Zero-sized at the origin without a sprite; otherwise the sprite's box with the flips
    // applied.
    Bounds LocalBounds() const override;
    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace engine
