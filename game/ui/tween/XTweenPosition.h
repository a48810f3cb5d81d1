#pragma once

#include "engine/core/math/Vector3.h"
#include "game/ui/tween/XTweener.h"

#include <string>

// Tweens the anchored position of a user-interface element (x and y of the
// value). With `relativeToObject` the path is `from` and `to` added to the
// position the element had when the tween captured it.
class XTweenPosition : public XTweener {
    ENGINE_TYPE(XTweenPosition, XTweener)
public:
    engine::Vector3 from;
    engine::Vector3 startPosition;
    engine::Vector3 to;
    engine::Vector3 endPosition;
    bool relativeToObject = false;
    std::string type; // not used
    engine::Vector3 value;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenPosition>& t);
};
