#pragma once

#include "game/ui/tween/XTweener.h"

#include <string>

// Tweens the field of view of the camera on the object. Without a camera it
// logs an error when it captures and then does nothing.
class XTweenFOV : public XTweener {
    ENGINE_TYPE(XTweenFOV, XTweener)
public:
    static constexpr const char* kMissingCamera =
        " is missing a Camera, Tween requires Camera component to do it's job.";

    float from = 50.0f;
    float startFOV = 0.0f;
    float to = 0.0f;
    float endFOV = 0.0f;
    std::string type; // not used
    float value = 0.0f;
    bool hasCamera = false;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenFOV>& t);
};
