#pragma once

#include "game/ui/tween/XTweener.h"

#include <string>

// Tweens the alpha of the object's own graphic (its colour kept) and, with
// `includeChildren`, of every image and text on the object and below it.
class XTweenAlpha : public XTweener {
    ENGINE_TYPE(XTweenAlpha, XTweener)
public:
    float from = 1.0f;
    float startAlpha = 0.0f;
    float to = 0.0f;
    float endAlpha = 0.0f;
    bool includeChildren = true;
    // The kind of the own graphic: "Image", "RawImage" or "Text".
    std::string type;
    float value = 0.0f;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenAlpha>& t);
};
