#pragma once

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/CallLog.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace primeval::testing {

// The AI's scene: a flat meadow (y 0) from (-100, 0, -100) to (100, 0, 100) with a
// pond east of the origin (x 29..49, z -10..10, surface 0.8 above its bed), a tall
// tree on the tree layer at (-30, 0, 30), waypoints A (0, 0, 40) and B (-40, 0, 0).
// Creatures are Beasts: withers 1.5, body 1 x 2 x 3 (boxscale (0.5, 1, 1.5)),
// mouth at (0, 1.6, 1.6) from the origin, so their reach is about 2.26.
class AITest : public WorldTest {
protected:
    void Configure(engine::WorldSettings& s) override {
        s.contentFolder = TestContentFolder() / "game" / "ai";
    }
    void SetUp() override {
        WorldTest::SetUp();
        World().Scenes().LoadNow("Meadow");
        manager = engine::SceneObject::FindByName("Main Camera")->GetComponent<Manager>();
        CallLog::Clear();
    }
    void TearDown() override {
        engine::Random::Reset();
        WorldTest::TearDown();
    }

    // A Beast at `position` facing `yaw`, its reach measured as after animation.
    Creature* Spawn(const std::string& name, const engine::Vector3& position, float yaw = 0.0f) {
        engine::SceneObject* o =
            engine::Instantiate(*engine::Resources::Load<engine::Template>("Dinos/Beast"), position,
                                engine::Quaternion::Euler(0, yaw, 0));
        o->SetName(name);
        Creature* c = o->GetComponent<Creature>();
        c->UseAI = true;
        c->loop = 1; // off the scan step unless a test says so
        MeasureReach(*c);
        engine::Physics::SyncTransforms();
        return c;
    }
    static void MeasureReach(Creature& c) { c.HeadPos = c.Head->GetChild(0)->GetChild(0)->Position(); }
    static void Place(Creature& c, const engine::Vector3& position, float yaw = 0.0f) {
        c.Object().SetPositionAndRotation(position, engine::Quaternion::Euler(0, yaw, 0));
        MeasureReach(c);
        engine::Physics::SyncTransforms();
    }

    // Records the draws from here on; `forced` values are returned by the next draws.
    static void Draws(const std::vector<double>& forced = {}) {
        engine::Random::ClearDraws();
        engine::Random::ClearForced();
        for (double v : forced) engine::Random::Force(v);
        engine::Random::StartRecording();
    }
    // The draws made since Draws(), as their ranges: "[lo,hi)" for whole numbers, "[lo,hi]" for floats.
    static std::vector<std::string> Taken() {
        std::vector<std::string> out;
        for (const engine::Random::Draw& d : engine::Random::Draws()) {
            auto n = [](double v) {
                std::string s = std::to_string(v);
                s.erase(s.find_last_not_of('0') + 1);
                if (s.back() == '.') s.pop_back();
                return s;
            };
            out.push_back(d.kind == engine::Random::Draw::Int ? "[" + n(d.lo) + "," + n(d.hi) + ")"
                                                              : "[" + n(d.lo) + "," + n(d.hi) + "]");
        }
        return out;
    }

    Manager* manager = nullptr;
};

} // namespace primeval::testing
