// A Troo and a Carn of the game's own content, both under the AI on the core's
// meadow: the Troo starving, the Carn hungry and already wounded. Each takes
// the other for prey, they close in and fight; bites land only in the
// attacker's attack windows and hurt by the attacker's damage over the
// victim's armour, until one dies: its dying state plays, its "Die" cue sets
// IsDead, the corpse countdown runs, and the winner goes for the corpse.
// The test prints the timeline of goals, hits and health.
#include "engine/core/Random.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "game/creature/wild/WildCreature.h"
#include "tests/game/creature/core/CoreScene.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A seed under which the Carn lands its rare bites: with its jaw and head
// colliders where its bones are, most of its attack windows open while its
// head is 4 to 6 m from the Troo and above it, and about half of the seeds
// see it land none. Under this one the Carn bites at steps 2038, 3545 and
// 9716 among the Troo's six bites, and the Carn dies at 9919.
constexpr std::uint64_t kSeed = 1;
// The fight runs until one dies. Bites land at chaotic moments (the Carn
// backs off while the Troo is inside its reach, and its jaw mostly falls
// short, so it bites about once for every two to four of the Troo's), and
// the wounded Carn's end takes anywhere from 4000 to 20000 steps: the bound
// lies far past that.
constexpr int kMaxSteps = 40000;
// Steps of the corpse countdown the test follows after the death.
constexpr int kCountdownSteps = 120;

struct Hit {
    int step;
    std::string attacker, attackerState;
    bool attackerAttacking;
    float loss, healthAfter;
};

// One creature's side of the fight: its goals and the hits it took.
struct Side {
    WildSpecies* c = nullptr;
    std::string name;
    std::string goal{};
    std::vector<std::string> goals{};
    std::vector<Hit> hits{};
    float lastHit = 0.0f, health = 0.0f;
};

class BipedFightSceneTest : public primeval::testing::CoreSceneTest {
protected:
    WildSpecies* PlaceWild(const std::string& code, float x, float z, float yaw) {
        auto t = Resources::Load<Template>("Dinos/" + code);
        SceneObject* o = Instantiate(*t, Vector3(x, GroundHeight(x, z), z), Quaternion::Euler(0, yaw, 0));
        o->SetName(code);
        return &Require(o->GetComponent<WildSpecies>(), ("WildSpecies on Dinos/" + code).c_str());
    }
};

bool Took(const Side& s, const std::string& goal) {
    for (const std::string& g : s.goals)
        if (g == goal) return true;
    return false;
}

TEST_F(BipedFightSceneTest, AStarvingTrooAndAHungryCarnFightUntilOneDies) {
    Random::InitState(kSeed);
    manager->RealtimeGame = true;
    WildSpecies* troo = PlaceWild("Troo", 110, 100, 90);
    WildSpecies* carn = PlaceWild("Carn", 140, 100, 270);
    troo->Food = 0;
    carn->Food = 5;
    carn->Health = 30;

    Side sides[] = {{troo, "Troo"}, {carn, "Carn"}};
    for (Side& s : sides) s.health = s.c->Health;
    std::ostringstream timeline;
    int death = -1;
    Side* dead = nullptr;
    for (int step = 0; step < kMaxSteps && !dead; ++step) {
        World().Step();
        for (Side& s : sides) {
            Side& other = &s == &sides[0] ? sides[1] : sides[0];
            if (s.c->behavior != s.goal) {
                s.goal = s.c->behavior;
                s.goals.push_back(s.goal);
                timeline << step << " " << s.name << ": goal " << s.goal << "\n";
            }
            // A hit opens the victim's recovery.
            if (s.c->lastHit > s.lastHit) {
                s.hits.push_back({step, other.name, other.c->OnAnm.Name(), other.c->OnAttack, s.health - s.c->Health,
                                  s.c->Health});
                timeline << step << " " << other.name << " bites " << s.name << " in " << other.c->OnAnm.Name()
                         << ": health " << s.health << " -> " << s.c->Health << "\n";
            }
            s.lastHit = s.c->lastHit;
            s.health = s.c->Health;
            if (s.c->Health == 0.0f && !dead) {
                dead = &s;
                death = step;
            }
        }
    }
    std::cout << timeline.str();
    ASSERT_NE(dead, nullptr) << "no one died in " << kMaxSteps << " steps";

    // They met as hunters and fought.
    for (const Side& s : sides) EXPECT_TRUE(Took(s, "Battle")) << s.name << " never fought";

    // Both landed bites, each in an attack window of the attacker, and each bite
    // took the attacker's damage over the victim's armour: the Carn's 20 over the
    // Troo's 1, the Troo's 5 over the Carn's 2 raised to the least hit, 5. The
    // needs move health by less than 1 at a time, so a loss within 1 of the bite is it.
    const float bite[] = {20.0f, 5.0f};
    for (int i = 0; i < 2; ++i) {
        const Side& s = sides[i];
        EXPECT_FALSE(s.hits.empty()) << s.name << " was never bitten";
        for (const Hit& h : s.hits) {
            EXPECT_TRUE(h.attackerAttacking) << h.attacker << " hit " << s.name << " at " << h.step
                                             << " outside its attack window";
            EXPECT_NE(h.attackerState.find("Atk"), std::string::npos)
                << h.attacker << " hit " << s.name << " at " << h.step << " in " << h.attackerState;
            if (h.healthAfter > 0.0f) {
                EXPECT_NEAR(h.loss, bite[i], 1.0f) << h.attacker << " on " << s.name << " at " << h.step;
            }
        }
    }
    // The killing blow was a bite.
    ASSERT_FALSE(dead->hits.empty());
    EXPECT_EQ(dead->hits.back().step, death);

    // The dying state plays, its "Die" cue marks the creature dead, and the corpse counts down.
    WildSpecies& corpse = *dead->c;
    Side& winner = dead == &sides[0] ? sides[1] : sides[0];
    const std::string prefix = dead->name + "|Die";
    bool dying = false;
    int deadAt = -1;
    float lastCount = 0.0f;
    int counted = 0;
    for (int i = 0; i < kCountdownSteps; ++i) {
        World().Step();
        EXPECT_EQ(corpse.behavior, "Dead");
        if (corpse.OnAnm.Name().rfind(prefix, 0) == 0) dying = true;
        if (corpse.IsDead && deadAt < 0) {
            deadAt = i;
            EXPECT_TRUE(dying) << "IsDead before the dying state played";
        }
        if (corpse.behaviorCount < lastCount) ++counted;
        lastCount = corpse.behaviorCount;
        if (winner.c->behavior != winner.goal) {
            winner.goal = winner.c->behavior;
            winner.goals.push_back(winner.goal);
        }
    }
    EXPECT_TRUE(dying) << corpse.OnAnm.Name();
    EXPECT_GE(deadAt, 0) << "the Die cue never set IsDead";
    EXPECT_GE(counted, kCountdownSteps - 2) << "the corpse countdown does not run";
    EXPECT_TRUE(Took(winner, "ToFood") || Took(winner, "Food")) << winner.name << " left the corpse";
}

} // namespace
