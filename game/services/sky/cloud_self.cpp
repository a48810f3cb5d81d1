/*
 * Gives a cloud a random size and turn, moves it, and removes it once it leaves its cluster's box.
 * The parent must carry a cloud_behav, whose generator, bounds and count it uses; without one, the
 * cloud only drifts.
 */
#include "game/services/sky/cloud_self.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/services/sky/cloud_behav.h"

ENGINE_REGISTER(cloud_self)

void cloud_self::Reflect(engine::TypeBuilder<cloud_self>& t) {
    t.Field("speed", &cloud_self::speed);
    t.Field("cld_behav", &cloud_self::cld_behav);
    t.Field("prt_sys", &cloud_self::prt_sys);
}

void cloud_self::Start() {
    if (engine::SceneObject* parent = Object().Parent()) cld_behav = parent->GetComponent<cloud_behav>();
    prt_sys = GetComponent<engine::ParticleSystem>();
    if (!cld_behav || !prt_sys) return;
    engine::RandomStream& random = cld_behav->Generator();
    // The integer range leaves out its upper bound, so the + 1 makes 2499 possible.
    const int size = random.Range(900, 2499 + 1);
    const int turn = random.Range(1, 269 + 1);
    prt_sys->SetStartSize(static_cast<float>(size));
    engine::Vector3 rotation = prt_sys->StartRotation3D();
    rotation.y = 0.0f;
    rotation.x = static_cast<float>(turn);
    prt_sys->SetStartRotation3D(rotation);
}

void cloud_self::Update() {
    if (gone_) return;
    Object().Translate({speed, 0.0f, speed * engine::Time::DeltaTime()});
    if (!cld_behav) return;
    const engine::Vector3 at = Object().LocalPosition();
    const cloud_behav& box = *cld_behav;
    // The bounds are strict: a cloud at exactly x = 0 or x = clusterx counts as outside.
    if (at.x > 0.0f && at.x < box.clusterx && at.z > 0.0f && at.z < box.clusterz) return;
    // The flag stops a further Update from lowering the cluster's count twice for one cloud.
    gone_ = true;
    engine::Destroy(&Object());
    cld_behav->cloud_count_cur -= 1;
}
