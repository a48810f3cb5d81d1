// One frame of the skill panel open: the skill book with twelve skills and the
// hot bar, each rebinding every slot view from the player's skill records
// (names, tooltips, cooldowns, click listeners).
#include "bench/ErrorWatch.h"
#include "bench/PanelWorld.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/creature/core/Creature.h"
#include "game/player/skills/DamageSkills.h"
#include "game/player/skills/PlayerSkills.h"
#include "game/player/skills/Skillbar.h"
#include "game/ui/game/UISkillbar.h"
#include "game/ui/game/UISkills.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSkills = 12;

// Everything up to the two world steps is set-up that runs outside the timed loop. The loop then
// calls the two panels' Update directly, so the figure holds their work alone, without physics,
// other components or frame bookkeeping.
void BM_SkillPanelsFrame(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::World world;
    const primeval::bench::PanelWorld scene = primeval::bench::MakePanelWorld();
    engine::SceneObject* player = scene.player;
    engine::SceneObject* canvas = scene.canvas;
    auto* skills = player->AddComponent<PlayerSkills>();
    skills->playerCreature = player->GetComponent<Creature>();
    // Twelve definitions like the fireball, each its own name, half of them learned.
    const auto fireball = engine::Resources::Load<CommonSkill>("Skills/Fireball");
    for (int i = 0; i < kSkills; ++i) {
        auto skill = std::make_shared<CommonSkill>();
        // The index in the name keeps the twelve skills apart although the other copied values are
        // the same: Skill0, Skill1 and so on up to Skill11.
        skill->SetName("Skill" + std::to_string(i));
        skill->toolTip = fireball->toolTip;
        skill->maxLevel = fireball->maxLevel;
        skill->manaCosts = fireball->manaCosts;
        skill->cooldown = fireball->cooldown;
        skill->castRange = fireball->castRange;
        skill->damage = fireball->damage;
        skill->requiredLevel = fireball->requiredLevel;
        skill->requiredSkillExperience = fireball->requiredSkillExperience;
        // Even indices are learned from the start, so Skill0, Skill2 up to Skill10 are and the six
        // odd ones are not.
        skill->learnDefault = i % 2 == 0;
        skills->defaultSkills.push_back(skill);
    }
    // The definitions must be in defaultSkills before this call, which is why the loop above fills
    // the list first.
    skills->LoadSkills();
    auto* bar = player->AddComponent<Skillbar>();
    bar->skills = skills;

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
    // Start calls still pending run inside Step, so these frames keep that one-time work out of
    // the measurement.
    world.Step();
    world.Step();
    // Created after the warm-up and checked after the loop, so its lifetime spans the timed
    // iterations and not the set-up.
    const primeval::bench::ErrorWatch errors;
    for (auto _ : state) {
        // Calling Update by hand does not advance the world's clock, so each iteration sees the
        // same game time.
        book->Update();
        hotbar->Update();
    }
    errors.Check(state);
}
BENCHMARK(BM_SkillPanelsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
