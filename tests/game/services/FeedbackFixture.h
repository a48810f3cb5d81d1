#pragma once

// The game's feedback set-up from content: the HUD canvas with its hub, the
// health-bar canvas, the spawner's feedback side, the pool "EffectPool" and
// the audio manager, under a main camera at (0, 0, -10) looking along +z.

#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/CallLog.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolManager.h"
#include "tests/support/WorldTest.h"

#include <string>

namespace primeval::testing {

class FeedbackTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        World().SetFrameTime(1.0 / 60.0);
        if (!sceneName.empty()) World().ReplaceActiveScene(sceneName);
        engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        for (const char* path : {"Audio/AudioManager", "EffectPool/EffectPool", "UI/GameUI"})
            engine::Instantiate(*engine::Resources::Load<engine::Template>(path));
        spawner = SpawnManager::Instance.Get();
        hub = UIMainScene::Instance.Get();
        pool = platform::pool::PoolManager::Find(SpawnManager::kEffectPool);
        World().Step();
    }

    // An object of the HUD canvas by its path below the canvas ("PickUps").
    engine::SceneObject& Hud(const std::string& path) const {
        return engine::Require(hub->Object().Find(path), path.c_str());
    }

    // The name of the scene the set-up is built in; empty: the world's first scene.
    std::string sceneName;
    engine::Camera* camera = nullptr;
    SpawnManager* spawner = nullptr;
    UIMainScene* hub = nullptr;
    platform::pool::Pool* pool = nullptr;
};

} // namespace primeval::testing
