/*
 * Drives a camera's field of view between two ends. SetValue looks for the camera and sets a flag
 * that ChangeValue requires, so steps taken before the capture, or after one that found no camera,
 * have no effect.
 */
#include "game/ui/tween/XTweenFOV.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(XTweenFOV)

void XTweenFOV::Reflect(engine::TypeBuilder<XTweenFOV>& t) {
    t.Field("from", &XTweenFOV::from);
    t.Field("startFOV", &XTweenFOV::startFOV);
    t.Field("to", &XTweenFOV::to);
    t.Field("endFOV", &XTweenFOV::endFOV);
    t.Field("type", &XTweenFOV::type);
    t.Field("value", &XTweenFOV::value);
    t.Field("hasCamera", &XTweenFOV::hasCamera);
}

void XTweenFOV::SetValue() {
    // The ends are filled before the camera check, so they are set even when the method returns
    // early.
    startFOV = from;
    endFOV = to;
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error(Object().Name() + kMissingCamera);
        return;
    }
    hasCamera = true;
    value = camera->FieldOfView();
}

void XTweenFOV::ChangeValue(float factor) {
    if (!hasCamera) return;
    value = Lerp(startFOV, endFOV, factor);
    ObjectType();
}

void XTweenFOV::ObjectType() {
    // The camera is looked up again at each write, so one removed after the capture is simply
    // passed over.
    if (engine::Camera* camera = GetComponent<engine::Camera>()) camera->SetFieldOfView(value);
}

// With a current value of 60 and `to` 30, the next run goes from 60 to 30.
void XTweenFOV::SetStartValue() {
    startFOV = value;
    endFOV = to;
}

void XTweenFOV::SetEndValue() {
    startFOV = from;
    endFOV = value;
}
