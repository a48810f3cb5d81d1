#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "game/creature/core/Manager.h"
#include "game/services/health_bar/HealthBarFollow.h"
#include "tests/game/creature/core/TestBiped.h"
#include "tests/support/WorldTest.h"

#include <string>

namespace primeval::testing {

// A world on the core's content (CoreContentFolder, CoreContent.h) with the scene Meadow
// loaded: a flat meadow 60 up on a 256 x 256 terrain at the origin, a lake to
// the north-east under water at 55, three trees on the tree layer near
// (100, 150), the main camera at (128, 65, 60) looking north (+z) with the
// scene's Manager, the game's HUD with its hub and spawner, the overhead bars,
// the effect pool and the sound manager.
// Frames are 0.02 s, so each World().Step() runs exactly one physics step.
class CoreSceneTest : public WorldTest {
protected:
    static constexpr float kMeadowHeight = 60.0f;

    void Configure(engine::WorldSettings& s) override;
    // The scene tests' own content at tests/content/game/<folder> over the core's,
    // played at 60 frames a second as the executable's runs of it are.
    static void AddSceneContent(engine::WorldSettings& s, const std::string& folder);
    void SetUp() override;

    // A test creature from Dinos/Test, named `name`, at `position` turned `yaw`
    // degrees about y; enabled at once (registered, scaled, its needs phase drawn).
    TestBiped* Place(const std::string& name, const engine::Vector3& position, float yaw = 0.0f);
    // The same standing on the meadow at (x, z).
    TestBiped* PlaceOnGround(const std::string& name, float x, float z, float yaw = 0.0f);
    // A creature made the player's: IsPlayer, with the player record (Player) on its object.
    TestBiped* PlacePlayer(const std::string& name, float x, float z, float yaw = 0.0f);
    // The ground height of the terrain at (x, z), in world units.
    float GroundHeight(float x, float z) const;

    // A creature's overhead bar (made when the creature starts), or null.
    static HealthBarFollow* Bar(const Creature& c);
    // Whether it is up, and its fill.
    static bool BarShown(const Creature& c);
    static float BarFill(const Creature& c);

    Manager* manager = nullptr;
};

} // namespace primeval::testing
