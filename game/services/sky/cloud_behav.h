#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Random.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// A cloud cluster: a box of sky (x and z from 0 to the size, y from 1) that
// fills itself with clouds at start and then adds one at its upwind edge
// (x = 10) every spawn_interval seconds while below its maximum. Its clouds
// draw from the cluster's own generator, seeded from the run's seed and the
// cluster's name, so clouds never change the game's random draws.
class cloud_behav : public engine::Component {
    ENGINE_TYPE(cloud_behav, engine::Component)
public:
    static constexpr float kUpwindEdge = 10.0f;

    engine::AssetRef<engine::Template> cloud_1, cloud_2, cloud_3;
    float clusterx = 0.0f, clustery = 0.0f, clusterz = 0.0f;
    int cloud_count_max = 10;
    int cloud_count_cur = 0;
    int spawn_interval = 3;
    bool spawn = true;
    engine::Ref<engine::SceneObject> new_cloud;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Adds one cloud while below the maximum: anywhere in the box at start, else at the upwind edge.
    void Spawn(bool startMode);
    engine::RandomStream& Generator() { return random_; }

    static void Reflect(engine::TypeBuilder<cloud_behav>& t);

private:
    engine::Coroutine WaitForNext();
    engine::RandomStream random_;
};
