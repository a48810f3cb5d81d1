#pragma once

#include "engine/core/math/Color.h"
#include "game/ui/tween/XTweener.h"

#include <string>

// Tweens the red, green and blue of the object's own graphic (which keeps its
// own alpha) and, with `includeChildren`, gives every image and text on the
// object and below it the full value. The value's alpha stays as captured.
class XTweenColor : public XTweener {
    ENGINE_TYPE(XTweenColor, XTweener)
public:
    engine::Color from = engine::Color::White();
    engine::Color startColor = engine::Color::White();
    engine::Color to = engine::Color::White();
    engine::Color endColor = engine::Color::White();
    bool includeChildren = false;
    // The kind of the own graphic: "Image", "RawImage" or "Text".
    std::string type;
    engine::Color value = engine::Color::White();

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenColor>& t);
};
