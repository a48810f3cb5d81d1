/*
 * Turns the object by blending startRotation into endRotation; SetValue, SetStartValue and
 * SetEndValue choose those two ends, and ChangeValue writes the blend through ObjectType.
 */
#include "game/ui/tween/XTweenRotation.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(XTweenRotation)

void XTweenRotation::Reflect(engine::TypeBuilder<XTweenRotation>& t) {
    t.Field("from", &XTweenRotation::from);
    t.Field("startRotation", &XTweenRotation::startRotation);
    t.Field("to", &XTweenRotation::to);
    t.Field("endRotation", &XTweenRotation::endRotation);
    t.Field("type", &XTweenRotation::type);
    t.Field("value", &XTweenRotation::value);
}

void XTweenRotation::SetValue() {
    value = engine::Require(GetComponent<engine::RectTransform>(), "RectTransform").Object().EulerAngles();
    startRotation = from;
    endRotation = to;
}

void XTweenRotation::ChangeValue(float factor) {
    // The blend is plain arithmetic per axis and takes no shorter way round: 350 to 10 about z
    // gives 180 at factor 0.5.
    value = Lerp(startRotation, endRotation, factor);
    ObjectType();
}

void XTweenRotation::ObjectType() {
    Object().SetEulerAngles(value);
}

void XTweenRotation::SetStartValue() {
    // Starts from the last captured or blended angles, without reading the object again.
    startRotation = value;
    endRotation = to;
}

void XTweenRotation::SetEndValue() {
    startRotation = from;
    endRotation = value;
}
