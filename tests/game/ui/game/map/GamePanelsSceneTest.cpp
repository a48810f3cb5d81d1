// The game HUD from content with its world map and encyclopedia: a teleport
// waiting on the map as the teleport skill leaves it, a click on the map, and
// the encyclopedia after a kill.
#include "engine/audio/AudioRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/system/Screen.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Button.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/world/Teleport.h"
#include "game/ui/game/map/TeleportMiniMapClickEvent.h"
#include "tests/game/services/FeedbackFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class GamePanelsSceneTest : public primeval::testing::FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        Screen::SetResolution(1280, 720);
        auto data = std::make_shared<TerrainData>();
        data->SetHeightmapResolution(33);
        data->SetSize({2048, 100, 2048});
        data->SetHeights(0, 0, std::vector<std::vector<float>>(33, std::vector<float>(33, 0.25f)));
        SceneObject* ground = SceneObject::Create("Terrain");
        ground->SetPosition({0, 20, 0});
        ground->AddComponent<Terrain>()->SetTerrainData(data);
        ground->AddComponent<TerrainCollider>();
        player = SceneObject::Create("Player");
        player->AddComponent<Player>();
        player->SetPosition({300, 45, 300});
        World().Step();
    }
    SceneObject* player = nullptr;
};

TEST_F(GamePanelsSceneTest, TheMapSendsTheWaitingTeleportAndTheEncyclopediaUnlocksAKilledSpecies) {
    TeleportMiniMapClickEvent* map = hub->miniMapClick.Get();
    ASSERT_NE(map, nullptr);
    // As the skill does: the shipped marker at the player, handed to the map, and the map opened.
    SceneObject* marker = Instantiate(*Resources::Load<Template>("Skills/Effects/TeleportMarker"),
                                      player->Position(), Quaternion::Identity());
    auto* teleport = marker->GetComponent<Teleport>();
    teleport->caster = player;
    map->teleport = teleport;
    hub->ShowPanel("MiniMapPanel");
    World().Step();
    ASSERT_TRUE(hub->MiniMapPanel->ActiveSelf());
    EXPECT_TRUE(map->GuidePoint->ActiveSelf());

    InputSystem& input = InputSystem::Current();
    input.MouseMove({640, 360}); // the map's centre: the terrain's middle
    input.PressMouseButton(0);
    World().StepFrames(2);
    EXPECT_FALSE(hub->MiniMapPanel->ActiveSelf());
    EXPECT_FALSE(map->teleport);
    EXPECT_TRUE(marker->Find("Glow")->ActiveSelf());
    World().StepSeconds(2.4);
    EXPECT_EQ(AudioRecorder::Current().Count("Teleport"), 0);
    World().StepSeconds(0.5);
    EXPECT_EQ(AudioRecorder::Current().Count("Teleport"), 1);
    EXPECT_EQ(player->Position(), Vector3(300, 45, 300));
    World().StepSeconds(0.2);
    EXPECT_EQ(player->Position(), Vector3(1024, 45, 1024)); // the base at 20 and 25 above it

    SceneObject& dinos = *hub->DinosPanel;
    hub->ShowPanel("DinosPanel");
    World().Step();
    Button* rex = dinos.Find("Buttons/Rex")->GetComponent<Button>();
    EXPECT_FALSE(rex->Interactable());
    hub->HidePanel("DinosPanel");
    Prefs::SetInt(std::string(PrefsKey::Keys::GameKill) + "Rex", 1);
    hub->ShowPanel("DinosPanel");
    World().Step();
    EXPECT_TRUE(rex->Interactable());
    EXPECT_FALSE(dinos.Find("Buttons/Brach")->GetComponent<Button>()->Interactable());
}

} // namespace
