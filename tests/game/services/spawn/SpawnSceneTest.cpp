#include "engine/core/Time.h"
#include "tests/game/services/spawn/SpawnFixture.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// About five minutes of the open world with a fixed seed: the player walks into
// the walkers' volume, walkers are removed (as death and auto-hide remove them)
// and refilled by the top-ups except while the player is in the water, and a
// quest raises the swimmers. The counts after each top-up are printed.
class SpawnSceneTest : public primeval::testing::SpawnTest {};

TEST_F(SpawnSceneTest, TheSpawnerKeepsTheWalkersAtTheirMinimumAroundThePlayerAndReusesThem) {
    Load();
    const Vector3 start = player->Object().Position();
    const Vector3 inVolume{700, 0.1f, 600};
    struct Top {
        double at;
        int walkers, swimmers, instances;
    };
    std::vector<Top> tops;
    int lastWalkers = 0;
    int maxInstances = 0;
    bool inWater = false;
    auto remove = [&](int n) {
        std::vector<Creature*> alive = InPlay("Walker");
        for (int i = 0; i < n && i < static_cast<int>(alive.size()); ++i) alive[i]->RemovePlayer();
    };
    // Events by whole second of game time.
    auto event = [&](int second) {
        switch (second) {
        case 20: remove(2); break;       // killed: refilled at the top-up of 31 s
        case 40: inWater = true; break;  // no walker refill at 46 s and 61 s
        case 41: remove(1); break;
        case 70: inWater = false; break; // refilled at 76 s
        case 100: spawner->QuestSpawner("Kill Swimmer", 4); break;
        case 130: case 160: case 190: case 220: case 250: case 280: remove(1); break;
        default: break;
        }
    };
    int lastSecond = -1;
    double nextSample = 1.0 + 2.5;
    while (Time::GameTimeAsDouble() < 300) {
        const double t = Time::GameTimeAsDouble();
        // Walk into the volume over the first two seconds.
        const float walked = static_cast<float>(std::min(1.0, t / 2.0));
        player->Object().SetPosition(start + (inVolume - start) * walked);
        player->IsInWater = inWater;
        player->IsOnGround = !inWater;
        if (static_cast<int>(t) != lastSecond) {
            lastSecond = static_cast<int>(t);
            event(lastSecond);
        }
        World().Step();
        // Each new walker stands 0.1 above the ground, within RandomSize of the player.
        const int walkers = Walkers().CurrentNumber;
        if (walkers > lastWalkers) {
            const Vector3 p = spawner->SetVec;
            EXPECT_NEAR(p.y, 0.1f, 5e-3f) << "at " << t; // the ray's hit, to float precision at this range
            EXPECT_LE(std::fabs(p.x - player->Object().Position().x), spawner->RandomSize + 1e-3f) << "at " << t;
            EXPECT_LE(std::fabs(p.z - player->Object().Position().z), spawner->RandomSize + 1e-3f) << "at " << t;
        }
        lastWalkers = walkers;
        if (pool->HasKey("Walker")) maxInstances = std::max(maxInstances, pool->InstanceCount("Walker"));
        // Each top-up (1 s, then every 15 s) has placed its creatures 2.5 s later.
        const double now = Time::GameTimeAsDouble();
        if (now >= nextSample) {
            tops.push_back({nextSample, Walkers().CurrentNumber, Swimmers().CurrentNumber,
                            pool->HasKey("Walker") ? pool->InstanceCount("Walker") : 0});
            nextSample += 15.0;
        }
    }
    std::printf("top-up (s)  walkers  swimmers  walker instances\n");
    for (const Top& top : tops) std::printf("%10.1f  %7d  %8d  %16d\n", top.at - 2.5, top.walkers, top.swimmers, top.instances);

    ASSERT_EQ(tops.size(), 20u);
    auto at = [&](double topUp) -> const Top& {
        for (const Top& top : tops)
            if (std::fabs(top.at - 2.5 - topUp) < 0.1) return top;
        ADD_FAILURE() << "no top-up at " << topUp;
        return tops.front();
    };
    EXPECT_EQ(at(16).walkers, 3);  // filled by the volume
    EXPECT_EQ(at(31).walkers, 3);  // two killed at 20 s, refilled
    EXPECT_EQ(at(46).walkers, 2);  // in the water: not refilled
    EXPECT_EQ(at(61).walkers, 2);
    EXPECT_EQ(at(76).walkers, 3);  // back on the ground
    EXPECT_EQ(at(91).swimmers, 0); // no swimmer before the quest
    EXPECT_EQ(at(106).swimmers, 4);
    for (const Top& top : tops)
        if (top.at > 80) {
            EXPECT_EQ(top.walkers, 3) << top.at;
        }
    EXPECT_EQ(maxInstances, 3); // removed walkers come back from the pool
    EXPECT_EQ(pool->InstanceCount("Walker"), 3);
}

} // namespace
