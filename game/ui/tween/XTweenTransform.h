#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/tween/XTweener.h"

#include <string>

// Moves the object from the pose of one reference object to the pose of
// another: world position, world Euler angles (axis by axis), local scale and,
// between user-interface elements, the size delta. A missing reference stands
// for the object itself.
class XTweenTransform : public XTweener {
    ENGINE_TYPE(XTweenTransform, XTweener)
public:
    // The pose a reference object gives: an element's rectangle, or a plain transform.
    struct Pose {
        engine::Ref<engine::RectTransform>* rect;
        engine::Ref<engine::SceneObject>* trans;
        engine::Vector3* position;
        engine::Vector3* rotation;
        engine::Vector3* scale;
        engine::Vector2* size;
    };
    // Size given to a pose taken from a plain transform.
    static constexpr engine::Vector2 kPlainSize{100.0f, 100.0f};

    engine::Ref<engine::SceneObject> from;
    engine::Ref<engine::RectTransform> fromRect;
    engine::Ref<engine::SceneObject> fromTrans;
    engine::Ref<engine::SceneObject> to;
    engine::Ref<engine::RectTransform> toRect;
    engine::Ref<engine::SceneObject> toTrans;
    engine::Vector3 fromPosition, fromRotation, fromScale;
    engine::Vector3 toPosition, toRotation, toScale;
    engine::Vector2 fromSize, toSize;
    std::string type; // not used
    engine::Ref<engine::RectTransform> valueRect;
    engine::Ref<engine::SceneObject> valueTrans;

    void SetFromValues(engine::SceneObject* obj);
    void SetToValues(engine::SceneObject* obj);

    void SetValue() override;
    void ChangeValue(float factor) override;
    void SetStartValue() override;
    void SetEndValue() override;

    // Shared with the camera tween: takes obj's pose; writes the pose between two at t (0..1).
    static void Capture(engine::SceneObject& obj, const Pose& pose);
    static void Apply(const engine::Ref<engine::RectTransform>& valueRect,
                      const engine::Ref<engine::SceneObject>& valueTrans, const Pose& start, const Pose& end,
                      float t);
    // valueRect (or, without one, valueTrans) of the object.
    static void ChooseTarget(engine::SceneObject& self, engine::Ref<engine::RectTransform>& valueRect,
                             engine::Ref<engine::SceneObject>& valueTrans);

    static void Reflect(engine::TypeBuilder<XTweenTransform>& t);

private:
    Pose FromPose() { return {&fromRect, &fromTrans, &fromPosition, &fromRotation, &fromScale, &fromSize}; }
    Pose ToPose() { return {&toRect, &toTrans, &toPosition, &toRotation, &toScale, &toSize}; }
};
