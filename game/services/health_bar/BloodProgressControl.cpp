/*
 * Creates health bars from a template and hands each one's HealthBarFollow to the caller. Awake
 * publishes this component through Instance, and ResetRunValues clears it again. After creation
 * the bar updates itself.
 */
#include "game/services/health_bar/BloodProgressControl.h"

#include "engine/core/RunValues.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "game/services/health_bar/HealthBarFollow.h"

ENGINE_REGISTER(BloodProgressControl)

engine::Ref<BloodProgressControl> BloodProgressControl::Instance;

void BloodProgressControl::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&BloodProgressControl::ResetRunValues)

void BloodProgressControl::Reflect(engine::TypeBuilder<BloodProgressControl>& t) {
    t.Field("BloodProgress", &BloodProgressControl::BloodProgress);
}

void BloodProgressControl::Awake() {
    Instance = this;
}

// The new bar is made a child of this object, since HealthBarFollow searches its parents for a
// canvas. The template and its HealthBarFollow are both required; followObject must be set because
// the bar's Update does nothing without it.
HealthBarFollow* BloodProgressControl::GetBloodFollow(engine::SceneObject* target,
                                                      const engine::Vector3& offset,
                                                      const engine::Vector3& size) {
    engine::SceneObject* bar =
        engine::Instantiate(engine::Require(BloodProgress.get(), "BloodProgress"), &Object());
    bar->SetLocalScale(size);
    HealthBarFollow& follow = engine::Require(bar->GetComponent<HealthBarFollow>(), "HealthBarFollow");
    follow.followObject = target;
    follow.offset = offset;
    return &follow;
}
