/*
 * Checks the helpers of Utils for duration text, casts that skip an object, reach between
 * colliders, pitch clamping, random points on walkable ground, and key, scroll, touch and pointer
 * input. The tests build small scenes from two-unit boxes or a generated terrain, so the expected
 * distances can be worked out by hand. Input tests queue an event and then step the world before
 * reading it. Casts change layers for a moment, so those tests compare the layers before, during
 * and after.
 */
#include "game/core/Utils.h"

#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/WorldTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace engine;
using RPGTool::Utils;

namespace {

class UtilsTest : public primeval::testing::WorldTest {
protected:
    // Makes a cube with its faces 1 from the centre. The position is set after the parent, so it
    // has the last word on where the box stands.
    static BoxCollider& Box(const std::string& name, const Vector3& position, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name);
        if (parent) o->SetParent(parent, false);
        o->SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        return *box;
    }
    // A 64 x 64 terrain at the origin, flat but for a steep band from x 32 to 40.
    void Terrain64() {
        auto data = std::make_shared<TerrainData>();
        data->SetHeightmapResolution(33);
        data->SetSize({64, 20, 64});
        std::vector<std::vector<float>> heights(33, std::vector<float>(33));
        // 33 samples over 64 units lie 2 apart, so samples 16 to 20 cover x 32 to 40. The odd
        // ones, at x 34 and 38, are raised to 0.5 x 20 = 10, a climb of 10 within 2 units.
        for (auto& row : heights)
            for (int x = 0; x < 33; ++x) row[x] = x >= 16 && x <= 20 ? 0.5f * static_cast<float>(x % 2) : 0;
        data->SetHeights(0, 0, heights);
        SceneObject::Create("Terrain")->AddComponent<Terrain>()->SetTerrainData(data);
    }
};

TEST_F(UtilsTest, PrettySecondsShowsTheLargestPartsOfADuration) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Zero parts are left out, and hours, minutes and seconds each bring a leading space while
    // days do not. 93784.5 is 86400 + 7200 + 180 + 4.5. The float nearest 1.05 lies just below it
    // and so shows as 1.0. A tiny 0.04 still prints as " 0.0s", unlike an exact 0.
    const Case cases[] = {
        {0, "0s"},       {90, " 1m 30s"},  {3600, " 1h"},
        {172800, "2d"},  {2.5f, " 2.5s"},  {1.05f, " 1.0s"},
        {2.3f, " 2.3s"}, {0.04f, " 0.0s"}, {93784.5f, "1d 2h 3m 4.5s"},
        {61, " 1m 1s"},  {-5, "0s"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::PrettySeconds(c.seconds), c.text) << c.seconds;
    EXPECT_THROW(Utils::PrettySeconds(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(Utils::PrettySeconds(Mathf::Infinity), std::invalid_argument);
}

// The ray along +z meets the rock's parts before the wall, so a hit on the wall proves that they
// were skipped. The layers are compared after hits, a miss and an error, as each way out must
// restore them.
TEST_F(UtilsTest, CastsDoNotSeeTheIgnoredObjectAndPutItsLayersBack) {
    // A rock of three parts in front of a wall; one part is inactive.
    BoxCollider& rock = Box("Rock", {0, 0, 5});
    SceneObject& part = Box("Part", {0, 0, 10}, &rock.Object()).Object();
    SceneObject& hidden = Box("Hidden", {0, 0, 12}, &rock.Object()).Object();
    part.SetLayer(9);
    hidden.SetLayer(3);
    hidden.SetActive(false);
    Box("Wall", {0, 0, 20});
    auto layers = [&] { return std::vector<int>{rock.Object().Layer(), part.Layer(), hidden.Layer()}; };
    const std::vector<int> before = layers();
    const int everything = Physics::kDefaultRaycastLayers;

    RaycastHit hit;
    ASSERT_TRUE(Utils::RaycastWithout({0, 0, 0}, {0, 0, 1}, hit, 100, rock.Object(), everything));
    EXPECT_EQ(hit.collider->Object().Name(), "Wall");
    EXPECT_EQ(layers(), before);
    // Ignoring a child does not ignore its parent: the rock at z 5 still stops the line.
    ASSERT_TRUE(Utils::LinecastWithout({0, 0, 0}, {0, 0, 30}, hit, part, everything));
    EXPECT_EQ(hit.collider->Object().Name(), "Rock");
    EXPECT_EQ(layers(), before);
    ASSERT_TRUE(Utils::SphereCastWithout({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, rock.Object(), everything));
    EXPECT_EQ(hit.collider->Object().Name(), "Wall");
    // The wall's near face is at z 19, beyond the length of 15.
    EXPECT_FALSE(Utils::RaycastWithout({0, 0, 0}, {0, 0, 1}, hit, 15, rock.Object(), everything)); // a miss
    EXPECT_EQ(layers(), before);
    // Three matches the rock and its two children; entries piling up over the four casts would
    // make ten.
    EXPECT_EQ(Utils::castBackups.size(), 3u);

    // A cast that fails with an error puts the layers back too.
    std::vector<int> during;
    EXPECT_THROW(Utils::CastWithout(rock.Object(),
                                    [&]() -> bool {
                                        // Taken while the cast runs: the rock and both children,
                                        // the inactive one included, sit on layer 2 at that
                                        // moment.
                                        during = layers();
                                        throw std::runtime_error("cast failed");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(during, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(layers(), before);
}

TEST_F(UtilsTest, ReachAndDistanceBetweenColliders) {
    BoxCollider& a = Box("A", {0, 0, 0});
    BoxCollider& b = Box("B", {0, 0, 10});
    // The centres are 10 apart and each box takes up 1 of that, which leaves 8.
    EXPECT_FLOAT_EQ(Utils::ClosestDistance(a, b), 8.0f);
    EXPECT_FLOAT_EQ(Utils::ClosestDistance(a, Box("Near", {0, 1.5f, 1.5f})), 0.0f);

    EXPECT_TRUE(Utils::IsReachableVertically(a, b, 20));
    EXPECT_FALSE(Utils::IsReachableVertically(a, b, 5)); // b's face is 9 away
    // The wall spans y -10 to 10, so no line between the two boxes can pass over or under it.
    Box("Wall", {0, 0, 5}).SetSize({20, 20, 1});
    EXPECT_FALSE(Utils::IsReachableVertically(a, b, 20));
}

// The line from the top is allowed the maximum distance less 1, half of a's height. With 10.5 that
// leaves 9.5, enough for 9.045; with 9.5 it leaves 8.5, which is too short.
TEST_F(UtilsTest, ReachFromTheTopCountsHalfTheOriginsHeightLess) {
    BoxCollider& a = Box("A", {0, 0, 0}); // centre y 0, top y 1
    BoxCollider& b = Box("B", {0, 0, 10});
    b.SetSize({2, 4, 2}); // centre y 0, top y 2, bottom y -2
    // A low wall halfway (up to y 1.25) blocks every line from a's centre and
    // all but the line from a's top to b's top, which meets b's face 9.045 away.
    Box("Low wall", {0, -5, 5}).SetSize({20, 12.5f, 1});
    struct Case {
        float maxDistance;
        bool reachable;
    };
    for (const Case& c : {Case{10.5f, true}, Case{9.5f, false}, Case{30, true}})
        EXPECT_EQ(Utils::IsReachableVertically(a, b, c.maxDistance), c.reachable) << c.maxDistance;
}

TEST_F(UtilsTest, ClampRotationAroundXAxisKeepsThePitchInItsRange) {
    struct Case {
        float pitch, expected;
    };
    for (const Case& c : {Case{80, 30}, Case{-70, -30}, Case{10, 10}}) {
        const Quaternion q = Utils::ClampRotationAroundXAxis(Quaternion::Euler(c.pitch, 0, 0), -30, 30);
        EXPECT_FLOAT_EQ(q.w, 1.0f);
        // The result is scaled so that w is 1, which makes x the tangent of half the pitch: 80 is
        // clamped to 30 and gives tan 15, about 0.268.
        EXPECT_NEAR(q.x, std::tan(0.5f * c.expected * Mathf::Deg2Rad), 1e-6f) << c.pitch;
        EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    }
}

TEST_F(UtilsTest, RandomPointsOnTheWalkableGround) {
    Terrain64();
    const Vector3 centre(20, 3, 32);
    Random::StartRecording();
    // With 0 as the last argument the centre comes back untouched, still at height 3, and no
    // random number is drawn.
    EXPECT_EQ(Utils::ReachableRandomUnitCircleOnNavMesh(centre, 5, 0), centre);
    EXPECT_TRUE(Random::Draws().empty());

    for (int i = 0; i < 20; ++i) {
        const Vector3 p = Utils::RandomUnitCircleOnNavMesh(centre, 5);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        // The horizontal distance is held to three times the radius, not to the radius itself.
        EXPECT_LE(Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(centre.x, 0, centre.z)), 15.0f);
    }
    // Nowhere near the ground: the position itself.
    EXPECT_EQ(Utils::RandomUnitCircleOnNavMesh({-100, 0, -100}, 2), Vector3(-100, 0, -100));

    // Beside the steep band, the points handed out are reachable in a straight line.
    const Vector3 edge(30, 0, 32);
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = Utils::ReachableRandomUnitCircleOnNavMesh(edge, 6, 10);
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::Raycast(edge, p, hit, NavMesh::AllAreas)) << p.x << " " << p.z;
    }
}

// Down and up hold for the single step in which the key changes, pressed for as long as it is
// held. One key of the list is enough.
TEST_F(UtilsTest, KeysAndZoomInput) {
    InputSystem& input = InputSystem::Current();
    const std::vector<KeyCode> split{KeyCode::LeftShift, KeyCode::RightShift};
    input.KeyDown(KeyCode::RightShift);
    World().Step();
    EXPECT_TRUE(Utils::AnyKeyPressed(split));
    EXPECT_TRUE(Utils::AnyKeyDown(split));
    EXPECT_FALSE(Utils::AnyKeyUp(split));
    World().Step();
    EXPECT_TRUE(Utils::AnyKeyPressed(split));
    EXPECT_FALSE(Utils::AnyKeyDown(split));
    input.KeyUp(KeyCode::RightShift);
    World().Step();
    EXPECT_FALSE(Utils::AnyKeyPressed(split));
    EXPECT_TRUE(Utils::AnyKeyUp(split));
    EXPECT_FALSE(Utils::AnyKeyPressed({}));

    EXPECT_FLOAT_EQ(Utils::GetZoomUniversal(), 0.0f);
    input.Scroll({0, -3});
    World().Step();
    // Only the sign of the scroll counts: -3 becomes -1, and 0.5 below becomes 1.
    EXPECT_FLOAT_EQ(Utils::GetAxisRawScrollUniversal(), -1.0f);
    EXPECT_FLOAT_EQ(Utils::GetZoomUniversal(), -1.0f); // a mouse is present
    input.Scroll({0, 0.5f});
    World().Step();
    EXPECT_FLOAT_EQ(Utils::GetZoomUniversal(), 1.0f);

    EXPECT_FLOAT_EQ(Utils::GetPinch(), 0.0f);
    input.TouchDown(0, {100, 100});
    input.TouchDown(1, {200, 100});
    World().Step();
    // Two fingers that have just landed have no earlier distance to compare with. Afterwards the
    // gap grows from 100 to 150, which gives 50.
    EXPECT_FLOAT_EQ(Utils::GetPinch(), 0.0f);
    input.TouchMove(1, {250, 100});
    World().Step();
    EXPECT_FLOAT_EQ(Utils::GetPinch(), 50.0f);
}

class CursorOverInterfaceTest : public primeval::testing::UiTest {};

TEST_F(CursorOverInterfaceTest, TheMouseOrAnyTouchOverAnElementCounts) {
    InputSystem& input = InputSystem::Current();
    // The panel covers the point (640, 360) but not (10, 10).
    MakeImage(MakeCanvas("Canvas"), "Panel", {0, 0}, {400, 200});
    World().Step();
    EXPECT_FALSE(Utils::IsCursorOverUserInterface());
    input.MouseMove({640, 360});
    World().Step();
    EXPECT_TRUE(Utils::IsCursorOverUserInterface());
    input.MouseMove({10, 10});
    World().Step();
    EXPECT_FALSE(Utils::IsCursorOverUserInterface());

    // The mouse still rests at (10, 10), so from here on a touch alone can make the answer true.
    input.TouchDown(3, {10, 10});
    input.TouchDown(4, {640, 360});
    World().Step();
    EXPECT_TRUE(Utils::IsCursorOverUserInterface()); // the second finger is
    input.TouchUp(4);
    World().StepFrames(2);
    EXPECT_FALSE(Utils::IsCursorOverUserInterface());

    events->SetEnabled(false); // no event system: nothing is over the interface
    EXPECT_FALSE(Utils::IsCursorOverUserInterface());
}

} // namespace
