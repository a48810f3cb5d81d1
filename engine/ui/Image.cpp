/*
 * Builds the single quad of a sprite image. The setters store a value and mark the mesh dirty if
 * SetProperty returns true; the work happens later in OnPopulateMesh, which takes the rectangle,
 * finds the sprite's texture coordinates, fits the proportions and then cuts the fill. Everything
 * that reads the sprite goes through OverrideSprite, so texture, size and mesh agree on which one
 * is shown.
 */
#include "engine/ui/Image.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SetProperty.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(Image)

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite_);
    t.Field("type", &Image::type_);
    t.Field("fillMethod", &Image::fillMethod_);
    t.Field("fillAmount", &Image::fillAmount_);
    t.Field("fillOrigin", &Image::fillOrigin_);
    t.Field("fillClockwise", &Image::fillClockwise_);
    t.Field("preserveAspect", &Image::preserveAspect_);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (SetProperty(sprite_, sprite)) SetVerticesDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (SetProperty(overrideSprite_, sprite)) SetVerticesDirty();
}

std::shared_ptr<Texture> Image::MainTexture() const {
    const std::shared_ptr<Sprite>& shown = OverrideSprite();
    return shown ? shown->GetTexture() : nullptr;
}

// A ratio, not the sprite's own figure: a sprite of 200 pixels per unit on a canvas with a
// reference of 100 gives 2. A missing or non-positive value on either side counts as 100, so the
// result is above 0 and SetNativeSize can divide by it.
float Image::PixelsPerUnit() const {
    constexpr float kDefault = 100.0f;
    const std::shared_ptr<Sprite>& shown = OverrideSprite();
    const float sprite = shown && shown->PixelsPerUnit() > 0.0f ? shown->PixelsPerUnit() : kDefault;
    const Canvas* canvas = GetCanvas();
    const float reference =
        canvas && canvas->ReferencePixelsPerUnit() > 0.0f ? canvas->ReferencePixelsPerUnit() : kDefault;
    return sprite / reference;
}

void Image::SetNativeSize() {
    const std::shared_ptr<Sprite>& shown = OverrideSprite();
    if (!shown) return;
    const float ppu = PixelsPerUnit();
    RectTransform& rt = GetRectTransform();
    // With both anchors at one point the size delta is the full size of the rectangle, not an
    // addition to a stretched one. At a ratio of 2, a sprite 64 pixels wide becomes 32 units wide.
    rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta(shown->GetRect().size() / ppu);
    SetVerticesDirty();
}

void Image::SetImageType(Type type) {
    if (SetProperty(type_, type)) SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (SetProperty(fillMethod_, method)) SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // A fill that is not a number (a share of a maximum of 0) shows as empty.
    if (std::isnan(amount)) amount = 0.0f;
    // Clamped before the comparison, so going from 1 to 1.5 is no change and asks for no rebuild.
    if (SetProperty(fillAmount_, Mathf::Clamp01(amount))) SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (SetProperty(fillOrigin_, origin)) SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (SetProperty(fillClockwise_, clockwise)) SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (SetProperty(preserveAspect_, preserve)) SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetRectTransform().GetRect();
    float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    // The shown sprite's rectangle in its texture.
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    const std::shared_ptr<Sprite>& shown = OverrideSprite();
    if (shown) {
        const Rect& pixels = shown->GetRect();
        // Without a usable texture the coordinates stay at 0..1, which also avoids a division by
        // zero.
        if (const auto& texture = shown->GetTexture();
            texture && texture->Width() > 0 && texture->Height() > 0) {
            const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
            u0 = pixels.xMin() / w;
            u1 = pixels.xMax() / w;
            v0 = pixels.yMin() / h;
            v1 = pixels.yMax() / h;
        }
        // The size checks keep the two ratios below from dividing by zero; an empty rectangle or
        // sprite is left as it is.
        if (preserveAspect_ && (type_ == Type::Simple || type_ == Type::Filled) && pixels.width > 0.0f &&
            pixels.height > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            const float aspect = pixels.width / pixels.height;
            const Vector2 pivot = GetRectTransform().Pivot();
            // The sprite is wider in proportion than the rectangle, so the width stays and the
            // height shrinks. A 200 by 100 sprite in a 100 by 100 rectangle gets height 50, and a
            // pivot y of 0.5 moves the bottom edge up by 25.
            if (aspect > r.width / r.height) {
                const float height = r.width / aspect;
                y0 += (r.height - height) * pivot.y;
                y1 = y0 + height;
            } else {
                // The opposite case keeps the height: a 100 by 200 sprite in the same rectangle
                // gets width 50, and a pivot x of 0 leaves it at the left edge.
                const float width = r.height * aspect;
                x0 += (r.width - width) * pivot.x;
                x1 = x0 + width;
            }
        }
    }
    // Comes after the fitting, so the fill is a share of the fitted picture and not of the whole
    // rectangle. Radial methods match neither branch and keep the full quad for any fill above 0.
    if (type_ == Type::Filled) {
        // Clamped again because fillAmount_ is registered as a plain field and can hold a value
        // that didn't go through SetFillAmount.
        const float fill = Mathf::Clamp01(fillAmount_);
        if (fill <= 0.0f) return; // nothing shows
        if (fillMethod_ == FillMethod::Horizontal) {
            // Position and texture coordinate are cut by the same share, so the picture is cropped
            // and not squeezed: a fill of 0.25 from the right over x 0..100 and u 0..1 leaves
            // 75..100 and 0.75..1. Any origin other than kOriginRight fills from the left.
            if (fillOrigin_ == kOriginRight) {
                x0 = x1 - (x1 - x0) * fill;
                u0 = u1 - (u1 - u0) * fill;
            } else {
                x1 = x0 + (x1 - x0) * fill;
                u1 = u0 + (u1 - u0) * fill;
            }
        } else if (fillMethod_ == FillMethod::Vertical) {
            if (fillOrigin_ == kOriginTop) {
                y0 = y1 - (y1 - y0) * fill;
                v0 = v1 - (v1 - v0) * fill;
            } else {
                y1 = y0 + (y1 - y0) * fill;
                v1 = v0 + (v1 - v0) * fill;
            }
        }
    }
    AddQuad(vh, x0, y0, x1, y1, color_, u0, v0, u1, v1);
}

} // namespace engine
