/*
 * Keeps a cluster stocked with clouds. Start fills it, then Update and WaitForNext pass the spawn
 * flag back and forth to time further attempts. cloud_count_cur is shared with cloud_self, which
 * lowers it when a cloud leaves the box, making room for another.
 */
#include "game/services/sky/cloud_behav.h"

#include "engine/World.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(cloud_behav)

void cloud_behav::Reflect(engine::TypeBuilder<cloud_behav>& t) {
    t.Field("cloud_1", &cloud_behav::cloud_1);
    t.Field("cloud_2", &cloud_behav::cloud_2);
    t.Field("cloud_3", &cloud_behav::cloud_3);
    t.Field("clusterx", &cloud_behav::clusterx);
    t.Field("clustery", &cloud_behav::clustery);
    t.Field("clusterz", &cloud_behav::clusterz);
    t.Field("cloud_count_max", &cloud_behav::cloud_count_max);
    t.Field("cloud_count_cur", &cloud_behav::cloud_count_cur);
    t.Field("spawn_interval", &cloud_behav::spawn_interval);
    t.Field("spawn", &cloud_behav::spawn);
    t.Field("new_cloud", &cloud_behav::new_cloud);
}

void cloud_behav::Awake() {
    random_.InitState(engine::RandomStream::SeedFor(engine::World::Current().Settings().seed, Object().Name()));
}

void cloud_behav::Start() {
    // With a maximum of 10 this makes 11 calls; the last finds the cluster full and adds nothing.
    for (int i = 0; i <= cloud_count_max; ++i) Spawn(true);
}

// Clearing spawn allows one wait at a time. The wait restarts even when the cluster is full, so a
// freed place is filled at the next attempt.
void cloud_behav::Update() {
    if (!spawn) return;
    StartCoroutine(WaitForNext());
    spawn = false;
    Spawn(false);
}

engine::Coroutine cloud_behav::WaitForNext() {
    co_await engine::WaitForSeconds(static_cast<float>(spawn_interval));
    spawn = true;
}

void cloud_behav::Spawn(bool startMode) {
    // Returning before the draws means a full cluster uses up no random numbers.
    if (cloud_count_cur >= cloud_count_max) return;
    const engine::AssetRef<engine::Template>* templates[] = {&cloud_1, &cloud_2, &cloud_3};
    const engine::AssetRef<engine::Template>& pick = *templates[random_.Range(0, 3)];
    const float x = startMode ? random_.Range(1.0f, clusterx) : kUpwindEdge;
    const float y = random_.Range(1.0f, clustery);
    const float z = random_.Range(1.0f, clusterz);
    engine::SceneObject* cloud = engine::Instantiate(engine::Require(pick.get(), "cloud template"));
    // The parent is set first so that the local position is measured inside the cluster.
    cloud->SetParent(&Object(), true);
    cloud->SetLocalPosition({x, y, z});
    new_cloud = cloud;
    cloud_count_cur += 1;
}
