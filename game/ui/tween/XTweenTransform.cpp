/*
 * Blends the object between two poses that are copied from reference objects beforehand. SetValue
 * picks the component to write to and then captures both poses; ChangeValue only reads those
 * copies and hands them to Apply. Because position, rotation and scale are stored as values, a
 * reference that moves during a pass does not bend the path. The static helpers work on pointers
 * to the caller's fields, which lets another tween class use them.
 */
#include "game/ui/tween/XTweenTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(XTweenTransform)

void XTweenTransform::Reflect(engine::TypeBuilder<XTweenTransform>& t) {
    t.Field("from", &XTweenTransform::from);
    t.Field("fromRect", &XTweenTransform::fromRect);
    t.Field("fromTrans", &XTweenTransform::fromTrans);
    t.Field("to", &XTweenTransform::to);
    t.Field("toRect", &XTweenTransform::toRect);
    t.Field("toTrans", &XTweenTransform::toTrans);
    t.Field("fromPosition", &XTweenTransform::fromPosition);
    t.Field("fromRotation", &XTweenTransform::fromRotation);
    t.Field("fromScale", &XTweenTransform::fromScale);
    t.Field("toPosition", &XTweenTransform::toPosition);
    t.Field("toRotation", &XTweenTransform::toRotation);
    t.Field("toScale", &XTweenTransform::toScale);
    t.Field("fromSize", &XTweenTransform::fromSize);
    t.Field("toSize", &XTweenTransform::toSize);
    t.Field("type", &XTweenTransform::type);
    t.Field("valueRect", &XTweenTransform::valueRect);
    t.Field("valueTrans", &XTweenTransform::valueTrans);
    t.Method("SetFromValues", &XTweenTransform::SetFromValues);
    t.Method("SetToValues", &XTweenTransform::SetToValues);
}

void XTweenTransform::Capture(engine::SceneObject& obj, const Pose& pose) {
    // Both branches fill pose.size, so a size blend has a number at each end even when one
    // reference has no rectangle.
    if (engine::RectTransform* rect = obj.GetComponent<engine::RectTransform>()) {
        *pose.rect = rect;
        *pose.size = rect->SizeDelta();
    } else {
        *pose.trans = &obj;
        *pose.size = kPlainSize;
    }
    *pose.position = obj.Position();
    *pose.rotation = obj.EulerAngles();
    *pose.scale = obj.LocalScale();
}

void XTweenTransform::ChooseTarget(engine::SceneObject& self, engine::Ref<engine::RectTransform>& valueRect,
                                   engine::Ref<engine::SceneObject>& valueTrans) {
    // Apply looks at valueRect first and falls back to valueTrans, so one of them has to be chosen
    // here before the first Apply.
    if (engine::RectTransform* rect = self.GetComponent<engine::RectTransform>())
        valueRect = rect;
    else
        valueTrans = &self;
}

void XTweenTransform::Apply(const engine::Ref<engine::RectTransform>& valueRect,
                            const engine::Ref<engine::SceneObject>& valueTrans, const Pose& start,
                            const Pose& end, float t) {
    const engine::Vector3 position = Lerp(*start.position, *end.position, t);
    const engine::Vector3 rotation = Lerp(*start.rotation, *end.rotation, t);
    const engine::Vector3 scale = Lerp(*start.scale, *end.scale, t);
    engine::SceneObject* target = nullptr;
    if (valueRect) {
        // One element among the two references is enough; the plain end then counts as 100 by 100.
        // Towards an element of 300 by 50, t = 0.5 gives 200 by 75.
        if (*start.rect || *end.rect) valueRect->SetSizeDelta(Lerp(*start.size, *end.size, t));
        target = &valueRect->Object();
    } else {
        target = &*valueTrans;
    }
    target->SetPosition(position);
    target->SetEulerAngles(rotation);
    target->SetLocalScale(scale);
}

void XTweenTransform::SetFromValues(engine::SceneObject* obj) {
    Capture(engine::Require(obj, "from object"), FromPose());
}

void XTweenTransform::SetToValues(engine::SceneObject* obj) {
    Capture(engine::Require(obj, "to object"), ToPose());
}

void XTweenTransform::SetValue() {
    ChooseTarget(Object(), valueRect, valueTrans);
    // The object's own pose is copied when no reference is set, so this end stays fixed while the
    // tween moves the object.
    SetFromValues(from ? from.Get() : &Object());
    SetToValues(to ? to.Get() : &Object());
}

void XTweenTransform::ChangeValue(float factor) {
    Apply(valueRect, valueTrans, FromPose(), ToPose(), engine::Mathf::Clamp01(factor));
    // Apply has already written the pose; the inherited ObjectType is empty and is called to keep
    // the base contract.
    ObjectType();
}

void XTweenTransform::SetStartValue() {
    from = &Object();
}

void XTweenTransform::SetEndValue() {
    to = &Object();
}
