#pragma once

// The spawner's test worlds: SpawnGame or SpawnHome of the test content (flat
// ground from -200 to 2200, a lake 5 deep from 1550 to 2050 on x and z with
// the swimmers' spawn point over it, a walker row and a swimmer row, the
// walkers' volume east of the player, the player at (600, 0.1, 600)), loaded
// and started with a fixed seed.

#include "engine/core/Random.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/player/Player.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolManager.h"
#include "tests/support/WorldTest.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace primeval::testing {

class SpawnTest : public WorldTest {
protected:
    void Configure(engine::WorldSettings& s) override {
        s.contentFolder = TestContentFolder() / "game";
        s.seed = 7;
    }

    // Loads the scene; its components start on the first step.
    void Load(std::string_view scene = "SpawnGame") {
        World().Scenes().LoadNow(scene);
        World().Step();
        spawner = SpawnManager::Instance.Get();
        pool = platform::pool::PoolManager::Find(SpawnManager::kEffectPool);
        if (Player::Instance) player = Player::Instance->PlayerCreature.Get();
    }

    DinosState& Walkers() const { return spawner->Dinos[0]; }
    DinosState& Swimmers() const { return spawner->Dinos[1]; }

    // The creatures of a species in play (handed out by the pool).
    std::vector<Creature*> InPlay(std::string_view species) const {
        std::vector<Creature*> out;
        for (Creature* c : engine::FindObjectsOfType<Creature>())
            if (!c->IsPlayer && c->Object().Name().find(species) != std::string::npos && pool->IsSpawned(&c->Object()))
                out.push_back(c);
        return out;
    }
    int Spawned(std::string_view species) const {
        return pool->HasKey(species) ? pool->SpawnedCount(species) : 0;
    }

    // Puts the player's creature at a point (the volumes see it at the next physics step).
    void MovePlayer(const engine::Vector3& to) const { player->Object().SetPosition(to); }

    SpawnManager* spawner = nullptr;
    platform::pool::Pool* pool = nullptr;
    Creature* player = nullptr;
};

} // namespace primeval::testing
