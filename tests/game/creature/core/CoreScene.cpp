#include "tests/game/creature/core/CoreScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/terrain/Terrain.h"
#include "game/player/Player.h"
#include "game/services/GetFollowBlood.h"
#include "tests/game/creature/core/CoreContent.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace primeval::testing {

namespace {
constexpr const char* kScene = "Meadow";
constexpr const char* kTemplate = "Dinos/Test";
} // namespace

void CoreSceneTest::Configure(engine::WorldSettings& s) {
    s.contentFolder = CoreContentFolder(DataFolder());
    s.frameTime = 0.02;
}

void CoreSceneTest::SetUp() {
    WorldTest::SetUp();
    World().Scenes().LoadNow(kScene);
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
    return terrain.SampleHeight(engine::Vector3(x, 0, z)) + terrain.GetPosition().y;
}

} // namespace primeval::testing

namespace primeval::testing {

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

std::size_t primeval::testing::CoreSceneTest::SceneHash() {
    using namespace engine;
    std::ostringstream out;
    out.precision(9);
    std::vector<SceneObject*> roots = World().ActiveScene().RootObjects();
    std::sort(roots.begin(), roots.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->Name() < b->Name(); });
    for (const SceneObject* o : roots) {
        const Vector3 p = o->Position();
        const Quaternion q = o->Rotation();
        out << o->Name() << ' ' << p.x << ' ' << p.y << ' ' << p.z << ' ' << q.x << ' ' << q.y << ' ' << q.z << ' '
            << q.w << '\n';
    }
    const PreferenceStore& prefs = *World().Prefs();
    for (const std::string& key : prefs.Keys())
        out << key << '=' << prefs.GetInt(key) << '/' << prefs.GetFloat(key) << '/' << prefs.GetString(key) << '\n';
    return std::hash<std::string>{}(out.str());
}

std::string primeval::testing::CoreSceneTest::Logged(engine::LogLevel level) {
    std::string out;
    for (const engine::LogLine& l : engine::Log::Lines())
        if (l.level >= level) out += l.text + "\n";
    return out;
}
