#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/pool/Pool.h"

#include <string>

// Carries a pick-up flight icon from its start to its HUD button along an
// easing curve, on unscaled time in steps of at most 0.2 s; on landing it
// pulses the button through the game hub and goes back to the pool.
class EffectMove : public engine::Component {
    ENGINE_TYPE(EffectMove, engine::Component)
public:
    static constexpr float kMaxFrameStep = 0.2f;

    // Found by name ("EffectPool") when missing.
    engine::Ref<platform::pool::Pool> EffectPool;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    engine::Vector3 value;
    bool isMove = false;
    float tweenTimer = 0.0f;
    float duration = 0.0f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::string pickName;

    // Starts a flight between two local positions.
    void StartMove(const engine::Vector3& start, const engine::Vector3& end, float flightDuration,
                   const std::string& name);
    // Places the icon at the eased point (factor clamped to 0..1).
    void ChangeValue(float factor);

    void Update() override;

    static void Reflect(engine::TypeBuilder<EffectMove>& t);

private:
    void Land();
};
