#pragma once

#include "engine/core/math/Color.h"
#include "engine/render/Camera.h"
#include "game/ui/tween/XTweenTransform.h"

// XTweenTransform's move between two reference poses, together with camera
// settings: background colour, field of view, far and near clip planes,
// interpolated on the camera chosen at capture and copied to the object's own
// camera.
class XTweenTransformCamera : public XTweener {
    ENGINE_TYPE(XTweenTransformCamera, XTweener)
public:
    static constexpr const char* kMissingValueCamera = "Missing Camera on ";
    static constexpr const char* kCameraMissing = "Camera missing on ";

    engine::Ref<engine::SceneObject> from;
    engine::Ref<engine::RectTransform> fromRect;
    engine::Ref<engine::SceneObject> fromTrans;
    engine::Ref<engine::SceneObject> to;
    engine::Ref<engine::RectTransform> toRect;
    engine::Ref<engine::SceneObject> toTrans;
    engine::Vector3 fromPosition, fromRotation, fromScale;
    engine::Vector3 toPosition, toRotation, toScale;
    engine::Vector2 fromSize, toSize;
    engine::Color fromColor, toColor;
    float fromFOV = 0.0f, fromFarClip = 0.0f, fromNearClip = 0.0f;
    float toFOV = 0.0f, toFarClip = 0.0f, toNearClip = 0.0f;
    engine::Ref<engine::Camera> valueCam;
    std::string type; // not used
    engine::Ref<engine::RectTransform> valueRect;
    engine::Ref<engine::SceneObject> valueTrans;

    void SetFromValues(engine::SceneObject* obj);
    void SetToValues(engine::SceneObject* obj);

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenTransformCamera>& t);

private:
    using Pose = XTweenTransform::Pose;
    Pose FromPose() { return {&fromRect, &fromTrans, &fromPosition, &fromRotation, &fromScale, &fromSize}; }
    Pose ToPose() { return {&toRect, &toTrans, &toPosition, &toRotation, &toScale, &toSize}; }
    // Takes the camera settings of obj's camera; logs when it has none.
    static void CaptureCamera(engine::SceneObject& obj, engine::Color& color, float& fov, float& farClip,
                              float& nearClip);
};
