/*
 * Changes only the horizontal part of the element's size delta: the setters choose startWidth and
 * endWidth, and ChangeValue blends them into value and writes it through ObjectType.
 */
#include "game/ui/tween/XTweenWidth.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(XTweenWidth)

void XTweenWidth::Reflect(engine::TypeBuilder<XTweenWidth>& t) {
    t.Field("from", &XTweenWidth::from);
    t.Field("startWidth", &XTweenWidth::startWidth);
    t.Field("to", &XTweenWidth::to);
    t.Field("endWidth", &XTweenWidth::endWidth);
    t.Field("type", &XTweenWidth::type);
    t.Field("value", &XTweenWidth::value);
}

void XTweenWidth::SetValue() {
    value = engine::Require(GetComponent<engine::RectTransform>(), "RectTransform").SizeDelta().x;
    startWidth = from;
    endWidth = to;
}

void XTweenWidth::ChangeValue(float factor) {
    value = Lerp(startWidth, endWidth, factor);
    ObjectType();
}

void XTweenWidth::ObjectType() {
    engine::RectTransform& rect = engine::Require(GetComponent<engine::RectTransform>(), "RectTransform");
    // The height is read afresh at each write, so a height set elsewhere during the tween
    // survives: 100 by 40 with value 150 becomes 150 by 40.
    const engine::Vector2 size = rect.SizeDelta();
    rect.SetSizeDelta({value, size.y});
}

void XTweenWidth::SetStartValue() {
    startWidth = value;
    endWidth = to;
}

void XTweenWidth::SetEndValue() {
    // For backward play the current width is the end, because the factor falls from near 1 to 0.
    startWidth = from;
    endWidth = value;
}
