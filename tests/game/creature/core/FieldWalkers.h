#pragma once

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "tests/support/WorldTest.h"

namespace primeval::testing {

// The "Field" scene of the creature fixtures: a flat terrain, the main camera
// with its Manager, and two walkers ("Walker 1" of size 1, "Walker 2" of size
// 2) whose bodies have joined the simulation. The walkers are plain Creature
// records with no step of their own, so a test calls the operations it checks.
class FieldWalkers : public WorldTest {
protected:
    void Configure(engine::WorldSettings& s) override { s.contentFolder = TestContentFolder() / "game"; }
    void SetUp() override {
        WorldTest::SetUp();
        World().Scenes().LoadNow("Field");
        World().Step();
        manager = engine::SceneObject::FindByName("Main Camera")->GetComponent<Manager>();
        walker = Walker("Walker 1");
        other = Walker("Walker 2");
    }
    static Creature* Walker(const char* name) {
        return engine::SceneObject::FindByName(name)->GetComponent<Creature>();
    }

    Manager* manager = nullptr;
    Creature* walker = nullptr;
    Creature* other = nullptr;
};

} // namespace primeval::testing
