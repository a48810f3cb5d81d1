#pragma once

#include "engine/core/math/Vector3.h"
#include "game/ui/tween/XTweener.h"

#include <string>

// Tweens the world Euler angles (degrees) of a user-interface element, axis by
// axis, so (0, 0, 0) to (0, 0, 360) is one full turn about z.
class XTweenRotation : public XTweener {
    ENGINE_TYPE(XTweenRotation, XTweener)
public:
    engine::Vector3 from;
    engine::Vector3 startRotation;
    engine::Vector3 to;
    engine::Vector3 endRotation;
    std::string type; // not used
    engine::Vector3 value;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenRotation>& t);
};
