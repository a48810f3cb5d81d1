/*
 * Shows a texture as a single quad. The setters mark the vertices dirty when the texture or the uv
 * rectangle differs, and OnPopulateMesh builds the quad from the layout rectangle, the colour and
 * the uv rectangle.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SetProperty.h"

namespace engine {

ENGINE_REGISTER(RawImage)

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    t.Field("texture", &RawImage::texture_);
    t.Field("uvRect", &RawImage::uvRect_);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (SetProperty(texture_, texture)) SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uvRect) {
    if (SetProperty(uvRect_, uvRect)) SetVerticesDirty();
}

// A 256 x 128 texture with a uv size of (0.5, -1) gives a size of 128 x 128.
void RawImage::SetNativeSize() {
    if (!texture_) return;
    RectTransform& rt = GetRectTransform();
    // With both anchors equal the parent's size adds nothing, so the size delta set next is the
    // whole size.
    rt.SetAnchorMax(rt.AnchorMin());
    // A flipping (negative) uv size still gives a positive size.
    rt.SetSizeDelta(Vector2(static_cast<float>(texture_->Width()) * Mathf::Abs(uvRect_.width),
                            static_cast<float>(texture_->Height()) * Mathf::Abs(uvRect_.height)));
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetRectTransform().GetRect();
    // Texture coordinates as given: a negative width or height flips the picture.
    AddQuad(vh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), color_, uvRect_.x, uvRect_.y,
            uvRect_.x + uvRect_.width, uvRect_.y + uvRect_.height);
}

} // namespace engine
