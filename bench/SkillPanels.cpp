// One frame of the skill panel open: the skill book with twelve skills and the
// hot bar, each rebinding every slot view from the player's skill records
// (names, tooltips, cooldowns, click listeners).
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/player/Player.h"
#include "game/player/skills/DamageSkills.h"
#include "game/player/skills/PlayerSkills.h"
#include "game/player/skills/Skillbar.h"
#include "game/ui/game/UISkillbar.h"
#include "game/ui/game/UISkills.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSkills = 12;

void BM_SkillPanelsFrame(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::World world;
    engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    eye->AddComponent<Manager>();
    engine::Instantiate(*engine::Resources::Load<engine::Template>("Audio/AudioManager"));
    engine::Instantiate(*engine::Resources::Load<engine::Template>("UI/GameControlItems"))->SetName("GameControlItems");
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* player = engine::Instantiate(*engine::Resources::Load<engine::Template>("Dinos/Troo"),
                                                      engine::Vector3(0, 0, 0), engine::Quaternion::Identity());
    player->GetComponent<Creature>()->IsPlayer = true;
    player->AddComponent<Player>();
    auto* skills = player->AddComponent<PlayerSkills>();
    skills->playerCreature = player->GetComponent<Creature>();
    // Twelve definitions like the fireball, each its own name, half of them learned.
    const auto fireball = engine::Resources::Load<CommonSkill>("Skills/Fireball");
    for (int i = 0; i < kSkills; ++i) {
        auto skill = std::make_shared<CommonSkill>();
        skill->SetName("Skill" + std::to_string(i));
        skill->toolTip = fireball->toolTip;
        skill->maxLevel = fireball->maxLevel;
        skill->manaCosts = fireball->manaCosts;
        skill->cooldown = fireball->cooldown;
        skill->castRange = fireball->castRange;
        skill->damage = fireball->damage;
        skill->requiredLevel = fireball->requiredLevel;
        skill->requiredSkillExperience = fireball->requiredSkillExperience;
        skill->learnDefault = i % 2 == 0;
        skills->defaultSkills.push_back(skill);
    }
    skills->LoadSkills();
    auto* bar = player->AddComponent<Skillbar>();
    bar->skills = skills;

    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* book = canvas->AddComponent<UISkills>();
    book->slotTemplate = engine::Resources::Load<engine::Template>("UI/Slots/SkillSlot");
    book->content = engine::SceneObject::Create("BookContent");
    book->content->SetParent(canvas, false);
    engine::SceneObject* experience = engine::SceneObject::Create("Experience");
    experience->SetParent(canvas, false);
    book->skillExperienceText = experience->AddComponent<engine::Text>();
    engine::SceneObject* barObject = engine::SceneObject::Create("Hotbar");
    barObject->SetParent(canvas, false);
    auto* hotbar = barObject->AddComponent<UISkillbar>();
    hotbar->panel = barObject;
    hotbar->slotTemplate = engine::Resources::Load<engine::Template>("UI/Slots/SkillbarSlot");
    hotbar->content = barObject;
    world.Step();
    world.Step();
    for (auto _ : state) {
        book->Update();
        hotbar->Update();
    }
}
BENCHMARK(BM_SkillPanelsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
