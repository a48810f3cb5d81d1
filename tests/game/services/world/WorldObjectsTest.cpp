/*
 * Checks the objects that act on the player's world: teleports, portals, breakable props and a few
 * developer aids. Tests load the game scene through one helper, build the object under test in
 * code and start it by a direct call or a world step. Weak references show what was destroyed,
 * while the static log, saved preferences, audio recorder and random draws show the side effects.
 * Because that state outlasts a single case, the loops clear it or count on from it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ContentLoader.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/terrain/TerrainData.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/services/world/GBSettings.h"
#include "game/services/world/PortalControl.h"
#include "game/services/world/Props.h"
#include "game/services/world/TestData.h"
#include "game/services/world/TestLine.h"
#include "game/services/world/Teleport.h"
#include "engine/storage/Prefs.h"
#include "platform/building/BuildStorage.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The player's game scene of the test content (the player's creature at (1, 2, 3))
// with the world feedback (spawner, effect pool, audio manager).
class WorldObjectsTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override { s.contentFolder = primeval::testing::TestContentFolder() / "game"; }
    // The order matters: the scene must be loaded before the feedback is added to it, and the step
    // gives both a frame before the player is looked up. Calling it again reloads the scene, so
    // pointers from the earlier load must be dropped; the player pointer is refreshed here.
    void LoadGame() {
        World().Scenes().LoadNow("GameScene");
        Instantiate(*Resources::Load<Template>("player/Feedback"));
        World().Step();
        player = Player::Instance->PlayerCreature.Get();
    }
    Creature* player = nullptr;
};

// The delays are measured by stepping frame by frame and noting the first frame at which the sound
// or the move is seen.
TEST_F(WorldObjectsTest, ATeleportSoundsAfterTwoAndAHalfSecondsAndMovesTheCasterAfterThree) {
    LoadGame();
    SceneObject* marker = SceneObject::Create("Teleport");
    SceneObject* effect = SceneObject::Create("Effect");
    effect->SetParent(marker);
    // The effect starts hidden, so finding it active right after the start call shows that the
    // call itself turned it on.
    effect->SetActive(false);
    auto* teleport = marker->AddComponent<Teleport>();
    teleport->effectObj = effect;
    teleport->TelportClip = AudioClip::Create("Telport", 1);
    teleport->caster = &player->Object();
    teleport->targetPostion = {500, 20, 600};
    const Ref<SceneObject> alive = marker;
    const double start = Time::GameTimeAsDouble();
    teleport->TeleportStart();
    EXPECT_TRUE(effect->ActiveSelf());
    // A negative time means not seen yet, so the first sighting is kept and later frames do not
    // overwrite it.
    double soundAt = -1, movedAt = -1;
    // The loop runs a second past the expected move, and a late or missing event then fails the
    // checks below instead of looping forever.
    while (Time::GameTimeAsDouble() - start < 4) {
        World().Step();
        const double t = Time::GameTimeAsDouble() - start;
        if (soundAt < 0 && AudioRecorder::Current().Count("Telport") == 1) soundAt = t;
        if (movedAt < 0 && Vector3::Distance(player->Object().Position(), {500, 20, 600}) < 1e-3f) {
            movedAt = t;
            EXPECT_FALSE(alive) << "the marker goes with the move";
        }
    }
    // Events are seen only after a whole step, so up to one frame of delay is allowed; the small
    // extra absorbs rounding.
    const double frame = World().FrameTime();
    EXPECT_NEAR(soundAt, 2.5, frame + 1e-6);
    EXPECT_NEAR(movedAt, 3.0, frame + 1e-6);

    // A caster gone by then is not moved; the marker goes all the same.
    SceneObject* second = SceneObject::Create("Teleport 2");
    auto* late = second->AddComponent<Teleport>();
    SceneObject* doomed = SceneObject::Create("Caster");
    late->caster = doomed;
    const Ref<SceneObject> secondAlive = second;
    late->TeleportStart();
    // The caster goes after the start and before the three seconds are up, so the teleport has to
    // notice it at the moment of the move.
    Destroy(doomed);
    World().StepSeconds(3.1);
    EXPECT_FALSE(secondAlive);
    EXPECT_TRUE(Log::Contains("the caster is gone", LogLevel::Warning));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// The distance ahead is the creature's size held between 1 and 15: a size of 0.5 gives 1, 40 gives
// 15 and 6 stays 6. With the spawn point at x 200 facing +x, a size of 6 saves x 206.
TEST_F(WorldObjectsTest, APortalSavesTheReturnPointInFrontOfItsSpawnPointByTheCreaturesSize) {
    struct Case {
        const char* scene;
        float withers;
        bool spawnPoint;
        bool travels;
        float ahead;
    };
    // The last three cases cannot travel, for want of a loadable scene or of a spawn point. They
    // must log one error and leave both the saved position and the building pieces alone.
    const Case cases[] = {
        {"Bare", 0.5f, true, true, 1},   {"Bare", 40, true, true, 15}, {"Bare", 6, true, true, 6},
        {"", 6, true, false, 0},         {"Nowhere", 6, true, false, 0}, {"Bare", 6, false, false, 0},
    };
    for (const Case& c : cases) {
        // Errors are counted per case, so those of the case before must not remain.
        Log::Clear();
        LoadGame();
        // A position that no case produces shows whether the portal wrote one.
        PrefsKey::SetPlayerPos({-1, -1, -1});
        // The storage must exist for the portal to have something to save; loading is turned off
        // because this test looks at the saving alone.
        SceneObject::Create("Storage")->AddComponent<platform::building::BuildStorage>()->loadOnStart = false;
        SceneObject* portal = SceneObject::Create("Portal");
        auto* control = portal->AddComponent<PortalControl>();
        control->SceneName = c.scene;
        SceneObject* back = SceneObject::Create("Return");
        back->SetPosition({200, 10, 300});
        back->SetEulerAngles({0, 90, 0}); // facing +x
        if (c.spawnPoint) control->SpawnPoints = {back};
        player->withersSize = c.withers;
        player->Object().SetLayer(Layers::NameToLayer("Player"));
        Collider& body = *player->Object().GetComponent<Collider>();
        // Two calls in a row must act as one. In the refused cases this shows as a single error,
        // not two.
        control->OnTriggerEnter(body);
        control->OnTriggerEnter(body); // a second collider of the same step
        // The scene change needs a step to take effect. After travelling, the portal and the
        // player are gone with their scene, so the checks below read static state only.
        World().Step();
        const std::string label = std::string(c.scene) + " " + std::to_string(c.withers);
        EXPECT_EQ(SceneManager::GetActiveScene().Name(), c.travels ? "Bare" : "GameScene") << label;
        // The placed building pieces are saved before the scene goes (an empty list here).
        EXPECT_EQ(Prefs::HasKey(platform::building::BuildStorage::kDefaultKey), c.travels) << label;
        // Without this the key of a travelling case would still be there for the next one, which
        // may expect none.
        Prefs::DeleteKey(platform::building::BuildStorage::kDefaultKey);
        if (c.travels) {
            EXPECT_NEAR(Vector3::Distance(PrefsKey::PlayerPos(), {200 + c.ahead, 10, 300}), 0.0f, 1e-3f) << label;
            EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << label;
        } else {
            EXPECT_EQ(PrefsKey::PlayerPos(), Vector3(-1, -1, -1)) << label;
            EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << label;
        }
    }
}

// The two cases share the same setup: without detaching, the pieces go with the prop; with it,
// they become free bodies that live on for a while.
TEST_F(WorldObjectsTest, ABrokenPropFlingsItsMeshPiecesWhichVanishWithinFiveToSixSeconds) {
    LoadGame();
    struct Case {
        bool detach;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SceneObject* prop = SceneObject::Create("Crate");
        prop->SetPosition({50, 1, 50});
        prop->AddComponent<BoxCollider>()->SetIsTrigger(true);
        prop->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* props = prop->AddComponent<Props>();
        props->IsDetachChild = c.detach;
        props->CollisionSound = AudioClip::Create("Crack", 0.2f);
        std::vector<Ref<SceneObject>> pieces;
        // The pieces sit off the prop's centre in different directions, so each has a direction in
        // which to fly outwards.
        for (Vector3 at : {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(-1, 1, 0)}) {
            SceneObject* piece = SceneObject::Create("Board");
            piece->SetParent(prop);
            piece->SetLocalPosition(at);
            piece->AddComponent<MeshRenderer>();
            pieces.emplace_back(piece);
        }
        SceneObject* label = SceneObject::Create("Label"); // no mesh: goes with the prop
        label->SetParent(prop);
        // Once the prop breaks, plain pointers to it and its children may dangle, so their fate is
        // followed through weak references.
        const Ref<SceneObject> propAlive = prop, labelAlive = label;
        player->Object().SetLayer(Layers::NameToLayer("Player"));
        Collider& body = *player->Object().GetComponent<Collider>();
        Random::StartRecording();
        Random::ClearDraws();
        props->OnTriggerEnter(body);
        props->OnTriggerEnter(body); // breaks once
        Random::StopRecording();
        // The recorder is not cleared between the cases, so the count reaches 2 in the second. Two
        // trigger calls per case would otherwise add two sounds each.
        EXPECT_EQ(AudioRecorder::Current().Count("Crack"), c.detach ? 2 : 1);
        EXPECT_NE(SceneObject::FindByName("InteractEffect(Clone)"), nullptr);
        World().Step();
        EXPECT_FALSE(propAlive);
        EXPECT_FALSE(labelAlive);
        if (!c.detach) {
            for (const auto& p : pieces) EXPECT_FALSE(p);
            // With nothing to fling, no random value may be drawn either.
            EXPECT_TRUE(Random::Draws().empty());
            continue;
        }
        ASSERT_EQ(Random::Draws().size(), 9u); // per piece: the lift, the turn, the lifetime
        // The draws come in groups of three per piece, so piece i starts at index 3 * i and its
        // turn is the one after; for the last piece these are 6 and 7.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Random::Draws()[3 * i].kind, Random::Draw::Float);
            EXPECT_EQ(Random::Draws()[3 * i + 1].lo, -20);
            EXPECT_EQ(Random::Draws()[3 * i + 1].hi, 21);
        }
        // Only a few frames pass, so the velocities still show the initial push.
        World().StepFrames(3);
        for (const auto& p : pieces) {
            ASSERT_TRUE(p);
            EXPECT_EQ(p->Parent(), nullptr);
            const Rigidbody& rb = *p->GetComponent<Rigidbody>();
            EXPECT_GT(rb.Velocity().y, 0.0f); // pushed up
            // Measured from the prop's position. The height is left out of the comparison because
            // the lift is checked on its own; a positive dot product means the piece moves away
            // from the centre.
            const Vector3 out = p->Position() - Vector3(50, 1, 50);
            EXPECT_GT(Vector3::Dot(Vector3(rb.Velocity().x, 0, rb.Velocity().z), Vector3(out.x, 0, out.z)), 0.0f);
            EXPECT_GT(rb.AngularVelocity().Magnitude(), 0.0f); // tumbling
            EXPECT_FLOAT_EQ(rb.Drag(), 0.9f);
            EXPECT_FLOAT_EQ(rb.AngularDrag(), 0.6f);
            EXPECT_NE(p->GetComponent<BoxCollider>(), nullptr);
        }
        // This stops just short of the shortest lifetime of 5 s; the further 1.2 s passes the
        // longest of 6 s.
        World().StepSeconds(4.9);
        for (const auto& p : pieces) EXPECT_TRUE(p);
        World().StepSeconds(1.2);
        for (const auto& p : pieces) EXPECT_FALSE(p);
    }
}

// Three independent checks share one loaded scene: the brush's gizmos, the row of models and the
// detail cells under a probe.
TEST_F(WorldObjectsTest, DeveloperAidsLineUpModelsLogDetailsAndDrawTheBrush) {
    LoadGame();
    // The brush's defaults, as content without values gives them.
    GBSettings& brush = *SceneObject::Create("Brush")->AddComponent<GBSettings>();
    EXPECT_FLOAT_EQ(brush.brushSize, 10);
    EXPECT_TRUE(brush.alignToNormal && brush.brushActive);
    EXPECT_EQ(brush.randomRotation, Vector3(0, 360, 0));
    EXPECT_FLOAT_EQ(brush.maxBrushSize, 8);
    EXPECT_FLOAT_EQ(brush.minYOffset, -2.5f);
    EXPECT_EQ(brush.raycastMode, GBSettings::RaycastMode::coneCast);
    struct Gizmo {
        bool active, erase;
        GBSettings::RaycastMode mode;
        std::size_t shapes;
        float radius;
        Color color;
    };
    // Nothing is drawn while the gizmo is inactive. The cone mode uses the brush size, here the
    // default of 10, and the sphere mode a fixed 0.3. Deleting turns the colour red in both modes.
    const Gizmo gizmos[] = {
        {false, false, GBSettings::RaycastMode::coneCast, 0, 0, Color::Green()},
        {true, false, GBSettings::RaycastMode::coneCast, 1, 10, Color::Green()},
        {true, true, GBSettings::RaycastMode::coneCast, 1, 10, Color::Red()},
        {true, false, GBSettings::RaycastMode::sphereCast, 1, 0.3f, Color::Cyan()},
        {true, true, GBSettings::RaycastMode::sphereCast, 1, 0.3f, Color::Red()},
    };
    for (const Gizmo& g : gizmos) {
        // The drawn shapes collect in a static list, so it is emptied to count those of one call.
        Gizmos::Clear();
        brush.gizmoActive = g.active;
        brush.delete_ = g.erase;
        brush.raycastMode = g.mode;
        brush.gizmoPos = {1, 2, 3};
        brush.OnDrawGizmos();
        ASSERT_EQ(Gizmos::Drawn().size(), g.shapes);
        // Without a shape there is nothing at index 0 to look at.
        if (!g.shapes) continue;
        EXPECT_EQ(Gizmos::Drawn()[0].kind, Gizmos::Shape::WireSphere);
        EXPECT_FLOAT_EQ(Gizmos::Drawn()[0].radius, g.radius);
        EXPECT_EQ(Gizmos::Drawn()[0].color, g.color);
        EXPECT_EQ(Gizmos::Drawn()[0].from, Vector3(1, 2, 3));
    }

    // Models in a row.
    SceneObject* parent = SceneObject::Create("Models");
    for (int i = 0; i < 3; ++i) SceneObject::Create("Model")->SetParent(parent);
    auto* line = SceneObject::Create("Line")->AddComponent<TestLine>();
    line->ParentSet = parent;
    line->Distance = 4;
    World().Step();
    // The list is filled from the parent's children during the step, not by the test.
    ASSERT_EQ(line->Dinos.size(), 3u);
    // The row starts at x 100 and advances by the set distance, so the models stand at 100, 104
    // and 108, with z fixed at 162.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(parent->GetChild(i)->Position(), Vector3(100 + 4.0f * i, 0, 162));

    // Detail cells under an object: each of the four cells is named, the painted ones again;
    // cells outside the grid are only named.
    auto data = std::make_shared<TerrainData>();
    data->SetSize({64, 10, 64});
    // 64 cells over 64 units make one cell per unit, so with the terrain at the origin, world
    // positions read directly as cell numbers.
    data->SetDetailResolution(64, 1);
    // The single row {0, 3} starts at cell (0, 0), so cell x 1, y 0 gets the density 3 and x 0
    // stays empty.
    data->SetDetailLayer(0, 0, 0, {{0, 3}});
    // The probe takes its terrain from the scene's manager, so the data and origin have to be set
    // there before the step.
    Manager& scene = *SceneObject::FindByName("Main Camera")->GetComponent<Manager>();
    scene.tdata = data;
    scene.tpos = {0, 0, 0};
    auto* probe = SceneObject::Create("Probe")->AddComponent<TestData>();
    probe->Object().SetPosition({3, 0, 2}); // cells x 1..2, z 0..1
    World().Step();
    EXPECT_TRUE(Log::Contains("X1 == 1 Y1 == 0"));
    EXPECT_TRUE(Log::Contains("X == 1 Y == 0"));
    // Cell x 2 is visited too, but nothing is painted in it, so it gets no second line.
    EXPECT_FALSE(Log::Contains("X == 2 Y == 0"));
    probe->Object().SetPosition({0.5f, 0, 0.5f}); // cells -1..0 (the -1.5 is cut toward zero): -1 is outside
    // Lines from the first position would otherwise remain and could satisfy the checks below.
    Log::Clear();
    World().Step();
    EXPECT_TRUE(Log::Contains("X1 == -1 Y1 == -1"));
    EXPECT_TRUE(Log::Contains("X1 == 0 Y1 == 0"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

} // namespace
