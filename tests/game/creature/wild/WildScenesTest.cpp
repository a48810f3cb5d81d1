// Wild species of the game's own content under the AI on the meadow with the
// lake: a flyer's flight from take-off to landing, and a tail-swiping plant
// eater attacked by a hungry meat eater. Each test prints its timeline.
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "game/creature/wild/Elongata.h"
#include "game/player/Player.h"
#include "platform/controls/Controls.h"
#include "platform/quests/MessageSystem.h"
#include "game/creature/core/Manager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "tests/game/creature/core/CoreContent.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

using primeval::testing::WildSceneTest;

constexpr int kStepsPerSecond = 50;

class WildScenesTest : public WildSceneTest {
protected:
    // The species' wild template on the meadow at (x, z), under the AI.
    WildSpecies* Wild(const std::string& code, float x, float z, float yaw = 0.0f) {
        auto t = Resources::Load<Template>("Dinos/" + code);
        SceneObject* o = Instantiate(*t, Vector3(x, GroundHeight(x, z), z), Quaternion::Euler(0, yaw, 0));
        o->SetName(code + " 1");
        auto* c = o->GetComponent<WildSpecies>();
        c->UseAI = true;
        return c;
    }
    float AboveGround(const WildSpecies& c) const {
        const Vector3 p = c.Object().Position();
        return p.y - GroundHeight(p.x, p.z);
    }
};

// What creatures did: each new animator state and goal, and events, by step.
struct Timeline {
    std::ostringstream text;
    struct Seen {
        std::string state, goal;
        std::vector<std::string> states;
    };
    std::vector<std::pair<const WildSpecies*, Seen>> seen;

    void Note(int step, const WildSpecies& c, const std::string& detail = "") {
        auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == &c; });
        if (it == seen.end()) it = seen.insert(seen.end(), {&c, {}});
        Seen& s = it->second;
        const std::string prefix = c.Def().prefix + "|";
        std::string state = c.OnAnm.Name();
        if (state.rfind(prefix, 0) == 0) state = state.substr(prefix.size());
        if (state != s.state) {
            Line(step, c, state + detail);
            s.states.push_back(state);
            s.state = state;
        }
        if (c.behavior != s.goal) {
            Line(step, c, "goal " + c.behavior);
            s.goal = c.behavior;
        }
    }
    void Line(int step, const WildSpecies& c, const std::string& what) {
        text << "  " << step / kStepsPerSecond << "." << (step % kStepsPerSecond) * 2 / 10 << " s " << c.Def().code
             << ": " << what << "\n";
    }
    const std::vector<std::string>& States(const WildSpecies& c) const {
        return std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == &c; })->second.states;
    }
    // Whether the states went through `order`, in that order (others between).
    bool Passed(const WildSpecies& c, const std::vector<std::string>& order) const {
        const std::vector<std::string>& states = States(c);
        auto at = states.begin();
        for (const std::string& s : order) {
            at = std::find(at, states.end(), s);
            if (at == states.end()) return false;
        }
        return true;
    }
};

TEST_F(WildScenesTest, AQuetUnderTheAITakesOffFliesHoversAndLands) {
    Random::InitState(3);
    // Thirsty, it flies to the lake, lands and drinks; hungry, it then hunts
    // the Comp from the air, landing and taking off again as the Comp runs,
    // until it hovers over it to strike.
    WildSpecies* quet = Wild("Quet", 110, 100);
    quet->Water = 15;
    quet->Food = 10;
    Wild("Comp", 150, 130);
    Timeline t;
    float highest = 0.0f;
    int airborneSteps = 0;
    // How long the drink and the hunt take varies with every detail of the
    // flight, so the run goes until the Quet has flown for 10 s and hovered on
    // its hunt, or to a bound far past the time that takes.
    const std::vector<std::string> flight = {"Takeoff", "Flight", "Landing"}, hunt = {"Landing", "Takeoff", "Statio"};
    int step = 0;
    for (bool done = false; step < 600 * kStepsPerSecond && !done; ++step) {
        World().Step();
        const float above = AboveGround(*quet);
        if (quet->IsOnLevitation && !quet->IsOnGround) {
            ++airborneSteps;
            highest = std::max(highest, above);
        }
        std::ostringstream at;
        at.precision(2);
        at << std::fixed << " (" << above << " above the ground)";
        t.Note(step, *quet, at.str());
        done = airborneSteps > 10 * kStepsPerSecond && t.Passed(*quet, flight) && t.Passed(*quet, hunt);
    }
    std::cout << t.text.str() << "  airborne " << airborneSteps / kStepsPerSecond << " s, at most " << highest
              << " above the ground, in " << step / kStepsPerSecond << " s\n";

    EXPECT_TRUE(t.Passed(*quet, flight)) << t.text.str();
    EXPECT_TRUE(t.Passed(*quet, hunt)) << "it hovers on its hunt";
    EXPECT_GT(airborneSteps, 10 * kStepsPerSecond);
    EXPECT_GT(highest, 5.0f);
}

TEST_F(WildScenesTest, AKentAttackedByAHungryCarnSwipesItsTailAndTheFightEndsInADeath) {
    Random::InitState(15);
    WildSpecies* kent = Wild("Kent", 110, 100);
    WildSpecies* carn = Wild("Carn", 135, 100, -90);
    carn->Food = 5;
    // Wounded: two swipes end the fight. The Carn's first rush brings it beside
    // the Kent inside its tail's reach, which holds under small shifts of the
    // start; the later circling is chaotic, so the test does not wait on it.
    // Timeline: AtkB- at 1.1 s, the tail strikes at 1.4 s (7 -> 2) and, in
    // AtkB+, at 2.7 s (2.1 -> 0).
    carn->Health = 7;
    Timeline t;
    float kentHealth = kent->Health, carnHealth = carn->Health;
    int tailHits = 0;
    int step = 0;
    for (; step < 180 * kStepsPerSecond && kent->Health > 0 && carn->Health > 0; ++step) {
        World().Step();
        t.Note(step, *kent);
        t.Note(step, *carn);
        auto health = [&](const WildSpecies& c, float& before) {
            // Needs give a tenth now and then; a blow takes more.
            if (c.Health < before - 0.5f) {
                std::ostringstream what;
                what << "health " << before << " -> " << c.Health;
                if (&c == carn && kent->OnTailAttack) {
                    what << ", struck by the tail";
                    ++tailHits;
                }
                t.Line(step, c, what.str());
            }
            before = c.Health;
        };
        health(*kent, kentHealth);
        health(*carn, carnHealth);
    }
    std::cout << t.text.str() << "  " << tailHits << " tail hits\n";

    EXPECT_TRUE(t.Passed(*kent, {"AtkB-"}) || t.Passed(*kent, {"AtkB+"})) << t.text.str();
    EXPECT_GT(tailHits, 0) << "the swipes reach the contact model";
    EXPECT_TRUE((kent->Health == 0) != (carn->Health == 0)) << "one of them died";
    EXPECT_EQ(carn->Health, 0.0f) << "the swipes killed the Carn";
}

// The same creatures' world with the lakeside scene loaded over the meadow:
// a lake whose shore runs gently down to a floor 5 under the water at 55.
class LakesideScenesTest : public WildScenesTest {
protected:
    void Configure(engine::WorldSettings& s) override {
        WildScenesTest::Configure(s);
        primeval::testing::AddTestContent(s.contentFolder, "ai/waterside");
    }
    void SetUp() override {
        WildScenesTest::SetUp();
        World().Scenes().LoadNow("Waterside");
        Camera::Main()->Object().GetComponent<Manager>()->RealtimeGame = true;
    }
    // The species' wild template in the lake at (x, z), `depth` under the surface.
    WildSpecies* Swimming(const std::string& code, float x, float z, float depth = 2.0f) {
        WildSpecies* c = Wild(code, x, z);
        c->Object().SetPosition(Vector3(x, 55.0f - depth, z));
        return c;
    }
};

// The bodies' rigs read the way the swim step does: a positive pitch (the
// goal below) tips the forward push down, a negative one up, for every class
// that swims. Forward is minus the thrust axis, Sarco's alone along it.
TEST_F(LakesideScenesTest, APositivePitchTipsEverySwimmersForwardPushDown) {
    const char* const kClasses[] = {"Xena", "Leed", "Heli",   "Dunk", "Arche", "Mosa", "Mega",
                                    "Ichthy", "Oncho", "Plesio", "Anom", "Ammo",  "Came", "Sarco"};
    for (const char* code : kClasses) {
        for (const float pitch : {60.0f, -60.0f}) {
            WildSpecies* c = Swimming(code, 185, 185, 4.5f); // deep enough for the Leed and the Mega
            c->UseAI = false;
            c->GetComponent<Rigidbody>()->SetUseGravity(false);
            // One step bends the body by the pitch, the next reads the axis from that pose.
            for (int step = 0; step < 2; ++step) {
                c->pitch = pitch;
                World().Step();
            }
            ASSERT_TRUE(c->IsInWater) << code;
            const Vector3 forward = std::string(code) == "Sarco" ? c->thrustAxis : -c->thrustAxis;
            if (pitch > 0)
                EXPECT_LT(forward.y, -0.25f) << code << " dives with the goal below";
            else
                EXPECT_GT(forward.y, 0.25f) << code << " climbs with the goal above";
            EXPECT_GT(Vector3::Dot(Vector3(forward.x, 0, forward.z).Normalized(), c->Object().Forward()), 0.9f)
                << code << " pushes ahead, not sideways";
            Destroy(&c->Object());
            World().Step();
        }
    }
}

// A hungry Mosa hunts a wounded Leed that swims lower in the lake: it dives
// at it nose down, bites it during its attacks, and the Leed dies.
TEST_F(LakesideScenesTest, AHungryMosaDivesOnAWoundedLeedAndBitesItToDeath) {
    Random::InitState(7);
    WildSpecies* mosa = Swimming("Mosa", 185, 185, 2.5f);
    mosa->Food = 5; // hungry: the Leed is prey
    WildSpecies* leed = Swimming("Leed", 198, 196, 1.5f);
    leed->Health = 2.5f; // badly wounded: a bite ends it
    Timeline t;
    float leedHealth = leed->Health, mostPitch = 0.0f, deepest = mosa->Object().Position().y;
    const float startY = deepest;
    int bites = 0, bitesOutsideAttacks = 0, hunting = -1, step = 0;
    for (; step < 60 * kStepsPerSecond && leed->Health > 0 && mosa->Health > 0; ++step) {
        World().Step();
        t.Note(step, *mosa);
        t.Note(step, *leed);
        if (hunting < 0 && (mosa->behavior == "ToHunt" || mosa->behavior == "Hunt")) hunting = step;
        mostPitch = std::max(mostPitch, mosa->pitch);
        deepest = std::min(deepest, mosa->Object().Position().y);
        if (leed->Health < leedHealth - 0.5f) {
            ++bites;
            if (!mosa->OnAttack) ++bitesOutsideAttacks;
            std::ostringstream w;
            w << "bitten, health " << leedHealth << " -> " << leed->Health;
            t.Line(step, *leed, w.str());
        }
        leedHealth = leed->Health;
    }
    if (leed->Health == 0) t.Line(step, *leed, "dead");
    std::cout << t.text.str() << "  the Mosa pitched down by up to " << mostPitch << " and dived "
              << startY - deepest << " below its start\n";

    EXPECT_GE(hunting, 0) << t.text.str();
    EXPECT_TRUE(t.Passed(*mosa, {"SwimAtk"})) << "it attacks";
    EXPECT_GT(mostPitch, 5.0f) << "nose down toward the Leed below it";
    EXPECT_GT(startY - deepest, 1.0f) << "and dives";
    EXPECT_GT(bites, 0);
    EXPECT_EQ(bitesOutsideAttacks, 0) << "bitten only during the Mosa's attacks";
    EXPECT_EQ(leed->Health, 0.0f) << "the Leed died";
    EXPECT_GT(mosa->Health, 0.0f);
}

TEST_F(LakesideScenesTest, AStarvingAmmoHuntsTentaclesFirst) {
    Random::InitState(7);
    WildSpecies* ammo = Swimming("Ammo", 185, 185, 2.5f);
    ammo->Food = 0; // starving: any creature of the water up to three times its size is prey
    Swimming("Xena", 198, 196, 1.5f);
    Timeline t;
    float mostReverse = 0.0f;
    bool invertedOnlyOnTheHunt = true, huntedInverted = false;
    int lastHunting = -1, step = 0;
    // Until three seconds after the hunt (and the fight it turns into) is over.
    for (; step < 90 * kStepsPerSecond && (lastHunting < 0 || step < lastHunting + 3 * kStepsPerSecond); ++step) {
        World().Step();
        t.Note(step, *ammo);
        const bool hunting = ammo->behavior == "ToHunt" || ammo->behavior == "Hunt" || ammo->behavior == "Battle";
        if (hunting) lastHunting = step;
        if (ammo->OnInvert && !hunting) invertedOnlyOnTheHunt = false;
        if (ammo->OnInvert && hunting) huntedInverted = true;
        if (ammo->reverse > mostReverse + 30.0f || (step % kStepsPerSecond == 0 && ammo->reverse > 1.0f)) {
            std::ostringstream w;
            w.precision(1);
            w << std::fixed << "swung " << ammo->reverse << (ammo->OnInvert ? ", tentacles first" : "");
            t.Line(step, *ammo, w.str());
        }
        mostReverse = std::max(mostReverse, ammo->reverse);
    }
    std::cout << t.text.str();

    EXPECT_TRUE(huntedInverted) << t.text.str();
    EXPECT_TRUE(invertedOnlyOnTheHunt);
    EXPECT_GT(mostReverse, 170.0f) << "its body swings round toward 180";
    EXPECT_LT(ammo->reverse, 5.0f) << "and back once the hunt is over";
}

TEST_F(LakesideScenesTest, ASarcoWalksFromTheShoreAndSwims) {
    Random::InitState(7);
    WildSpecies* sarco = Wild("Sarco", 150, 150, 45); // on the shore, facing the lake
    sarco->Food = 5;
    Swimming("Leed", 192, 192, 1.5f);
    Timeline t;
    bool walkedOnLand = false, swamInWater = false;
    int firstInWater = -1;
    for (int step = 0; step < 20 * kStepsPerSecond; ++step) {
        World().Step();
        t.Note(step, *sarco);
        const std::string state = sarco->OnAnm.Name();
        if (state == "Sarco|Walk" && sarco->IsOnGround && !sarco->IsInWater && firstInWater < 0) walkedOnLand = true;
        if (sarco->IsInWater && firstInWater < 0) {
            firstInWater = step;
            t.Line(step, *sarco, "in the water");
        }
        if (sarco->IsInWater && state.rfind("Sarco|Swim", 0) == 0 && sarco->IsOnLevitation) swamInWater = true;
    }
    std::cout << t.text.str();

    EXPECT_TRUE(walkedOnLand) << t.text.str();
    EXPECT_GE(firstInWater, 0);
    EXPECT_TRUE(swamInWater);
    EXPECT_LT(sarco->Object().Position().y, 55.0f);
}

// The player's creature walks into an ambush creature's lair on the meadow
// and leans into it: the lair wakes, bites it only during its attacks, and
// its contacts with the creature wear the lair down until it dies, which it
// tells the quests once (message 0, killed by damage).
TEST_F(WildScenesTest, ThePlayersCreatureEntersALairIsBittenDuringItsAttacksAndKillsIt) {
    Random::InitState(9);
    const float lx = 128, lz = 110;
    Elongata* lair = Instantiate(*Resources::Load<Template>("Lairs/Elongata"), Vector3(lx, GroundHeight(lx, lz), lz),
                                 Quaternion::Euler(0, 180, 0))->GetComponent<Elongata>();
    std::vector<int> messages;
    using platform::quests::MessageSystem;
    MessageSystem::AddListener(this, "ElongataKilled", "", [&](auto&) { messages.push_back(0); });
    MessageSystem::AddListener(this, "ElongataTouched", "", [&](auto&) { messages.push_back(1); });
    SceneObject* p = Instantiate(*Resources::Load<Template>("Dinos/Players/Troo"), Vector3(128, GroundHeight(128, 96), 96),
                                 Quaternion::Identity());
    p->SetName("Player");
    p->SetLayer(Layers::NameToLayer("Player"));
    p->AddComponent<Player>();
    Creature* player = p->GetComponent<Creature>();
    platform::controls::Controls& controls = platform::controls::Controls::Current();
    controls.SetStick(Vector2(0, 1)); // walks north into the lair
    std::ostringstream text;
    auto line = [&](int step, const std::string& what) {
        text << "  " << step / kStepsPerSecond << "." << (step % kStepsPerSecond) * 2 / 10 << " s " << what << "\n";
    };
    float playerHealth = player->Health, lairHealth = lair->Health;
    int bites = 0, bitesOutsideAttacks = 0, step = 0;
    bool engaged = false;
    for (; step < 60 * kStepsPerSecond && !lair->IsDeath; ++step) {
        World().Step();
        if (Vector3::Distance(p->Position(), lair->Object().Position()) < 4.0f) controls.SetStick(Vector2(0, 0.3f));
        if (!engaged && lair->Target) {
            engaged = true;
            line(step, "the lair wakes");
        }
        if (player->Health < playerHealth - 0.5f) {
            ++bites;
            if (!lair->IsAttacking()) ++bitesOutsideAttacks;
            std::ostringstream w;
            w << "Troo bitten during the lair's attack, health " << playerHealth << " -> " << player->Health;
            line(step, w.str());
        }
        if (lair->Health < lairHealth) {
            std::ostringstream w;
            w << "lair hurt, health " << lairHealth << " -> " << lair->Health;
            line(step, w.str());
        }
        playerHealth = player->Health;
        lairHealth = lair->Health;
    }
    if (lair->IsDeath) line(step, "the lair is dead");
    MessageSystem::RemoveAllListeners(this);
    std::cout << text.str();

    EXPECT_TRUE(engaged);
    EXPECT_GT(bites, 0) << text.str();
    EXPECT_EQ(bitesOutsideAttacks, 0);
    EXPECT_TRUE(lair->IsDeath);
    EXPECT_GT(player->Health, 0.0f);
    EXPECT_EQ(messages, std::vector<int>{0});
}

} // namespace
