// Wild species of the game's own content under the AI on the meadow with the
// lake: a flyer's flight from take-off to landing, and a tail-swiping plant
// eater attacked by a hungry meat eater. Each test prints its timeline.
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <algorithm>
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
    // the Comp from the air, hovering over it to strike.
    WildSpecies* quet = Wild("Quet", 110, 100);
    quet->Water = 15;
    quet->Food = 10;
    Wild("Comp", 150, 130);
    Timeline t;
    float highest = 0.0f;
    int airborneSteps = 0;
    for (int step = 0; step < 120 * kStepsPerSecond; ++step) {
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
    }
    std::cout << t.text.str() << "  airborne " << airborneSteps / kStepsPerSecond << " s, at most " << highest
              << " above the ground\n";

    EXPECT_TRUE(t.Passed(*quet, {"Takeoff", "Flight", "Landing"})) << t.text.str();
    EXPECT_TRUE(t.Passed(*quet, {"Landing", "Takeoff", "Statio"})) << "it hovers on its hunt";
    EXPECT_GT(airborneSteps, 10 * kStepsPerSecond);
    EXPECT_GT(highest, 5.0f);
}

TEST_F(WildScenesTest, AKentAttackedByAHungryCarnSwipesItsTailAndTheFightEndsInADeath) {
    Random::InitState(5);
    WildSpecies* kent = Wild("Kent", 110, 100);
    WildSpecies* carn = Wild("Carn", 135, 100, -90);
    carn->Food = 5;
    carn->Health = 12; // wounded: a few swipes end the fight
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

} // namespace
