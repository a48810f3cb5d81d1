/*
 * Changes a rectangle's height in steps. SetValue reads the present height and loads the ends, and
 * ChangeValue computes each new height for ObjectType to write. The rectangle is required at both
 * the capture and the write.
 */
#include "game/ui/tween/XTweenHeight.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(XTweenHeight)

void XTweenHeight::Reflect(engine::TypeBuilder<XTweenHeight>& t) {
    t.Field("from", &XTweenHeight::from);
    t.Field("startHeight", &XTweenHeight::startHeight);
    t.Field("to", &XTweenHeight::to);
    t.Field("endHeight", &XTweenHeight::endHeight);
    t.Field("type", &XTweenHeight::type);
    t.Field("value", &XTweenHeight::value);
}

void XTweenHeight::SetValue() {
    value = engine::Require(GetComponent<engine::RectTransform>(), "RectTransform").SizeDelta().y;
    startHeight = from;
    endHeight = to;
}

void XTweenHeight::ChangeValue(float factor) {
    // From 100 to 0, a factor of 0.25 gives 75.
    value = Lerp(startHeight, endHeight, factor);
    ObjectType();
}

void XTweenHeight::ObjectType() {
    engine::RectTransform& rect = engine::Require(GetComponent<engine::RectTransform>(), "RectTransform");
    // The size is read afresh at each write, so a width changed by other code during the tween is
    // kept.
    const engine::Vector2 size = rect.SizeDelta();
    rect.SetSizeDelta({size.x, value});
}

// The present height becomes the start, in place of `from`.
void XTweenHeight::SetStartValue() {
    startHeight = value;
    endHeight = to;
}

void XTweenHeight::SetEndValue() {
    startHeight = from;
    endHeight = value;
}
