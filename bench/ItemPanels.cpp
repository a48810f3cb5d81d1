// One frame of the item panels open together: the bag grid, the second bag
// grid and the worn slots, each rebinding every slot view from the player's
// containers (tooltip texts, icons, click listeners).
#include "bench/ErrorWatch.h"
#include "bench/PanelWorld.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/items/ScriptableItem.h"
#include "game/ui/game/UIEquipment.h"
#include "game/ui/game/UIInventory.h"
#include "game/ui/game/UIInventoryDrop.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ItemPanelsFrame(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::World world;
    const primeval::bench::PanelWorld scene = primeval::bench::MakePanelWorld();
    engine::SceneObject* player = scene.player;
    player->AddComponent<PlayerInventory>();
    player->AddComponent<PlayerEquipment>();
    engine::SceneObject* panel =
        engine::Instantiate(*engine::Resources::Load<engine::Template>("UI/ItemPanels"), scene.canvas);
    world.Step();
    // Every slot shown: potions in the bag, an item in each worn slot.
    auto& inventory = *player->GetComponent<PlayerInventory>();
    const char* potions[] = {"BloodPotion", "ManaPotion", "SkillExpPotion", "LevelExpPotion", "TreasureBox"};
    for (std::size_t i = 0; i < inventory.slots.size(); ++i)
        inventory.slots[i] = ItemSlot(Item(*ScriptableItem::Find(potions[i % 5])), 2 + static_cast<int>(i % 3));
    auto& equipment = *player->GetComponent<PlayerEquipment>();
    const char* worn[] = {"BoneHelmet", "ScaleArmour", "SwiftGreaves"};
    for (std::size_t i = 0; i < equipment.slots.size(); ++i)
        equipment.slots[i] = ItemSlot(Item(*ScriptableItem::Find(worn[i % 3])), 1);
    world.Step();
    auto* bag = panel->GetComponentInChildren<UIInventory>();
    auto* second = panel->GetComponentInChildren<UIInventoryDrop>();
    auto* wornGrid = panel->GetComponentInChildren<UIEquipment>();
    const primeval::bench::ErrorWatch errors;
    for (auto _ : state) {
        bag->Update();
        second->Update();
        wornGrid->Update();
    }
    errors.Check(state);
}
BENCHMARK(BM_ItemPanelsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
