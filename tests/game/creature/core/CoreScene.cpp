/*
 * Sets up a world on the core's test content and gives tests helpers to populate and inspect it.
 * Configure prepares the folder and frame time, SetUp then loads the scene and picks up its
 * manager, and the placing helpers build on one another, from a bare creature to one on the ground
 * to a player.
 */
#include "tests/game/creature/core/CoreScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/terrain/Terrain.h"
#include "game/player/Player.h"
#include "game/services/GetFollowBlood.h"
#include "tests/game/creature/core/CoreContent.h"

namespace primeval::testing {

namespace {
constexpr const char* kScene = "Meadow";
constexpr const char* kTemplate = "Dinos/Test";
} // namespace

void CoreSceneTest::Configure(engine::WorldSettings& s) {
    s.contentFolder = CoreContentFolder(DataFolder());
    s.frameTime = 0.02;
}

// Call it after Configure, because it copies into the contentFolder set there. It also replaces
// the 0.02 frame time with 1/60.
void CoreSceneTest::AddSceneContent(engine::WorldSettings& s, const std::string& folder) {
    s.frameTime = 1.0 / 60.0;
    AddTestContent(s.contentFolder, folder);
}

void CoreSceneTest::SetUp() {
    WorldTest::SetUp();
    World().Scenes().LoadNow(kScene);
    // The manager sits on the main camera's object, so the scene has to be loaded first.
    manager = engine::Camera::Main()->Object().GetComponent<Manager>();
}

TestBiped* CoreSceneTest::Place(const std::string& name, const engine::Vector3& position, float yaw) {
    auto t = engine::Resources::Load<engine::Template>(kTemplate);
    engine::SceneObject* object = engine::Instantiate(*t, position, engine::Quaternion::Euler(0, yaw, 0));
    object->SetName(name);
    return &engine::Require(object->GetComponent<TestBiped>(), "TestBiped on Dinos/Test");
}

TestBiped* CoreSceneTest::PlaceOnGround(const std::string& name, float x, float z, float yaw) {
    return Place(name, engine::Vector3(x, GroundHeight(x, z), z), yaw);
}

TestBiped* CoreSceneTest::PlacePlayer(const std::string& name, float x, float z, float yaw) {
    TestBiped* c = PlaceOnGround(name, x, z, yaw);
    c->IsPlayer = true;
    c->Object().AddComponent<Player>();
    return c;
}

float CoreSceneTest::GroundHeight(float x, float z) const {
    const engine::Terrain& terrain = engine::Require(engine::Terrain::ActiveTerrain(), "active terrain");
    // The sampled height is relative to the terrain, so its own y is added: a sample of 3 on a
    // terrain at y -1 gives 2.
    return terrain.SampleHeight(engine::Vector3(x, 0, z)) + terrain.GetPosition().y;
}

} // namespace primeval::testing

namespace primeval::testing {

// Null when the creature has no FollowBlood or that has no bar; BarShown and BarFill pass the
// result through Require.
HealthBarFollow* CoreSceneTest::Bar(const Creature& c) {
    return c.FollowBlood ? c.FollowBlood->BloodFollow.Get() : nullptr;
}

bool CoreSceneTest::BarShown(const Creature& c) {
    return engine::Require(Bar(c), "overhead bar").Enabled();
}

float CoreSceneTest::BarFill(const Creature& c) {
    return engine::Require(Bar(c), "overhead bar").BloodImage->FillAmount();
}

} // namespace primeval::testing
