/*
 * Holds two designer-set sizes, the two working ends of the current pass and the last size shown.
 */
#pragma once

#include "engine/core/math/Vector2.h"
#include "game/ui/tween/XTweener.h"

#include <string>

// Tweens the size delta of a user-interface element's rectangle.
class XTweenSize : public XTweener {
    ENGINE_TYPE(XTweenSize, XTweener)
public:
    engine::Vector2 from{100.0f, 100.0f};
    // Copied from the settings by SetValue, so an edit to from during a pass waits for the next
    // setter call.
    engine::Vector2 startSize;
    engine::Vector2 to;
    engine::Vector2 endSize;
    std::string type; // not used
    engine::Vector2 value;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenSize>& t);
};
