#pragma once

#include "engine/core/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

// A user-interface picture of a whole texture, or of the part of it given by
// the uv rectangle (in texture fractions; it may reach outside 0..1 to repeat
// or flip), tinted by the colour. The mesh is one quad over the rectangle
// with those texture coordinates.
//   {"type": "RawImage", "texture": "Textures/Map", "uvRect": [0, 0, 0.5, 0.5]}
class RawImage final : public Graphic {
    ENGINE_TYPE(RawImage, Graphic)
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uvRect);
    // Sizes the rectangle to the texture's pixels under the uv rectangle, its anchors drawn together at
    // the minimum anchor. Nothing without a texture.
    void SetNativeSize();
    std::shared_ptr<Texture> MainTexture() const override { return texture_; }

    static void Reflect(TypeBuilder<RawImage>& t);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
