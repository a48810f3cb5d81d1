#pragma once

#include "game/ui/tween/XTweener.h"

#include <string>

// Tweens the width (size delta x; y kept) of a user-interface element's rectangle.
class XTweenWidth : public XTweener {
    ENGINE_TYPE(XTweenWidth, XTweener)
public:
    float from = 100.0f;
    float startWidth = 0.0f;
    float to = 0.0f;
    float endWidth = 0.0f;
    std::string type; // not used
    float value = 0.0f;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenWidth>& t);
};
