#pragma once

// A test world with the scenes the player's record lives in, built in code:
// a scene of a given name with its main camera and Manager, the world feedback
// (the spawner, its banner pool and the audio manager), the hub asked for, and
// the player's creature with its record and equipment.
//
// The helpers at the end read what a player sees of the record: the level-up
// effects and banners, the level-up cue, the game HUD and the refreshes of
// its skill list.

#include "engine/audio/AudioRecorder.h"
#include "engine/core/NumberText.h"
#include "engine/core/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/CallLog.h"
#include "game/creature/core/Manager.h"
#include "game/home/Child.h"
#include "game/home/UIHomeScene.h"
#include "game/player/Player.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"
#include "game/ui/game/UISkillList.h"
#include "platform/pool/PoolManager.h"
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

    // Replaces the active scene by an empty one named `name` with the main camera
    // and its Manager, the world feedback (unless `spawner` is false) and the hub.
    // The game HUD starts blank (BlankGameHud).
    void BuildScene(std::string_view name, Hub hub, bool spawner = true) {
        World().ReplaceActiveScene(std::string(name));
        engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<Manager>();
        if (spawner) engine::Instantiate(*engine::Resources::Load<engine::Template>("player/Feedback"));
        skillListRefreshes = 0;
        if (hub == Hub::Game) {
            engine::Instantiate(*engine::Resources::Load<engine::Template>("player/GameHud"));
            BlankGameHud();
            UIMainScene::Instance->UISkillSet->refreshed.AddListener([] { ++skillListRefreshes; });
        }
        if (hub == Hub::Home)
            engine::Instantiate(*engine::Resources::Load<engine::Template>("player/HomeHud"));
    }

    // The player's creature with its record, inventory and equipment; the equipment's
    // start gives the creature its maximum health, 100 and the worn items' bonus.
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

    // ---- what a player sees of the record

    // The feedback so far is taken away: banners back to the pool, effects
    // destroyed, the cues and the hub's skill-list refreshes forgotten.
    static void ClearFeedback() {
        for (engine::SceneObject* banner : std::vector(SpawnManager::Instance->PickUps->Children()))
            platform::pool::PoolManager::Get(SpawnManager::kEffectPool).Despawn(banner);
        for (engine::SceneObject* effect : LevelUpEffectObjects()) engine::DestroyImmediate(effect);
        engine::AudioRecorder::Current().Clear();
        CallLog::Clear();
        skillListRefreshes = 0;
    }

    // The level-up effects in the scene (copies of "Effect/LevelUpEffect").
    static std::vector<engine::SceneObject*> LevelUpEffectObjects() {
        std::vector<engine::SceneObject*> out;
        for (engine::ParticleSystem* p : engine::FindObjectsOfType<engine::ParticleSystem>())
            if (p->Object().Name() == "LevelUpEffect(Clone)") out.push_back(&p->Object());
        return out;
    }
    static std::size_t LevelUpEffects() { return LevelUpEffectObjects().size(); }

    // The level-up banners in the spawner's banner container: "Level Up" in the
    // level-up red over "Increase Attack Power", without an icon. The newest
    // shows its texts; the older ones went blank when the next came.
    static std::size_t LevelUpBanners() {
        const std::vector<engine::SceneObject*>& banners = SpawnManager::Instance->PickUps->Children();
        std::size_t count = 0;
        for (engine::SceneObject* banner : banners) {
            const bool newest = banner == banners.back();
            auto part = [&](const char* name) -> engine::SceneObject& {
                return engine::Require(banner->Find(name), name);
            };
            engine::SceneObject& header = part(SpawnManager::kHeader);
            engine::SceneObject& description = part(SpawnManager::kDescription);
            const engine::Text& headerText = *header.GetComponent<engine::Text>();
            if (headerText.GetText() == "Level Up" && headerText.GetColor() == engine::Color::Red() &&
                description.GetComponent<engine::Text>()->GetText() == "Increase Attack Power" &&
                !part(SpawnManager::kIcon).ActiveSelf() && header.ActiveSelf() == newest &&
                description.ActiveSelf() == newest)
                ++count;
        }
        return count;
    }
    // Times the level-up cue played.
    static int LevelUpCues() { return engine::AudioRecorder::Current().Count("PlayerLevelUp"); }

    // A bar fill no update of these tests writes: BlankGameHud leaves the bars at it.
    static constexpr float kBlankFill = 0.0625f;
    // The game HUD's level text reads "-" and its bars stand at kBlankFill.
    static void BlankGameHud() {
        UIMainScene& hub = *UIMainScene::Instance;
        hub.TextLevel->SetText("-");
        for (engine::Image* bar : {hub.PlayerHealth.Get(), hub.PlayerLevelExp.Get(), hub.PlayerMana.Get()})
            bar->SetFillAmount(kBlankFill);
    }
    // What the game HUD shows, as "Level 2, Health 1, LevelExp 0.5, Mana 1"; a
    // display still as BlankGameHud left it reads "-".
    static std::string GameHud() {
        const UIMainScene& hub = *UIMainScene::Instance;
        auto fill = [](const engine::Ref<engine::Image>& bar) {
            return bar->FillAmount() == kBlankFill ? std::string("-")
                                                   : engine::FormatFloat(bar->FillAmount());
        };
        return "Level " + hub.TextLevel->GetText() + ", Health " + fill(hub.PlayerHealth) + ", LevelExp " +
               fill(hub.PlayerLevelExp) + ", Mana " + fill(hub.PlayerMana);
    }
    // The game hub's refreshes of its skill list since the scene was built or the feedback cleared.
    static std::size_t SkillListRefreshes() { return skillListRefreshes; }
    static inline std::size_t skillListRefreshes = 0;

    // ---- the home hub's displays
    static Home::UIHomeScene& HomeHud() { return *Home::UIHomeScene::Instance; }
    static float Fill(const engine::Ref<engine::Image>& bar) { return bar->FillAmount(); }
};

} // namespace primeval::testing
