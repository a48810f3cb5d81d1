// A Troo of the game's own content, driven by the player's stick and jump
// button, runs, takes off, steers in the air along the heading it took off
// on while it turns, and lands.
#include "engine/core/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "platform/controls/Controls.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

using platform::controls::Controls;
using primeval::testing::WildSceneTest;

class TrooJumpTest : public WildSceneTest {};

TEST_F(TrooJumpTest, ItTakesOffSteersOnItsTakeOffHeadingWhileTurningAndLands) {
    auto t = Resources::Load<Template>("Dinos/Troo");
    SceneObject* o = Instantiate(*t, Vector3(128, GroundHeight(128, 60), 60), Quaternion::Identity());
    auto* c = o->GetComponent<WildSpecies>();
    c->UseAI = false;
    c->IsPlayer = true;
    Controls& controls = Controls::Current();
    controls.SetStick(Vector2(0, 1)); // run north
    for (int i = 0; i < 60; ++i) World().Step();
    ASSERT_TRUE(c->OnAnm.IsName("Troo|Run")) << c->OnAnm.Name();
    ASSERT_TRUE(c->IsOnGround);

    controls.ButtonDown(4);
    int step = 0;
    while (!c->OnJump && step++ < 20) World().Step();
    controls.ButtonUp(4);
    ASSERT_TRUE(c->OnJump) << "no take-off";
    EXPECT_TRUE(c->OnAnm.IsName("Troo|RunJumpStart")) << c->OnAnm.Name();

    // Up in the air, turn hard right: the heading stays the take-off's.
    while (c->IsOnGround && step++ < 80) World().Step();
    ASSERT_FALSE(c->IsOnGround) << "it never left the ground";
    const Vector3 heading = c->dir;
    EXPECT_NEAR(heading.y, 0.0f, 1e-6f);
    EXPECT_GT(heading.z, 0.9f);
    const float yaw0 = c->Object().EulerAngles().y;
    controls.SetStick(Vector2(1, 0));
    float maxTurn = 0.0f;
    bool landed = false, landingPlayed = false;
    for (int i = 0; i < 400 && !landed; ++i) {
        World().Step();
        const bool landing = c->OnAnm.IsName("Troo|RunJumpEnd") || c->OnAnm.IsName("Troo|IdleJumpEnd");
        if (!landing && !c->IsOnGround) {
            EXPECT_EQ(c->dir, heading) << "airborne step " << i;
            const float turn = std::abs(Mathf::DeltaAngle(yaw0, c->Object().EulerAngles().y));
            maxTurn = std::max(maxTurn, turn);
            if (c->OnAnm.IsName("Troo|JumpIdle")) {
                const Vector3 v = c->body->Velocity();
                EXPECT_GT(v.z, 0.0f) << "airborne step " << i; // carried along the take-off heading
            }
        }
        if (landing) {
            landingPlayed = true;
            EXPECT_FALSE(c->OnJump);
            EXPECT_NEAR(c->body->Velocity().y, 0.0f, 0.5f);
            landed = true;
        }
    }
    EXPECT_GT(maxTurn, 10.0f) << "the body turned while airborne";
    EXPECT_TRUE(landingPlayed);
    // Back on the ground the heading follows the body again.
    for (int i = 0; i < 30; ++i) World().Step();
    EXPECT_TRUE(c->IsOnGround);
    EXPECT_FALSE(c->OnJump);
    EXPECT_NE(c->dir, heading);
}

} // namespace
