/*
 * Builds a flat terrain, a player and a teleport map in code, then drives the map with simulated
 * mouse input and world frames. The checks cover the conversion between world and map points, zoom
 * and pan, the choice of a destination by click, and the icons of marked objects. A destination
 * click needs a teleport handed to the map first, and its result shows in that teleport's target
 * and in the map letting go of it. Input takes effect when the world steps, so a step stands
 * between an action and its check.
 */
#include "game/ui/game/map/TeleportMiniMapClickEvent.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/player/Player.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/world/Teleport.h"
#include "game/ui/game/UIMainScene.h"
#include "game/ui/game/map/MiniMapElement.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/services/FeedbackFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 2048 x 2048 terrain whose base stands at y 50 (flat, 10 above its base),
// the player, and the map on a screen overlay: its centre at the screen's
// centre (640, 360), 720 pixels a side at scale 1, so a screen point (px, py)
// is the map point (px - 640, py - 360).
class WorldMapTest : public primeval::testing::FeedbackTest {
protected:
    static SceneObject* MakeRect(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size) {
        SceneObject* o = SceneObject::Create(name);
        o->SetParent(parent, false);
        RectTransform& rt = RectTransform::Of(*o);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return o;
    }
    // The banners' shown texts.
    std::vector<std::string> Banners() const {
        std::vector<std::string> out;
        // Texts on inactive objects are skipped, so a banner that is not showing cannot satisfy a
        // check.
        for (Text* t : Hud("PickUps").GetComponentsInChildren<Text>())
            if (t->Object().ActiveInHierarchy()) out.push_back(t->GetText());
        return out;
    }
    void SetUp() override {
        FeedbackTest::SetUp();
        // The resolution fixes where the overlay's centre lies, and the clicks in the tests are
        // written for 1280 x 720.
        Screen::SetResolution(1280, 720);
        Layers::SetName(8, "WalkLayer");
        Layers::SetName(4, "Water");
        auto data = std::make_shared<TerrainData>();
        data->SetHeightmapResolution(33);
        data->SetSize({2048, 100, 2048});
        // A height is a fraction of the terrain's 100 units: 0.1 x 100 is 10 above the base at 50,
        // so the surface lies at y 60, where the player is placed. The 33 x 33 grid matches the
        // heightmap resolution set above.
        data->SetHeights(0, 0, std::vector<std::vector<float>>(33, std::vector<float>(33, 0.1f)));
        SceneObject* ground = SceneObject::Create("Terrain");
        ground->SetPosition({0, 50, 0});
        ground->SetLayer(8);
        ground->AddComponent<Terrain>()->SetTerrainData(data);
        ground->AddComponent<TerrainCollider>();
        player = SceneObject::Create("Player");
        player->AddComponent<Player>();
        player->SetPositionAndRotation({1024, 60, 512}, Quaternion::Euler(0, 30, 0));

        SceneObject* canvas = SceneObject::Create("MapCanvas");
        canvas->AddComponent<Canvas>()->SetSortingOrder(10);
        canvas->AddComponent<GraphicRaycaster>();
        SceneObject* root = MakeRect(canvas, "MapRoot", {0, 0}, {720, 720});
        // The root stays inactive until the map's fields and the hub's references are set, so that
        // its activation below finds them filled.
        root->SetActive(false);
        map = root->AddComponent<TeleportMiniMapClickEvent>();
        SceneObject* image = MakeRect(root, "Map", {0, 0}, {720, 720});
        image->AddComponent<Image>();
        map->mapBtn = image->AddComponent<Button>();
        map->IconParent = MakeRect(root, "Icons", {0, 0}, {720, 720});
        map->playerIcon = MakeRect(root, "PlayerIcon", {0, 0}, {40, 40});
        map->GuidePoint = MakeRect(root, "Guide", {0, 0}, {10, 10});
        auto icon = std::make_shared<Template>();
        SceneObject* iconRoot = SceneObject::CreateTemplateObject("Icon");
        iconRoot->AddComponent<Image>();
        icon->SetRoot(iconRoot);
        map->IconTemplate = icon;
        // The hub needs both references: the click test expects the panel to be closed after a
        // destination is chosen.
        hub->miniMapClick = map;
        hub->MiniMapPanel = root;
        root->SetActive(true);
        World().Step();
    }
    // Hands the map a teleport whose caster is the player, without reopening the map. The click
    // test toggles the map afterwards, before it looks at the guide.
    Teleport& Waiting() {
        auto* t = SceneObject::Create("Teleport")->AddComponent<Teleport>();
        t->caster = player;
        map->teleport = t;
        return *t;
    }
    // Takes screen pixels, not map points. Two frames run after the press so that the caller sees
    // its outcome.
    void Click(Vector2 screen) {
        InputSystem& input = InputSystem::Current();
        input.MouseMove(screen);
        input.PressMouseButton(0);
        World().StepFrames(2);
    }

    SceneObject* player = nullptr;
    TeleportMiniMapClickEvent* map = nullptr;
};

// World x and z become map x and y, scaled by 720 / 2048 about the terrain's middle. For z 512
// that is (512 - 1024) x 720 / 2048 = -180.
TEST_F(WorldMapTest, WorldPointsMapToTheSquareAndBack) {
    EXPECT_EQ(map->WorldToMap(1024, 1024), Vector2(0, 0));
    EXPECT_EQ(map->WorldToMap(0, 0), Vector2(-360, -360));
    EXPECT_EQ(map->WorldToMap(2048, 512), Vector2(360, -180));
    EXPECT_EQ(map->MapToWorld({0, 0}), Vector2(1024, 1024));
    EXPECT_EQ(map->MapToWorld({-360, 360}), Vector2(0, 2048));
    // The player's marker: its place, and its heading about the screen axis.
    World().Step();
    EXPECT_EQ(map->playerIcon->LocalPosition().x, 0.0f);
    EXPECT_EQ(map->playerIcon->LocalPosition().y, -180.0f);
    // A yaw of 30 turns clockwise seen from above, which is a negative turn about the screen's z
    // axis: 360 - 30 = 330.
    EXPECT_NEAR(map->playerIcon->LocalRotation().EulerAngles().z, 330.0f, 1e-3f);
}

TEST_F(WorldMapTest, ZoomAllowsAPanOfAtMostTheGrownPartAndScaleOneNone) {
    InputSystem& input = InputSystem::Current();
    // Press, move and release each get a frame of their own, so the map sees a drag with a
    // distance between two frames.
    auto drag = [&](Vector2 from, Vector2 by) {
        input.MouseMove(from);
        input.MouseButtonDown(0);
        World().Step();
        input.MouseMove(from + by);
        World().Step();
        input.MouseButtonUp(0);
        World().Step();
    };
    drag({640, 360}, {300, 0});
    EXPECT_EQ(map->Object().LocalPosition().x, 0.0f); // scale 1: the map cannot move
    map->ValueChanged(0.5f);
    EXPECT_EQ(map->Object().LocalScale().x, 2.0f);
    // At scale 2 the map is 1440 pixels wide, 720 more than before, which leaves 360 to either
    // side. The drag of (500, -450) is therefore cut to (360, -360).
    drag({640, 360}, {500, -450});
    EXPECT_EQ(map->Object().LocalPosition().x, 360.0f);
    EXPECT_EQ(map->Object().LocalPosition().y, -360.0f);
    EXPECT_EQ(map->SetVec, Vector3(360, -360, 0));
    // A press that does not start on the map image (now x 280..1720 on screen) does not pan.
    drag({100, 100}, {-100, 100});
    EXPECT_EQ(map->Object().LocalPosition(), Vector3(360, -360, 0));
    // The shift of 360 is exactly the pan limit at scale 2, so the clamp does not alter it.
    map->ResetCenter(); // the marker at (0, -180) x 2 comes to the middle
    EXPECT_EQ(map->Object().LocalPosition(), Vector3(0, 360, 0));
}

TEST_F(WorldMapTest, AClickSendsTheWaitingTeleportToTheClampedPointAtWorldHeight) {
    // No teleport waiting: no guide, and a click changes nothing.
    EXPECT_FALSE(map->GuidePoint->ActiveSelf());
    Click({640, 360});
    EXPECT_EQ(player->Position(), Vector3(1024, 60, 512));

    Teleport& t = Waiting();
    // Reopening the map lets it show the guide for the teleport that has just been handed over.
    map->Object().SetActive(false);
    map->Object().SetActive(true);
    EXPECT_TRUE(map->GuidePoint->ActiveSelf());
    // The point is one pixel inside the edges: map (-359, -359) is about 2.8 in world x and z,
    // below the lower bound of 100 on both axes.
    Click({281, 1}); // the map's lower-left corner: (0, 0), clamped to (100, 100)
    EXPECT_EQ(t.targetPostion, Vector3(100, 60, 100)); // the base at 50 and 10 above it
    EXPECT_FALSE(map->teleport);
    EXPECT_FALSE(map->Object().ActiveSelf()); // the hub closed the map
    // The target is set by the click, but the player moves only after a delay, so the test waits
    // 3.1 seconds before it reads the position.
    World().StepSeconds(3.1);
    EXPECT_EQ(player->Position(), Vector3(100, 60, 100));
}

TEST_F(WorldMapTest, AWaterOnlyTeleportRefusesLandAndGoesTwoBelowTheSurface) {
    map->IsWalk = false;
    SceneObject* water = SceneObject::Create("Lake");
    water->SetLayer(4);
    auto* box = water->AddComponent<BoxCollider>();
    // The lake is a trigger, so this also requires the map's search for water to find trigger
    // colliders.
    box->SetIsTrigger(true);
    box->SetSize({400, 1, 400});
    // The lake spans 824 to 1224 in x and z. The first click is 200 pixels off centre on both
    // axes, about 569 world units, and so misses it. The box is 1 high around 70.5, which puts its
    // top at 71.
    water->SetPosition({1024, 70.5f, 1024});
    Teleport& t = Waiting();
    Click({640 + 200, 360 + 200}); // world (1433.6, 1433.6): land
    // A refused click keeps the teleport and leaves the map open, so the player can choose again.
    EXPECT_TRUE(map->teleport);
    EXPECT_TRUE(map->Object().ActiveSelf());
    const auto banners = Banners();
    EXPECT_NE(std::find(banners.begin(), banners.end(), "Wrong Location"), banners.end());
    EXPECT_NE(std::find(banners.begin(), banners.end(), "Please click on the water"), banners.end());
    Click({640, 360}); // the lake's middle: its top at 71
    EXPECT_FALSE(map->teleport);
    // The height comes from the water's top, 71 - 2 = 69, and not from the terrain's surface at
    // 60.
    EXPECT_NEAR(t.targetPostion.y, 69.0f, 1e-3f);
}

TEST_F(WorldMapTest, AReleaseAfterAPanChoosesNoDestination) {
    Waiting();
    InputSystem& input = InputSystem::Current();
    input.MouseMove({640, 360});
    input.MouseButtonDown(0);
    World().Step();
    // At scale 1 the map cannot move, so the cursor is still over the image at release. The drag
    // alone has to keep this release from counting as a click.
    input.MouseMove({700, 360});
    World().Step();
    input.MouseButtonUp(0);
    World().StepFrames(2);
    EXPECT_TRUE(map->teleport); // still waiting
    // A plain click at the same starting point is accepted, so the drag leaves no state behind
    // that blocks later clicks.
    Click({640, 360});
    EXPECT_FALSE(map->teleport);
}

TEST_F(WorldMapTest, MarkedObjectsGetOneIconWhereTheyStood) {
    auto sprite = std::make_shared<Sprite>();
    SceneObject* nest = SceneObject::Create("Nest");
    nest->SetPosition({512, 0, 1536});
    // The sprite is assigned after the component is added, and the icon appears in the next frame
    // with that sprite.
    nest->AddComponent<MiniMapElement>()->Icon = sprite;
    World().Step();
    // Asserted rather than expected, because the next line takes the first child.
    ASSERT_EQ(map->IconParent->ChildCount(), 1);
    SceneObject& icon = *map->IconParent->GetChild(0);
    EXPECT_EQ(icon.LocalPosition(), Vector3(-180, 180, 0));
    EXPECT_EQ(icon.GetComponent<Image>()->GetSprite(), sprite);
    EXPECT_EQ(icon.GetComponent<Image>()->OverrideSprite(), sprite);
    EXPECT_EQ(RectTransform::Of(icon).SizeDelta(), Vector2(60, 60));
    // An icon that followed the nest would move to (-360, -360).
    nest->SetPosition({0, 0, 0});
    World().Step();
    EXPECT_EQ(icon.LocalPosition(), Vector3(-180, 180, 0)); // icons do not follow
}

} // namespace
