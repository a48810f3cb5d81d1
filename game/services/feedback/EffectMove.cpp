/*
 * Moves an icon between two local positions and returns it to a pool. StartMove stores the flight
 * and sets isMove; Update then advances tweenTimer and passes the eased fraction to ChangeValue,
 * until Land ends the flight.
 */
#include "game/services/feedback/EffectMove.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/pool/PoolManager.h"

#include <algorithm>

ENGINE_REGISTER(EffectMove)

void EffectMove::Reflect(engine::TypeBuilder<EffectMove>& t) {
    t.Field("EffectPool", &EffectMove::EffectPool);
    t.Field("startPosition", &EffectMove::startPosition);
    t.Field("endPosition", &EffectMove::endPosition);
    t.Field("value", &EffectMove::value);
    t.Field("isMove", &EffectMove::isMove);
    t.Field("tweenTimer", &EffectMove::tweenTimer);
    t.Field("duration", &EffectMove::duration);
    t.Field("animationCurve", &EffectMove::animationCurve);
    t.Field("pickName", &EffectMove::pickName);
}

void EffectMove::StartMove(const engine::Vector3& start, const engine::Vector3& end, float flightDuration,
                           const std::string& name) {
    pickName = name;
    startPosition = start;
    endPosition = end;
    duration = flightDuration;
    tweenTimer = 0.0f;
    Object().SetLocalPosition(start);
    isMove = true;
}

void EffectMove::ChangeValue(float factor) {
    value = startPosition + (endPosition - startPosition) * engine::Mathf::Clamp01(factor);
    Object().SetLocalPosition(value);
}

void EffectMove::Update() {
    if (!isMove) return;
    // After a 1 s stall the icon advances by only 0.2 s, so it doesn't jump to its end.
    const float d = std::min(kMaxFrameStep, engine::Time::UnscaledDeltaTime());
    // StartMove sets the timer to 0, so a delay needs a negative tweenTimer set after that call.
    if (tweenTimer < 0.0f) {
        tweenTimer += d; // a delay
        return;
    }
    if (duration == 0.0f) Object().SetLocalPosition(startPosition);
    if (duration <= tweenTimer) return;
    tweenTimer += d;
    // The last step can pass the end: 0.6 s into a 0.5 s flight evaluates the curve at 1.2.
    // ChangeValue clamps the result.
    ChangeValue(animationCurve.Evaluate(tweenTimer / duration));
    if (tweenTimer >= duration) Land();
}

// Clearing isMove before the despawn keeps a reused icon still until its next StartMove.
void EffectMove::Land() {
    tweenTimer = duration;
    isMove = false;
    if (UIMainScene::Instance) UIMainScene::Instance->UIAnimation(pickName);
    if (!EffectPool) EffectPool = platform::pool::PoolManager::Find(SpawnManager::kEffectPool);
    EffectPool->Despawn(&Object());
}
