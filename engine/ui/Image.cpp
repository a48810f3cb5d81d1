#include "engine/ui/Image.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SetProperty.h"

namespace engine {

ENGINE_REGISTER(Image)

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("type", &Image::type_);
    t.Field("fillMethod", &Image::fillMethod_);
    t.Field("fillAmount", &Image::fillAmount_);
    t.Field("fillOrigin", &Image::fillOrigin_);
    t.Field("fillClockwise", &Image::fillClockwise_);
    t.Field("preserveAspect", &Image::preserveAspect_);
}

void Image::SetImageType(Type type) {
    if (SetProperty(type_, type)) SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (SetProperty(fillMethod_, method)) SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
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
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    if (type_ == Type::Filled) {
        const float fill = Mathf::Clamp01(fillAmount_);
        if (fill <= 0.0f) return; // nothing shows
        if (fillMethod_ == FillMethod::Horizontal) {
            if (fillOrigin_ == kOriginRight) {
                x0 = x1 - (x1 - x0) * fill;
                u0 = 1.0f - fill;
            } else {
                x1 = x0 + (x1 - x0) * fill;
                u1 = fill;
            }
        } else if (fillMethod_ == FillMethod::Vertical) {
            if (fillOrigin_ == kOriginTop) {
                y0 = y1 - (y1 - y0) * fill;
                v0 = 1.0f - fill;
            } else {
                y1 = y0 + (y1 - y0) * fill;
                v1 = fill;
            }
        }
    }
    AddQuad(vh, x0, y0, x1, y1, color_, u0, v0, u1, v1);
}

} // namespace engine
