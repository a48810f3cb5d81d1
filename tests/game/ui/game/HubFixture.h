#pragma once

// The game scene's hub from content with what its panels work with: the
// feedback set-up (FeedbackFixture.h), the Manager on the main camera, the
// advertising manager from content (stand-ins scripted per test, every ad
// loaded), the HUD navigation's minimap and the player's creature (a Troo made
// the player's, with its record).

#include "engine/audio/AudioRecorder.h"
#include "engine/core/DeviceClock.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/player/Player.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/hud_nav/HudNavigationSystem.h"
#include "tests/game/services/FeedbackFixture.h"

#include <string>

namespace primeval::testing {

class HubTest : public FeedbackTest {
protected:
    HubTest() { sceneName = "GameScene"; }
    void SetUp() override {
        FeedbackTest::SetUp();
        engine::DeviceClock::Set({2026, 3, 14, 12, 0, 0});
        manager = camera->Object().AddComponent<Manager>();
        nav = engine::SceneObject::Create("HUD Navigation")->AddComponent<platform::hud_nav::HudNavigationSystem>();
        ads = engine::Instantiate(*engine::Resources::Load<engine::Template>("Ads/MobileAdsManager"))
                  ->GetComponent<MobileAdsManager>();
        engine::SceneObject* troo =
            engine::Instantiate(*engine::Resources::Load<engine::Template>("Dinos/Troo"), engine::Vector3(0, 5, 0),
                                engine::Quaternion::Identity());
        creature = troo->GetComponent<Creature>();
        creature->IsPlayer = true;
        creature->UseAI = false;
        troo->AddComponent<Player>();
        hub->PlayerCreature = creature;
        World().StepSeconds(1.0); // every ad loaded
    }

    engine::SceneObject& Panel(const std::string& name) const { return Hud(name); }
    bool Shown(const std::string& name) const { return Hud(name).ActiveSelf(); }
    std::string TextOf(const std::string& path) const {
        return engine::Require(Hud(path).GetComponent<engine::Text>(), path.c_str()).GetText();
    }
    // The header and description of the last banner, or "none".
    static std::string Banner() {
        engine::SceneObject& shelf = *SpawnManager::Instance->PickUps;
        if (shelf.ChildCount() == 0) return "none";
        engine::SceneObject& banner = *shelf.GetChild(shelf.ChildCount() - 1);
        auto text = [&](const char* part) { return banner.Find(part)->GetComponent<engine::Text>()->GetText(); };
        return text(SpawnManager::kHeader) + " / " + text(SpawnManager::kDescription);
    }
    // The clips played since the last Clear, in order.
    static std::vector<std::string> Cues() {
        std::vector<std::string> out;
        for (const engine::AudioPlay& p : engine::AudioRecorder::Current().Plays()) out.push_back(p.clip);
        return out;
    }
    // Kills the player's creature as the creature core does.
    void Kill() {
        creature->Health = 0;
        creature->UpdateHelath();
    }

    Manager* manager = nullptr;
    platform::hud_nav::HudNavigationSystem* nav = nullptr;
    MobileAdsManager* ads = nullptr;
    Creature* creature = nullptr;
};

} // namespace primeval::testing
