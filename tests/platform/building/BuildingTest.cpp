/*
 * Exercises the building system with a real ground collider, camera and catalogue: pieces are
 * previewed, placed, snapped to sockets, destroyed, edited and stored. The camera's aim is the
 * input; the builder casts a ray along it on an update and moves the preview or picks a target,
 * which PlacePrefab, DestroyPrefab and EditPrefab then act on. A test therefore aims, lets the
 * builder update through Step() or UpdateBuilder(), and only then acts. Piece events are recorded
 * with the piece's state at that moment, which also checks when they are raised.
 */
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "platform/building/BuildManager.h"
#include "platform/building/BuildStorage.h"
#include "platform/building/Builder.h"
#include "platform/building/BuildingSystem.h"
#include "platform/building/Piece.h"
#include "platform/building/PieceAddon.h"
#include "platform/building/Socket.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace engine;
using namespace platform::building;

namespace {

// Looks the value up in the enum's name table; a value that is not listed gives "?".
const char* StateName(PieceState s) {
    for (const auto& [name, value] : EnumNames<PieceState>::values)
        if (value == s) return name;
    return "?";
}

// An add-on as the pond's: what state its piece is in when it starts.
class PondProbe : public PieceAddon {
    ENGINE_TYPE(PondProbe, PieceAddon)
public:
    // Stays empty until Start has run, so a probe that never started cannot pass for one that
    // started in the expected state.
    std::string startState;
    void Start() override { startState = StateName(GetPiece()->State()); }
};
ENGINE_REGISTER(PondProbe)

class BuildingTest : public primeval::testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        BuildScene();
    }
    // Kept apart from SetUp because the storage test calls it again after Restart, when the
    // camera, manager and builder of the old world are gone.
    void BuildScene() {
        auto* ground = SceneObject::Create("Ground")->AddComponent<BoxCollider>();
        // A box 1 high centred at -0.5 has its top at y = 0, so rays that hit the ground give
        // positions with y = 0. It reaches 50 units from the origin along x and z.
        ground->SetCenter({0, -0.5f, 0});
        ground->SetSize({100, 1, 100});
        SceneObject* eye = SceneObject::Create("Main Camera");
        // The builder is never handed this camera; the tag is what marks it as the main one.
        eye->SetTag(Camera::kMainCameraTag);
        camera = eye->AddComponent<Camera>();
        Aim({0, 10, -10}, {0, 0, 0});
        SceneObject* home = SceneObject::Create("Home");
        manager = home->AddComponent<BuildManager>();
        for (const char* path : {"Building/Pond", "Building/Wall", "Building/Tree"})
            manager->pieces.push_back(Resources::Load<Template>(path));
        // The catalogue is built from `pieces` here, so Refresh has to follow every change to that
        // list. The ids come from the templates: pond 1, wall 2, tree 3.
        manager->Refresh();
        builder = home->AddComponent<Builder>();
        // Emptied so that after a second call the lists hold events of the new world alone.
        instantiated.clear();
        destroyed.clear();
        BuildingSystem::PieceInstantiated().AddListener([this](Piece& p, Socket* s) {
            instantiated.push_back(p.PieceName() + " " + StateName(p.State()) + (s ? " on a socket" : ""));
        });
        BuildingSystem::PieceDestroyed().AddListener(
            [this](Piece& p) { destroyed.push_back(p.PieceName() + " " + StateName(p.State())); });
    }
    void Aim(const Vector3& from, const Vector3& at) {
        camera->Object().SetPosition(from);
        camera->Object().LookAt(at);
    }
    Piece* Catalogue(int id) { return manager->GetPieceById(id); }
    // Places one piece by the same route a player takes: aim, select, enter placement, place. For
    // (10, 0, 0) the camera stands at (10, 10, -10) and looks at the point. The mode goes back to
    // None so that no preview is left behind to be counted. The result is null if the piece could
    // not be placed.
    Piece* Place(int id, const Vector3& at) {
        Aim(at + Vector3(0, 10, -10), at);
        builder->SelectPrefab(Catalogue(id));
        builder->ChangeMode(BuildMode::Placement);
        Piece* placed = builder->PlacePrefab();
        builder->ChangeMode(BuildMode::None);
        return placed;
    }
    // Allows 0.001 per axis, because positions come from ray hits computed in floating point.
    static void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
    }

    Camera* camera = nullptr;
    BuildManager* manager = nullptr;
    Builder* builder = nullptr;
    std::vector<std::string> instantiated, destroyed;
};

TEST_F(BuildingTest, TheCatalogueKeepsItsOrderAndLeavesOutBadTemplates) {
    manager->pieces.clear();
    for (const char* path :
         {"Building/Tree", "Building/Stone", "Building/Pond", "Building/OtherPond", "Building/Wall"})
        manager->pieces.push_back(Resources::Load<Template>(path));
    manager->Refresh();
    std::vector<int> ids;
    for (const Piece* p : manager->Pieces()) ids.push_back(p->Id());
    // Catalogue order is the order of `pieces` and not of the ids: tree 3, pond 1, wall 2. The two
    // bad templates are left out without stopping the rest.
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2}));
    // The number in these messages is the index in `pieces`, counted from 0: the stone is 1 and
    // the other pond 3.
    EXPECT_TRUE(Log::Contains("piece 1 ('Building/Stone') has no Piece on its root", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("piece 3 ('Building/OtherPond') repeats the id 1", LogLevel::Error));

    // With a repeated id the first template keeps it, so id 1 is still "Pond".
    const Piece* pond = manager->GetPieceById(1);
    ASSERT_NE(pond, nullptr);
    EXPECT_EQ(pond->PieceName(), "Pond");
    EXPECT_EQ(pond->Category(), "Water");
    ASSERT_NE(pond->Icon(), nullptr);
    EXPECT_EQ(pond->Icon()->Path(), "Icons/Pond");
    EXPECT_EQ(pond->RotationAxis(), Vector3(0, 45, 0));
    // An unknown id gives null, so callers have to check the result.
    EXPECT_EQ(manager->GetPieceById(7), nullptr);
    EXPECT_EQ(BuildManager::Instance(), manager);
}

TEST_F(BuildingTest, PlacementShowsAPreviewThatCountsAndPlacesCopiesWhereTheRayMeetsTheGround) {
    builder->SelectPrefab(Catalogue(1));
    EXPECT_EQ(builder->CurrentPreview(), nullptr); // no preview outside placement
    EXPECT_EQ(builder->PlacePrefab(), nullptr);

    // Entering placement makes the preview at once, without a frame in between.
    builder->ChangeMode(BuildMode::Placement);
    Piece* preview = builder->CurrentPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->State(), PieceState::Preview);
    EXPECT_FALSE(preview->GetComponent<BoxCollider>()->Enabled()); // the ray passes through it
    EXPECT_TRUE(builder->CanPlace());
    ExpectNear(preview->Object().Position(), {0, 0, 0}, "preview");
    EXPECT_EQ(BuildingSystem::CountPieces("Water"), 1); // the preview counts

    // Places a separate copy and keeps the preview for the next one, so the water count below goes
    // from 1 to 2.
    Piece* first = builder->PlacePrefab();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->State(), PieceState::Placed);
    EXPECT_TRUE(first->GetComponent<BoxCollider>()->Enabled());
    EXPECT_EQ(first->PieceName(), "Pond");
    // One entry only: making the preview raised no event.
    EXPECT_EQ(instantiated, (std::vector<std::string>{"Pond Placed"}));
    EXPECT_EQ(BuildingSystem::CountPieces("Water"), 2);

    // A listener that names its owner is dropped once the owner is destroyed.
    Component* hub = SceneObject::Create("Hub")->AddComponent<Socket>();
    int heard = 0;
    BuildingSystem::PieceInstantiated().AddListener([&heard](Piece&, Socket*) { ++heard; }, hub);
    // Two listeners: the fixture's and the one owned by `hub`. Destroying the hub takes its own
    // away and leaves the fixture's.
    EXPECT_EQ(BuildingSystem::PieceInstantiated().ListenerCount(), 2u);
    DestroyImmediate(&hub->Object());
    EXPECT_EQ(BuildingSystem::PieceInstantiated().ListenerCount(), 1u);

    // Turn the preview twice by the piece's axis and aim elsewhere: the preview follows the aim.
    builder->RotatePreview(builder->SelectedPrefab()->RotationAxis());
    // Turns add up: twice 45 degrees about y gives the 90 degrees checked on the second pond.
    builder->RotatePreview(builder->SelectedPrefab()->RotationAxis());
    Aim({10, 10, -10}, {10, 0, 0});
    World().Step();
    ExpectNear(preview->Object().Position(), {10, 0, 0}, "preview follows");
    Piece* second = builder->PlacePrefab();
    ASSERT_NE(second, nullptr);
    ExpectNear(second->Object().Position(), {10, 0, 0}, "second");
    // Compared by angle, because the same rotation can have quaternion components that differ by
    // rounding or by sign.
    EXPECT_LT(Quaternion::Angle(second->Object().Rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);

    // Aimed at the sky: nothing to stand on.
    Aim({0, 10, -10}, {0, 20, 0});
    // The ray climbs from y = 10 towards y = 20 and never meets the ground, so this update must
    // leave the builder with no place to build.
    World().Step();
    EXPECT_FALSE(builder->CanPlace());
    EXPECT_EQ(builder->PlacePrefab(), nullptr);
    // The refused placement raised no event. `heard` is still 0 because the second pond was placed
    // after the hub had gone.
    EXPECT_EQ(instantiated.size(), 2u);
    EXPECT_EQ(heard, 0);

    // The add-ons start with their piece's state.
    EXPECT_EQ(first->GetComponent<PondProbe>()->startState, "Placed");
    EXPECT_EQ(preview->GetComponent<PondProbe>()->startState, "Preview");

    builder->ChangeMode(BuildMode::None); // the preview leaves at once
    EXPECT_EQ(builder->CurrentPreview(), nullptr);
    EXPECT_EQ(BuildingSystem::CountPieces("Water"), 2);
    // A category without pieces counts as 0.
    EXPECT_EQ(BuildingSystem::CountPieces("Tree"), 0);
    World().Step();
    // After a frame the preview's object is gone from the scene as well; the two placed ponds
    // remain.
    EXPECT_EQ(FindObjectsOfType<Piece>().size(), 2u);
}

TEST_F(BuildingTest, APieceAimedNearASocketOfAPlacedPieceStandsOnIt) {
    Piece* wall = Place(2, {0, 0, 0});
    ASSERT_NE(wall, nullptr);
    builder->SelectPrefab(Catalogue(3));
    builder->ChangeMode(BuildMode::Placement);
    // The wall's top is at y = 2 with a socket at x = 0, so the ray lands beside the socket and
    // not on it.
    Aim({0.2f, 10, -1}, {0.2f, 2, 0}); // meets the wall's top 0.2 from its socket
    builder->UpdateBuilder();
    EXPECT_EQ(builder->CurrentSocket(), wall->Sockets().front());
    // The preview takes the socket's position, x = 0, and not the point the ray hit, x = 0.2.
    ExpectNear(builder->CurrentPreview()->Object().Position(), {0, 2, 0}, "on the socket");
    ASSERT_NE(builder->PlacePrefab(), nullptr);
    EXPECT_EQ(instantiated.back(), "Tree Placed on a socket");

    Aim({0.9f, 10, -1}, {0.9f, 2, 0}); // too far from the socket: where the ray met the wall
    builder->UpdateBuilder();
    EXPECT_EQ(builder->CurrentSocket(), nullptr);
    // With no socket in reach the preview stays at the hit point itself, x = 0.9.
    ExpectNear(builder->CurrentPreview()->Object().Position(), {0.9f, 2, 0}, "off the socket");
}

TEST_F(BuildingTest, DestructionAndEditionTakeThePlacedPieceAimedAt) {
    Piece* pond = Place(1, {0, 0, 0});
    Piece* wall = Place(2, {10, 0, 0});
    // Turned after placing, so that the edition check further down can tell a kept rotation from
    // the default one.
    wall->Object().SetRotation(Quaternion::Euler(0, 30, 0));

    builder->ChangeMode(BuildMode::Destruction);
    Aim({0, 10, -10}, {0, 0, 0});
    builder->UpdateBuilder();
    EXPECT_EQ(builder->CurrentTarget(), pond);
    // Being aimed at in destruction mode changes the piece's state; the builder has to undo this
    // when the aim moves away.
    EXPECT_EQ(pond->State(), PieceState::Removal);
    EXPECT_EQ(BuildingSystem::CountPieces("Water"), 1); // a target is still placed
    // This ray meets the ground far from both pieces, so the update drops the target.
    Aim({0, 10, -10}, {-20, 0, 0});
    builder->UpdateBuilder();
    EXPECT_EQ(builder->CurrentTarget(), nullptr);
    EXPECT_EQ(pond->State(), PieceState::Placed); // no longer aimed at
    Aim({0, 10, -10}, {0, 0, 0});
    World().Step();
    EXPECT_TRUE(builder->DestroyPrefab());
    // The event text holds the state at the time of the call: "Removal" shows that the listener
    // still saw the targeted piece.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Pond Removal"})); // raised while it is still there
    EXPECT_EQ(BuildingSystem::CountPieces("Water"), 0);               // and no longer counted
    // The target went with the pond, so a second call has nothing to destroy and returns false.
    EXPECT_FALSE(builder->DestroyPrefab());
    World().Step();
    EXPECT_EQ(BuildingSystem::LivePieces().size(), 1u);

    // Edition picks the wall up: it goes, and comes back as the preview with its rotation.
    builder->ChangeMode(BuildMode::Edition);
    // The camera still looks at the spot where the pond stood, so there is no piece to pick up.
    EXPECT_FALSE(builder->EditPrefab());
    Aim({10, 10, -10}, {10, 1, 0});
    builder->UpdateBuilder();
    EXPECT_EQ(wall->State(), PieceState::Edit);
    // Picking up removes the wall, selects its catalogue template and switches to placement in one
    // call. `wall` must not be used after this.
    EXPECT_TRUE(builder->EditPrefab());
    EXPECT_EQ(destroyed.back(), "Wall Edit");
    EXPECT_EQ(builder->CurrentMode(), BuildMode::Placement);
    EXPECT_EQ(builder->SelectedPrefab(), Catalogue(2));
    ASSERT_NE(builder->CurrentPreview(), nullptr);
    EXPECT_LT(Quaternion::Angle(builder->CurrentPreview()->Object().Rotation(), Quaternion::Euler(0, 30, 0)),
              0.01f);
    EXPECT_EQ(BuildingSystem::CountPieces("Wall"), 1); // the preview only
    EXPECT_FALSE(builder->DestroyPrefab());            // not in destruction mode
}

TEST_F(BuildingTest, StoragePutsThePlacedPiecesBackAfterARestart) {
    Piece* pond = Place(1, {3, 0, 4});
    // Turned directly and not through the builder, so the stored value has to come from the
    // piece's current transform.
    pond->Object().SetRotation(Quaternion::Euler(0, 45, 0));
    Piece* wall = Place(2, {-7.25f, 0, 1.5f});
    builder->SelectPrefab(Catalogue(3)); // a preview is never stored
    builder->ChangeMode(BuildMode::Placement);
    auto* storage = SceneObject::Create("Storage")->AddComponent<BuildStorage>();
    EXPECT_EQ(BuildStorage::Instance(), storage);
    storage->Save();
    const auto stored = nlohmann::json::parse(Prefs::GetString(BuildStorage::kDefaultKey));
    // Three pieces exist, but two are stored: the tree is a preview. The entries follow the order
    // of placing.
    ASSERT_EQ(stored["pieces"].size(), 2u);
    EXPECT_EQ(stored["pieces"][0]["id"], 1);
    EXPECT_EQ(stored["pieces"][1]["id"], 2);
    // What the ray found, to the last bit.
    const Vector3 pondPosition = pond->Object().Position(), wallPosition = wall->Object().Position();
    // Copied by value before Restart, because the pieces do not outlive their world.
    const Quaternion pondRotation = pond->Object().Rotation();
    ExpectNear(pondPosition, {3, 0, 4}, "pond");

    Restart();
    // The catalogue has to be there before the storage loads, since a stored entry holds only an
    // id that is looked up in it.
    BuildScene();
    SceneObject::Create("Storage")->AddComponent<BuildStorage>(); // loads when it starts
    // The storage loads when it starts, and that happens in this frame.
    World().Step();
    std::vector<Piece*> pieces = BuildingSystem::LivePieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->PieceName(), "Pond");
    // Compared exactly and not with ExpectNear: saving as text and reading back must not change a
    // single bit.
    EXPECT_EQ(pieces[0]->Object().Position(), pondPosition);
    EXPECT_EQ(pieces[0]->Object().Rotation(), pondRotation);
    EXPECT_EQ(pieces[0]->State(), PieceState::Placed);
    EXPECT_EQ(pieces[0]->GetComponent<PondProbe>()->startState, "Placed"); // a restored pond starts placed
    EXPECT_EQ(pieces[1]->PieceName(), "Wall");
    EXPECT_EQ(pieces[1]->Object().Position(), wallPosition);
    // The listener was attached before the load, so an empty list shows that restoring raises no
    // PieceInstantiated event.
    EXPECT_TRUE(instantiated.empty()); // nothing was built

    // Bad stored entries are skipped with an error naming the key, the entry and the field.
    Prefs::SetString(BuildStorage::kDefaultKey,
                     R"({"pieces": [{"id": 2, "position": [1, 0, 1], "rotation": [0, 0, 0, 1]},
        {"id": 9, "position": [0, 0, 0], "rotation": [0, 0, 0, 1]},
        {"id": 3, "position": [0, 0], "rotation": [0, 0, 0, 1]},
        {"id": "Tree", "position": [0, 0, 0], "rotation": [0, 0, 0, 1]},
        {"id": 3, "position": [0, 0, 0]}]})");
    // Load returns how many pieces it put back: entry 0 is good, and entries 1 to 4 each break one
    // field. A bad entry does not stop those after it.
    EXPECT_EQ(BuildStorage::Instance()->Load(), 1);
    // The number that follows is the entry's index in the stored array, counted from 0.
    const std::string key = "BuildStorage: preference 'BuildStorage_PlacedPieces', piece ";
    EXPECT_TRUE(Log::Contains(key + "1: field 'id': the catalogue has no piece 9; skipped", LogLevel::Error));
    EXPECT_TRUE(Log::Contains(key + "2: field 'position' must be three numbers; skipped", LogLevel::Error));
    EXPECT_TRUE(Log::Contains(key + "3: field 'id' must be a whole number; skipped", LogLevel::Error));
    EXPECT_TRUE(Log::Contains(key + "4: field 'rotation' is missing; skipped", LogLevel::Error));
    Prefs::SetString(BuildStorage::kDefaultKey, "[1, 2");
    // Text that does not parse gives 0 pieces and a logged error; no exception reaches the caller.
    EXPECT_EQ(BuildStorage::Instance()->Load(), 0);
    EXPECT_TRUE(
        Log::Contains("BuildStorage: preference 'BuildStorage_PlacedPieces' is not JSON", LogLevel::Error));
}

} // namespace
