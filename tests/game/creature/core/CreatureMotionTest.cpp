// The medium step's forces: gravity in the air, the slope slide and height hold,
// and the pushes and turns of Move. Each case reads what the operation handed
// the body for the next physics step.
#include "engine/core/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Player.h"
#include "tests/game/creature/core/FieldWalkers.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Every test here works on the one walker supplied by the base fixture: it sets the fields a case
// depends on, calls ApplyGravity, ApplyYPos or Move once, and compares the motion taken from the
// body with hand-computed numbers. A push arrives either as an acceleration or as a velocity
// change, so most checks also demand that the other mode stays zero. The walker is not rebuilt
// between the rows of a table. A new row field therefore has to be assigned in the loop for every
// row, or the value of the row before leaks in.
class CreatureMotionTest : public primeval::testing::FieldWalkers {
protected:
    // What the walker's body was given since the last look, by mode.
    Rigidbody::Motion Pending() const {
        Rigidbody::Motion m;
        walker->body->TakePending(m);
        return m;
    }
    // The tolerance is absolute and applies to each component separately. The label goes into
    // every failure message, since the tables run in loops and a bare number would not tell which
    // row failed.
    void ExpectVector(const Vector3& got, const Vector3& want, const std::string& what) const {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
    }
};

TEST_F(CreatureMotionTest, GravityIsSofterWhileRisingAndScalesWithSizeDragAndMultiplier) {
    struct Case {
        float verticalSpeed, size, drag, multiplier, acceleration;
    };
    // The expected value is a base of -50 when falling or level and -20 when rising, times size,
    // drag and multiplier. For the fourth row that is -50 * 2 * 4 * 0.5 = -200, and for the fifth
    // -20 * 0.5 * 0.25 * 3 = -7.5.
    const Case cases[] = {
        {-3.0f, 1, 1, 1, -50},     {0.0f, 1, 1, 1, -50}, // falling or level
        {0.01f, 1, 1, 1, -20},                           // rising
        {-1.0f, 2, 4, 0.5f, -200}, {5.0f, 0.5f, 0.25f, 3, -7.5f},
        {-1.0f, 1, 0, 1, 0}, // no drag, no own gravity
    };
    for (const Case& c : cases) {
        walker->size = c.size;
        walker->body->SetDrag(c.drag);
        // The sign of the vertical speed picks the base value, so it has to be set before
        // ApplyGravity runs.
        walker->body->SetVelocity(Vector3(0, c.verticalSpeed, 0));
        walker->ApplyGravity(c.multiplier);
        const Rigidbody::Motion m = Pending();
        ExpectVector(m.acceleration, Vector3(0, c.acceleration, 0),
                     "speed " + std::to_string(c.verticalSpeed));
        EXPECT_EQ(m.velocityChange, Vector3::Zero());
    }
}

TEST_F(CreatureMotionTest, GroundSteeperThanTheMaxSlopeSlidesTheCreatureAndEndsItsBehaviour) {
    struct Case {
        Vector3 normal;
        bool onGround;
        float maxSlope;
        bool slides;
    };
    // The rows tilt the normal along one horizontal axis at a time, so they pin the magnitude of x
    // or of z against MaxSlope, not a combination of both.
    const Case cases[] = {
        {{0.75f, 0.66f, 0}, true, 0.7f, true},
        {{-0.75f, 0.66f, 0}, true, 0.7f, true},
        {{0, 0.66f, 0.75f}, true, 0.7f, true},
        {{0.7f, 0.71f, 0}, true, 0.7f, false},   // the test is strictly above
        {{0.75f, 0.66f, 0}, true, 0.8f, false},  // the scene's own limit
        {{0.75f, 0.66f, 0}, false, 0.7f, false}, // in or on water: no slide
    };
    for (const Case& c : cases) {
        manager->MaxSlope = c.maxSlope;
        walker->IsOnGround = c.onGround;
        walker->normal = c.normal;
        // With posY equal to the body's height the hold has no distance to cover, which lets the
        // zero velocity change be demanded of every row, sliding or not.
        walker->posY = walker->Object().Position().y; // no hold
        walker->behaviorCount = 40;
        // These values, like the count of 40, are ones a slide would overwrite, so the rows
        // without a slide can prove that nothing was touched.
        walker->ForceVector = Vector3(9, 9, 9);
        walker->ApplyYPos();
        const Rigidbody::Motion m = Pending();
        const std::string what = std::to_string(c.normal.x) + ", " + std::to_string(c.maxSlope);
        if (c.slides) {
            // The slide follows the normal horizontally and reverses its vertical part, so it
            // leads downhill. The first row's normal (0.75, 0.66, 0) gives (48, -42.24, 0).
            ExpectVector(m.acceleration, Vector3(c.normal.x * 64, c.normal.y * -64, c.normal.z * 64), what);
            // ForceVector keeps the bare direction, without the factor 64 that the acceleration
            // carries.
            EXPECT_EQ(walker->ForceVector, Vector3(c.normal.x, -c.normal.y, c.normal.z)) << what;
            EXPECT_EQ(walker->behaviorCount, 0.0f) << what;
        } else {
            EXPECT_EQ(m.acceleration, Vector3::Zero()) << what;
            EXPECT_EQ(walker->ForceVector, Vector3(9, 9, 9)) << what;
            EXPECT_EQ(walker->behaviorCount, 40.0f) << what;
        }
        EXPECT_EQ(m.velocityChange, Vector3::Zero()) << what;
    }
}

TEST_F(CreatureMotionTest, TheHeightHoldMovesTowardTheSensedHeightByAtMostOneSizePerStep) {
    struct Case {
        float above; // the body's height over posY
        float size;
        float velocityChange;
    };
    // The expected change is posY minus the body's height, limited to the range from -size to
    // +size. At 3 above the line, size 1 gives -1 and size 2 gives -2, while 0.5 above is closed
    // in full with -0.5.
    const Case cases[] = {
        {3, 1, -1},         {0.5f, 1, -0.5f}, {0, 1, 0},
        {-0.25f, 1, 0.25f}, {-3, 1, 1}, // below the line it lifts, up to one size
        {3, 2, -2},
    };
    walker->IsOnGround = true;
    // A vertical normal has no horizontal part, so the slope slide stays out and the acceleration
    // must be zero.
    walker->normal = Vector3::Up();
    for (const Case& c : cases) {
        walker->size = c.size;
        walker->posY = walker->Object().Position().y - c.above;
        walker->ApplyYPos();
        const Rigidbody::Motion m = Pending();
        ExpectVector(m.velocityChange, Vector3(0, c.velocityChange, 0), "above " + std::to_string(c.above));
        EXPECT_EQ(m.acceleration, Vector3::Zero());
    }
}

TEST_F(CreatureMotionTest, ThePushDivisorFollowsTheMediumAndTheDrag) {
    struct Case {
        const char* what;
        bool canSwim, canFly, onGround, onWater, inWater, onJump;
        float drag;
        float factor; // of dir * force * speed
    };
    // In a medium the creature can use, or in a jump, the factor is drag / 4, so drag 1 gives 0.25
    // and drag 2 gives 0.5. Elsewhere it is a flat 1/8 whatever the drag: the walker on the water
    // line has drag 4 and still gets 0.125.
    const Case cases[] = {
        {"walking, drag 4", false, false, true, false, false, false, 4, 1},
        {"walking, drag 1", false, false, true, false, false, false, 1, 0.25f},
        {"wading walker", false, false, false, false, true, false, 1, 0.125f},
        {"walker on the water line", false, false, false, true, false, false, 4, 0.125f},
        {"swimmer", true, false, false, false, true, false, 1, 0.25f},
        {"flyer in the air", false, true, false, false, false, false, 2, 0.5f},
        {"flyer on the water", false, true, false, true, false, false, 2, 0.125f},
        {"in a jump", false, false, false, false, false, true, 1, 0.25f},
        {"falling, no jump", false, false, false, false, false, false, 1, 0.125f},
        {"walking without drag", false, false, true, false, false, false, 0, 0},
    };
    // The direction has length 1 (0.36 + 0.64), so the length of the result is exactly force *
    // factor * speed. Walking with drag 1 that is 10 * 0.25 * 1.5 = 3.75.
    const Vector3 dir(0.6f, 0, 0.8f);
    for (const Case& c : cases) {
        walker->CanSwim = c.canSwim;
        walker->CanFly = c.canFly;
        walker->IsOnGround = c.onGround;
        walker->IsOnWater = c.onWater;
        walker->IsInWater = c.inWater;
        walker->OnJump = c.onJump;
        walker->body->SetDrag(c.drag);
        walker->speed = 1.5f;
        // The same push must come out with the same size in both modes: as an acceleration
        // normally and as a velocity change when the jump argument is true.
        for (bool jump : {false, true}) {
            walker->Move(dir, 10, jump);
            const Rigidbody::Motion m = Pending();
            const Vector3 want = dir * (10 * c.factor * 1.5f);
            ExpectVector(jump ? m.velocityChange : m.acceleration, want, c.what);
            EXPECT_EQ(jump ? m.acceleration : m.velocityChange, Vector3::Zero()) << c.what;
            EXPECT_FALSE(std::isnan(m.acceleration.x) || std::isnan(m.velocityChange.x)) << c.what;
        }
    }
}

TEST_F(CreatureMotionTest, MoveTurnsTowardTheTargetRotationTwiceAsFastWhileAttacking) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    struct Case {
        bool canAttack, attack;
        float forceFactor, turn;
    };
    // Both effects need CanAttack and the animator's bool together: the push grows by half and the
    // turn fraction doubles from 0.05 to 0.1.
    const Case cases[] = {
        {true, false, 1, 0.05f},
        {true, true, 1.5f, 0.1f},
        {false, true, 1, 0.05f}, // a species without attacks ignores the bool
    };
    walker->IsOnGround = true;
    // Drag 4 on the ground makes the medium factor 1, and speed 1 drops out as well, so the
    // expected push is simply 10, or 15 while attacking.
    walker->body->SetDrag(4);
    walker->speed = 1;
    for (const Case& c : cases) {
        // Each Move turns from the current rotation, so without this reset the second row would
        // start already partly turned.
        walker->Object().SetRotation(Quaternion::Identity());
        walker->normAng = target;
        walker->CanAttack = c.canAttack;
        walker->anm->SetBool("Attack", c.attack);
        walker->Move(Vector3::Forward(), 10);
        const Quaternion want = Quaternion::Lerp(Quaternion::Identity(), target, c.turn);
        EXPECT_NEAR(Quaternion::Angle(walker->Object().Rotation(), want), 0, 0.01f) << c.attack;
        ExpectVector(Pending().acceleration, Vector3(0, 0, 10 * c.forceFactor), "attack");
    }

    // A stop only turns.
    walker->Object().SetRotation(Quaternion::Identity());
    walker->anm->SetBool("Attack", false);
    walker->Move(Vector3::Zero());
    EXPECT_NEAR(Quaternion::Angle(walker->Object().Rotation(),
                                  Quaternion::Lerp(Quaternion::Identity(), target, 0.05f)),
                0, 0.01f);
    // The loop took the motion of its last Move, so anything found here could only come from the
    // stop.
    const Rigidbody::Motion m = Pending();
    EXPECT_FALSE(m.any);
}

TEST_F(CreatureMotionTest, AFollowerPushesByThePlayersSizeAgainstItsOwnInTheGameSceneOnly) {
    other->Object().AddComponent<Player>(); // the player's creature, of size 2
    // The expected ratios all rest on this creature being the player's, so the test ends here if
    // the link is not made.
    ASSERT_EQ(Player::Instance->PlayerCreature.Get(), other);
    struct Case {
        Manager::EnvironmentState scene;
        bool follower, attack;
        float ownSize;
        float forceFactor;
    };
    using S = Manager::EnvironmentState;
    // For a follower in the game scene the factor is 1.5 * player's size / own size: 1.5 * 2 / 1 =
    // 3, and 1.5 * 2 / 4 = 0.75 for the larger one. An attack multiplies by another 1.5, giving
    // 4.5.
    const Case cases[] = {
        {S::GameScene, true, false, 1, 3},
        {S::GameScene, true, true, 1, 4.5f},
        {S::HomeScene, true, false, 1, 1},
        {S::GameScene, false, false, 1, 1},
        {S::GameScene, true, false, 4, 0.75f},
        {S::GameScene, true, false, 0, 1}, // no ratio to its own size 0: the force is kept
    };
    walker->IsOnGround = true;
    walker->body->SetDrag(4);
    walker->speed = 1;
    walker->CanAttack = true;
    for (const Case& c : cases) {
        manager->environmentState = c.scene;
        walker->IsFollower = c.follower;
        walker->size = c.ownSize;
        walker->anm->SetBool("Attack", c.attack);
        walker->Move(Vector3::Forward(), 10);
        const Rigidbody::Motion m = Pending();
        EXPECT_NEAR(m.acceleration.z, 10 * c.forceFactor, 1e-4f) << c.ownSize << ", " << c.attack;
        EXPECT_FALSE(std::isnan(m.acceleration.z));
    }
}

} // namespace
