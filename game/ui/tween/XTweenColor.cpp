/*
 * Moves a colour between two ends and writes it to graphics. SetValue captures the current colour
 * and the kind of graphic before the first step; ChangeValue then mixes red, green and blue and
 * passes the result to ObjectType. The gradient effect also reads the current value.
 */
#include "game/ui/tween/XTweenColor.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Graphic.h"
#include "game/ui/tween/TweenGraphics.h"

ENGINE_REGISTER(XTweenColor)

void XTweenColor::Reflect(engine::TypeBuilder<XTweenColor>& t) {
    t.Field("from", &XTweenColor::from);
    t.Field("startColor", &XTweenColor::startColor);
    t.Field("to", &XTweenColor::to);
    t.Field("endColor", &XTweenColor::endColor);
    t.Field("includeChildren", &XTweenColor::includeChildren);
    t.Field("type", &XTweenColor::type);
    t.Field("value", &XTweenColor::value);
}

void XTweenColor::SetValue() {
    const engine::Graphic* own = TweenGraphics::FirstFound(Object(), type);
    // The alpha captured here is not changed by later steps, and ObjectType gives it to the listed
    // graphics. White stands in when the object has no graphic.
    value = own ? own->GetColor() : engine::Color::White();
    startColor = from;
    endColor = to;
}

void XTweenColor::ChangeValue(float factor) {
    // The factor is limited to 0 to 1, so a curve that overshoots cannot leave the two ends: 1.2
    // acts as 1.
    const float f = engine::Mathf::Clamp01(factor);
    value.r = Lerp(startColor.r, endColor.r, f);
    value.g = Lerp(startColor.g, endColor.g, f);
    value.b = Lerp(startColor.b, endColor.b, f);
    ObjectType();
}

void XTweenColor::ObjectType() {
    if (engine::Graphic* own = TweenGraphics::Own(Object(), type))
        own->SetColor(engine::Color(value.r, value.g, value.b, own->GetColor().a));
    if (!includeChildren) return;
    for (engine::Graphic* graphic : TweenGraphics::Below(Object())) graphic->SetColor(value);
}

// Takes the current colour as the start, so the next run continues without a jump.
void XTweenColor::SetStartValue() {
    startColor = value;
    endColor = to;
}

void XTweenColor::SetEndValue() {
    startColor = from;
    endColor = value;
}
