#pragma once

// A test world with the scenes the player's record lives in, built in code:
// a scene of a given name with its main camera and Manager, the spawner, the
// hub asked for, and the player's creature with its record and equipment.
//
// The spawner and the game hub still record their calls (SeamLog); the
// helpers at the end read the record's calls to them from there.

#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SeamLog.h"
#include "game/creature/core/Manager.h"
#include "game/home/Child.h"
#include "game/home/UIHomeScene.h"
#include "game/player/Player.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"
#include "tests/support/WorldTest.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace primeval::testing {

class PlayerSceneTest : public WorldTest {
protected:
    enum class Hub { None, Game, Home };

    void Configure(engine::WorldSettings& s) override { s.contentFolder = TestContentFolder() / "game"; }

    // Replaces the active scene by an empty one named `name` with the main
    // camera and its Manager, a spawner (unless `spawner` is false) and the hub.
    void BuildScene(std::string_view name, Hub hub, bool spawner = true) {
        World().ReplaceActiveScene(std::string(name));
        engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<Manager>();
        if (spawner) engine::SceneObject::Create("Spawner")->AddComponent<SpawnManager>();
        if (hub == Hub::Game) engine::SceneObject::Create("UIMainScene")->AddComponent<UIMainScene>();
        if (hub == Hub::Home)
            engine::Instantiate(*engine::Resources::Load<engine::Template>("player/HomeHud"));
    }

    // The player's creature with its record, equipment and creature (maximum health 250).
    Player& AddPlayer() {
        engine::SceneObject* o =
            engine::Instantiate(*engine::Resources::Load<engine::Template>("player/Player"));
        return *o->GetComponent<Player>();
    }

    // A scene with the player, started (its Start has run).
    Player& StartedPlayer(std::string_view scene, Hub hub) {
        BuildScene(scene, hub);
        Player& p = AddPlayer();
        World().Step();
        return p;
    }

    Child& AddChild() {
        engine::SceneObject* o =
            engine::Instantiate(*engine::Resources::Load<engine::Template>("player/Child"));
        return *o->GetComponent<Child>();
    }

    // ---- what the record told the spawner and the game hub
    static std::size_t Calls(std::string_view operation) { return SeamLog::Count(operation); }
    static std::size_t LevelUpEffects() {
        return std::count_if(SeamLog::Calls().begin(), SeamLog::Calls().end(), [](const SeamLog::Call& c) {
            return c.operation == "SpawnManager.SpawnEffect" &&
                   c.arguments.ends_with(", Effect/LevelUpEffect");
        });
    }
    static std::size_t LevelUpBanners() {
        return std::count_if(SeamLog::Calls().begin(), SeamLog::Calls().end(), [](const SeamLog::Call& c) {
            return c.operation == "SpawnManager.SpawnUI" &&
                   c.arguments == "LevelUp, Level Up, Increase Attack Power, LevelUp, ";
        });
    }
    // The game hub's updates in order, as "Name current max" and "script Name".
    static std::vector<std::string> GameHud() {
        std::vector<std::string> out;
        for (const SeamLog::Call& c : SeamLog::Calls()) {
            if (c.operation == "UIMainScene.UpdateData") {
                std::string text = c.arguments;
                std::erase(text, ',');
                out.push_back(text);
            } else if (c.operation == "UIMainScene.UpdateScripts") {
                out.push_back("script " + c.arguments);
            }
        }
        return out;
    }

    // ---- the home hub's displays
    static Home::UIHomeScene& HomeHud() { return *Home::UIHomeScene::Instance; }
    static float Fill(const engine::Ref<engine::Image>& bar) { return bar->FillAmount(); }
};

} // namespace primeval::testing
