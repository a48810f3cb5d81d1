/*
 * Scales the object between startScale and endScale: three setters choose the ends from from, to
 * and value, and ChangeValue blends them and writes the result through ObjectType.
 */
#include "game/ui/tween/XTweenScale.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(XTweenScale)

void XTweenScale::Reflect(engine::TypeBuilder<XTweenScale>& t) {
    t.Field("from", &XTweenScale::from);
    t.Field("startScale", &XTweenScale::startScale);
    t.Field("to", &XTweenScale::to);
    t.Field("endScale", &XTweenScale::endScale);
    t.Field("type", &XTweenScale::type);
    t.Field("value", &XTweenScale::value);
}

void XTweenScale::SetValue() {
    value = engine::Require(GetComponent<engine::RectTransform>(), "RectTransform").Object().LocalScale();
    startScale = from;
    endScale = to;
}

void XTweenScale::ChangeValue(float factor) {
    // The result is kept in value, so a tween interrupted at 1.1 on its way from 1 to 1.2 can go
    // on from 1.1 in SetStartValue.
    value = Lerp(startScale, endScale, factor);
    ObjectType();
}

void XTweenScale::ObjectType() {
    Object().SetLocalScale(value);
}

void XTweenScale::SetStartValue() {
    startScale = value;
    endScale = to;
}

void XTweenScale::SetEndValue() {
    startScale = from;
    endScale = value;
}
