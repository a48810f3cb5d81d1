#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/creature/core/Creature.h"
#include "tests/support/WorldTest.h"

namespace primeval::testing {

// A world with the scene Ground (a terrain on the walkable layer, the main
// camera with the scene's Manager, water at 12) and one creature of the rig
// Dinos/Poser at the origin, from tests/content/game/sensing.
class PoserTest : public WorldTest {
protected:
    void Configure(engine::WorldSettings& s) override {
        s.contentFolder = TestContentFolder() / "game" / "sensing";
    }
    void SetUp() override {
        WorldTest::SetUp();
        World().Scenes().LoadNow("Ground");
        manager = engine::Camera::Main()->Object().GetComponent<Manager>();
        creature = engine::Instantiate(*engine::Resources::Load<engine::Template>("Dinos/Poser"))
                       ->GetComponent<Creature>();
    }

    Manager* manager = nullptr;
    Creature* creature = nullptr;
};

} // namespace primeval::testing
