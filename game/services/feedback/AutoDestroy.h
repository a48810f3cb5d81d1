#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/pool/Pool.h"

// Ends a feedback object `DestroyTime` seconds after it appears: back to the
// pool "EffectPool" with `IsDespawn`, otherwise destroyed. A pooled object
// starts its countdown again each time the pool hands it out.
class AutoDestroy : public engine::Component {
    ENGINE_TYPE(AutoDestroy, engine::Component)
public:
    bool IsDespawn = false;
    float DestroyTime = 3.0f;
    bool Isfirst = true;
    engine::Ref<platform::pool::Pool> EffectPool;

    void Start() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<AutoDestroy>& t);
};
