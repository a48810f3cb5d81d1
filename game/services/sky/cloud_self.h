#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}
class cloud_behav;

// One cloud of a cluster: it drifts along its own axes, `speed` per frame on x
// and per second on z, and destroys itself once it leaves the cluster's box.
class cloud_self : public engine::Component {
    ENGINE_TYPE(cloud_self, engine::Component)
public:
    float speed = 0.1f;
    engine::Ref<cloud_behav> cld_behav;
    engine::Ref<engine::ParticleSystem> prt_sys;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<cloud_self>& t);

private:
    bool gone_ = false;
};
