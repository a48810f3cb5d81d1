#pragma once

#include "game/ui/tween/XTweener.h"

#include <string>

// Tweens the height (size delta y; x kept) of a user-interface element's rectangle.
class XTweenHeight : public XTweener {
    ENGINE_TYPE(XTweenHeight, XTweener)
public:
    float from = 100.0f;
    float startHeight = 0.0f;
    float to = 0.0f;
    float endHeight = 0.0f;
    std::string type; // not used
    float value = 0.0f;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenHeight>& t);
};
