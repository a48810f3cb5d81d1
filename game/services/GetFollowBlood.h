#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class HealthBarFollow;

// A creature's handle on its overhead health bar. At start it asks the
// scene's bar canvas for a bar that follows `Parent`, hidden until shown; a
// shown bar hides itself 15 s after the last show. The bar goes with the
// handle. In a scene without a bar canvas the handle has no bar, and every
// operation does nothing.
class GetFollowBlood : public engine::Component {
    ENGINE_TYPE(GetFollowBlood, engine::Component)
public:
    // Seconds a bar stays up after the last show.
    static constexpr float kShowTime = 15.0f;

    // What the bar follows.
    engine::Ref<engine::SceneObject> Parent;
    // A zero height is replaced at start by the height of the creature's skinned mesh.
    engine::Vector3 Offset;
    // The bar's scale.
    engine::Vector3 Size = engine::Vector3::One();
    engine::Ref<HealthBarFollow> BloodFollow;

    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void SetBloodProgress(float Percent);
    void Dead();

    static void Reflect(engine::TypeBuilder<GetFollowBlood>& t);
};
