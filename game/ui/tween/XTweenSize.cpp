/*
 * Resizes the element's rectangle by blending startSize into endSize, with the last size kept in
 * value so that a new pass can begin or end there.
 */
#include "game/ui/tween/XTweenSize.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(XTweenSize)

void XTweenSize::Reflect(engine::TypeBuilder<XTweenSize>& t) {
    t.Field("from", &XTweenSize::from);
    t.Field("startSize", &XTweenSize::startSize);
    t.Field("to", &XTweenSize::to);
    t.Field("endSize", &XTweenSize::endSize);
    t.Field("type", &XTweenSize::type);
    t.Field("value", &XTweenSize::value);
}

void XTweenSize::SetValue() {
    // Captured before the first blend, so SetStartValue and SetEndValue have a real size to use.
    value = engine::Require(GetComponent<engine::RectTransform>(), "RectTransform").SizeDelta();
    startSize = from;
    endSize = to;
}

void XTweenSize::ChangeValue(float factor) {
    value = Lerp(startSize, endSize, factor);
    ObjectType();
}

void XTweenSize::ObjectType() {
    // The component is looked up at every write, so no pointer to it is held between frames.
    engine::Require(GetComponent<engine::RectTransform>(), "RectTransform").SetSizeDelta(value);
}

void XTweenSize::SetStartValue() {
    startSize = value;
    endSize = to;
}

void XTweenSize::SetEndValue() {
    startSize = from;
    endSize = value;
}
