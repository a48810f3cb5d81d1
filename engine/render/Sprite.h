#pragma once

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldTraits.h"

#include <memory>

namespace engine {

// A rectangle of a texture shown as a picture:
//   {"asset": "Sprite", "texture": "Textures/Icons", "rect": [0, 0, 64, 64],
//    "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
// The rect is in pixels of the texture; without one the whole texture. The
// pivot is given as a fraction of the rect.
class Sprite : public Asset {
    ENGINE_TYPE(Sprite, Asset)
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
    const Rect& GetRect() const { return rect_; }
    Vector2 NormalizedPivot() const { return pivot_; }
    // The pivot in pixels from the rect's corner.
    Vector2 Pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The sprite's box in its own units, the pivot at the origin (z size 0).
    Bounds GetBounds() const;

    void LoadFromJson(const nlohmann::json& json, LoadContext& ctx) override;
    static void Reflect(TypeBuilder<Sprite>& t);

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

} // namespace engine
