/*
 * Fades graphics by writing one computed alpha into their colours. SetValue must run first, since
 * it finds the kind of the own graphic and fills the two ends; each ChangeValue then computes the
 * alpha and hands it to ObjectType. The current value is public and is also read by the gradient
 * effect.
 */
#include "game/ui/tween/XTweenAlpha.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Graphic.h"
#include "game/ui/tween/TweenGraphics.h"

ENGINE_REGISTER(XTweenAlpha)

void XTweenAlpha::Reflect(engine::TypeBuilder<XTweenAlpha>& t) {
    t.Field("from", &XTweenAlpha::from);
    t.Field("startAlpha", &XTweenAlpha::startAlpha);
    t.Field("to", &XTweenAlpha::to);
    t.Field("endAlpha", &XTweenAlpha::endAlpha);
    t.Field("includeChildren", &XTweenAlpha::includeChildren);
    t.Field("type", &XTweenAlpha::type);
    t.Field("value", &XTweenAlpha::value);
}

namespace {
void SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.GetColor();
    c.a = alpha;
    graphic.SetColor(c);
}
} // namespace

void XTweenAlpha::SetValue() {
    const engine::Graphic* own = TweenGraphics::FirstFound(Object(), type);
    // An object with no graphic of its own counts as opaque; its children can still be faded.
    value = own ? own->GetColor().a : 1.0f;
    startAlpha = from;
    endAlpha = to;
}

void XTweenAlpha::ChangeValue(float factor) {
    // From 1 to 0, a factor of 0.25 gives 0.75.
    value = Lerp(startAlpha, endAlpha, factor);
    ObjectType();
}

void XTweenAlpha::ObjectType() {
    if (engine::Graphic* own = TweenGraphics::Own(Object(), type)) SetAlpha(*own, value);
    if (!includeChildren) return;
    for (engine::Graphic* graphic : TweenGraphics::Below(Object())) SetAlpha(*graphic, value);
}

void XTweenAlpha::SetStartValue() {
    startAlpha = value;
    endAlpha = to;
}

void XTweenAlpha::SetEndValue() {
    startAlpha = from;
    endAlpha = value;
}
