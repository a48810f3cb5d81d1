#pragma once

#include "engine/core/math/Vector3.h"
#include "game/ui/tween/XTweener.h"

#include <string>

// Tweens the local scale of a user-interface element (the hubs' icon pulses).
class XTweenScale : public XTweener {
    ENGINE_TYPE(XTweenScale, XTweener)
public:
    engine::Vector3 from = engine::Vector3::One();
    engine::Vector3 startScale = engine::Vector3::One();
    engine::Vector3 to = engine::Vector3::One();
    engine::Vector3 endScale = engine::Vector3::One();
    std::string type; // not used
    engine::Vector3 value;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenScale>& t);
};
