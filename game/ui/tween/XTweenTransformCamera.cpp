/*
 * Moves an object between two captured poses while blending camera settings between the same two
 * references. SetValue chooses valueCam, then the target for the pose, then copies both ends into
 * fields. ChangeValue applies the pose, writes the blended settings to valueCam, and ObjectType
 * copies them from there to the object's own camera. The pose work is done by XTweenTransform's
 * static helpers on this class's fields, so a change to them affects both tweens.
 */
#include "game/ui/tween/XTweenTransformCamera.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(XTweenTransformCamera)

void XTweenTransformCamera::Reflect(engine::TypeBuilder<XTweenTransformCamera>& t) {
    t.Field("from", &XTweenTransformCamera::from);
    t.Field("fromRect", &XTweenTransformCamera::fromRect);
    t.Field("fromTrans", &XTweenTransformCamera::fromTrans);
    t.Field("to", &XTweenTransformCamera::to);
    t.Field("toRect", &XTweenTransformCamera::toRect);
    t.Field("toTrans", &XTweenTransformCamera::toTrans);
    t.Field("fromPosition", &XTweenTransformCamera::fromPosition);
    t.Field("fromRotation", &XTweenTransformCamera::fromRotation);
    t.Field("fromScale", &XTweenTransformCamera::fromScale);
    t.Field("toPosition", &XTweenTransformCamera::toPosition);
    t.Field("toRotation", &XTweenTransformCamera::toRotation);
    t.Field("toScale", &XTweenTransformCamera::toScale);
    t.Field("fromSize", &XTweenTransformCamera::fromSize);
    t.Field("toSize", &XTweenTransformCamera::toSize);
    t.Field("fromColor", &XTweenTransformCamera::fromColor);
    t.Field("toColor", &XTweenTransformCamera::toColor);
    t.Field("fromFOV", &XTweenTransformCamera::fromFOV);
    t.Field("fromFarClip", &XTweenTransformCamera::fromFarClip);
    t.Field("fromNearClip", &XTweenTransformCamera::fromNearClip);
    t.Field("toFOV", &XTweenTransformCamera::toFOV);
    t.Field("toFarClip", &XTweenTransformCamera::toFarClip);
    t.Field("toNearClip", &XTweenTransformCamera::toNearClip);
    t.Field("valueCam", &XTweenTransformCamera::valueCam);
    t.Field("type", &XTweenTransformCamera::type);
    t.Field("valueRect", &XTweenTransformCamera::valueRect);
    t.Field("valueTrans", &XTweenTransformCamera::valueTrans);
    t.Method("SetFromValues", &XTweenTransformCamera::SetFromValues);
    t.Method("SetToValues", &XTweenTransformCamera::SetToValues);
}

void XTweenTransformCamera::CaptureCamera(engine::SceneObject& obj, engine::Color& color, float& fov,
                                          float& farClip, float& nearClip) {
    // Without a camera the four outputs keep what they held before, so a field of view that was
    // never captured stays at its initial 0.
    const engine::Camera* camera = obj.GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error(kCameraMissing + obj.Name());
        return;
    }
    color = camera->BackgroundColor();
    fov = camera->FieldOfView();
    farClip = camera->FarClipPlane();
    nearClip = camera->NearClipPlane();
}

void XTweenTransformCamera::SetFromValues(engine::SceneObject* obj) {
    engine::SceneObject& o = engine::Require(obj, "from object");
    // The pose is taken first and does not depend on the camera: an object without one still
    // supplies position, rotation, scale and size.
    XTweenTransform::Capture(o, FromPose());
    CaptureCamera(o, fromColor, fromFOV, fromFarClip, fromNearClip);
}

void XTweenTransformCamera::SetToValues(engine::SceneObject* obj) {
    engine::SceneObject& o = engine::Require(obj, "to object");
    XTweenTransform::Capture(o, ToPose());
    CaptureCamera(o, toColor, toFOV, toFarClip, toNearClip);
}

void XTweenTransformCamera::SetValue() {
    engine::Camera* fromCamera = from ? from->GetComponent<engine::Camera>() : nullptr;
    // The from object's camera takes precedence, and the object's own camera serves when from is
    // unset or has none.
    valueCam = fromCamera ? fromCamera : GetComponent<engine::Camera>();
    if (!valueCam) engine::Log::Error(kMissingValueCamera + Object().Name());
    XTweenTransform::ChooseTarget(Object(), valueRect, valueTrans);
    // Settings are copied into fields before any blend is written. valueCam may be the very camera
    // read here, and blending from its live settings would feed each frame's result into the next.
    SetFromValues(from ? from.Get() : &Object());
    SetToValues(to ? to.Get() : &Object());
}

void XTweenTransformCamera::ChangeValue(float factor) {
    // Clamped once so that the pose, the colour and the lens settings all use the same t.
    const float t = engine::Mathf::Clamp01(factor);
    XTweenTransform::Apply(valueRect, valueTrans, FromPose(), ToPose(), t);
    valueCam->SetBackgroundColor(engine::Color::Lerp(fromColor, toColor, t));
    // With 60 and 40 captured, t = 0.25 gives 60 + (40 - 60) x 0.25 = 55.
    valueCam->SetFieldOfView(Lerp(fromFOV, toFOV, t));
    valueCam->SetFarClipPlane(Lerp(fromFarClip, toFarClip, t));
    valueCam->SetNearClipPlane(Lerp(fromNearClip, toNearClip, t));
    // Has to follow the four writes above, since it reads the blended settings back from valueCam.
    ObjectType();
}

void XTweenTransformCamera::ObjectType() {
    engine::Camera* own = GetComponent<engine::Camera>();
    // Only the camera copy is skipped here; when called from ChangeValue, the pose and valueCam
    // have already been updated.
    if (!own) {
        engine::Log::Error(kCameraMissing + Object().Name());
        return;
    }
    // If valueCam is the object's own camera, these four lines just write its settings back to it.
    own->SetBackgroundColor(valueCam->BackgroundColor());
    own->SetFieldOfView(valueCam->FieldOfView());
    own->SetFarClipPlane(valueCam->FarClipPlane());
    own->SetNearClipPlane(valueCam->NearClipPlane());
}

void XTweenTransformCamera::SetStartValue() {
    from = &Object();
}

void XTweenTransformCamera::SetEndValue() {
    to = &Object();
}
