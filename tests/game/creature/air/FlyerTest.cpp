// The player-driven flyers: the medium step, the stick force with the glide
// state and the special-push skip, the flight and hover pushes under the
// ceiling, take-off, death, the wind loop, the cues and the bends.
#include "engine/audio/AudioSource.h"
#include "engine/core/math/Quaternion.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/creature/air/FlyerMoves.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/ui/game/UIMainScene.h"
#include "tests/game/creature/land/PlayerFrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Climbing is the negative direction: in these tests a negative pitch points the nose up.
constexpr int kClimb = 8, kDive = 9; // the pitch buttons: "Pitch" -1 and 1

// State names without the species prefix. Fly puts the prefix and a bar in front when it builds
// the body, and StepIn composes the same name to play one, so a state that a test plays must be
// listed here.
const std::vector<std::string> kStates = {
    "IdleA", "Walk", "Run", "Takeoff", "Flight", "Glide", "Statio", "IdleD", "FlyAtk", "Landing",
    "IdleB", "Fall",  "Die1", "Die2",   "Die-",   "Sleep", "EatA",  "EatB"};

// A test builds a body with Fly, sets the medium or the stick, and calls StepIn, which runs one
// step and returns the motion that step asked for. Forces are therefore checked as accelerations,
// without waiting for the body to move.
class FlyerTest : public primeval::testing::PlayerFrameTest {
protected:
    // A flyer on the core's test body with its own bones: the root turned as
    // the flyer rigs turn it (its minus-right axis along the body, its up axis
    // across it), each wing root's first child its second wing bone, and a
    // third audio source for the wind. Aloft unless told otherwise; the lean
    // and pitch reach their targets in one step (Ang_T 1).
    template <class T>
    T* Fly(bool aloft = true, float x = 128.0f) {
        std::vector<std::string> states;
        for (const std::string& s : kStates) states.push_back(T::Definition().Prefix() + "|" + s);
        T* c = Make<T>(states, x);
        GiveBones(*c);
        Bone(*c, "Root")->SetLocalRotation(kRootTurn);
        Bone(*c, "Right_Wing1")->SetParent(Bone(*c, "Right_Wing0"), false);
        Bone(*c, "Left_Wing1")->SetParent(Bone(*c, "Left_Wing0"), false);
        SceneObject* wind = SceneObject::Create("Wind");
        wind->SetParent(&c->Object(), false);
        // Becomes source[2], the slot in which the wind tests look for the loop. It is also the
        // last one, so removing the final source takes the wind away.
        c->source.emplace_back(wind->AddComponent<AudioSource>());
        c->CanFly = true;
        c->Ang_T = 1.0f;
        c->IsOnGround = !aloft;
        return c;
    }
    // Looks the bone up through the creature's own field, so a test turns or reads the very object
    // the creature uses.
    static SceneObject* Bone(PlayerFrame& c, const char* name) { return c.BoneField(name)->Get(); }
    // One step in `state`, the pose speed back at 1, with the pitch button held (0 none).
    Rigidbody::Motion StepIn(FlyerFrame& c, const std::string& state, float nt = 0.2f, int pitchButton = 0,
                             float x = 0.0f, float y = 0.0f) {
        Play(c, c.Species().Prefix() + "|" + state, nt);
        auto& controls = platform::controls::Controls::Current();
        // Releases whichever button is not asked for, so one held in an earlier step does not
        // carry over; 0 releases both.
        for (int b : {kClimb, kDive}) b == pitchButton ? controls.ButtonDown(b) : controls.ButtonUp(b);
        c.speed = 1.0f;
        // Reading the motion also clears it. This call drops what was left from before, so the
        // value returned below belongs to this step alone.
        Pending(c);
        Step(c, x, y);
        return Pending(c);
    }
    // The clips played since the last call, as "source:clip", without the wind.
    std::vector<std::string> Sounds(const PlayerFrame& c) {
        // The wind loop is left out because it follows levitation rather than the cues, and would
        // otherwise appear in the lists of flying cases.
        std::vector<std::string> out;
        for (const std::string& s : Played(c))
            if (s.find(":Wind") == std::string::npos) out.push_back(s);
        return out;
    }
    // Compares by distance, so the tolerance of 0.001 covers the whole vector rather than each
    // axis.
    static void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what) {
        EXPECT_NEAR(Vector3::Distance(got, want), 0.0f, 1e-3f) << what << ": got (" << got.x << ", " << got.y
                                                              << ", " << got.z << ")";
    }

    // The pitch of 90 leaves the right axis alone and the yaw of 90 then swings it to -z, so minus
    // right is +z, the way the body faces. The up axis ends on +x.
    static inline const Quaternion kRootTurn = Quaternion::Euler(90, 90, 0);
};

TEST_F(FlyerTest, EachFlyerReflectsItsBonesClipsThenTheCeilingAndThePlayerBlockWithTheSpecialPushFlag) {
    SceneObject* o = SceneObject::Create("Fields");
    o->SetActive(false);
    auto own = [](const Creature& c) {
        // Gives the names in the order in which the type reflects them. The indices below depend
        // on that order, so inserting or moving a field shifts them.
        std::vector<std::string> names;
        for (const auto& f : c.GetType().OwnFields()) names.push_back(f->Name());
        return names;
    };
    const std::vector<std::string> ptera = own(*o->AddComponent<PteraMove>()), dimo = own(*o->AddComponent<DimoMove>());
    EXPECT_EQ(ptera.front(), "Root");
    EXPECT_EQ(ptera[20], "Waterflush") << "the clips after the twenty bones";
    EXPECT_EQ(ptera[36], "MaxHeight") << "after the sixteen clips";
    // Twenty bones take 0 to 19 and sixteen clips 20 to 35, so the ceiling is at 36 and the player
    // block starts at 37. Dimo has three more bones, which puts its first clip at 23 instead of
    // 20.
    EXPECT_EQ(std::vector<std::string>(ptera.begin() + 37, ptera.begin() + 42),
              (std::vector<std::string>{"MoveVec", "CameraTrans", "freeLookCam", "IsSpecialMove", "targetEuler"}));
    EXPECT_EQ(ptera.back(), "_move_value2");
    EXPECT_EQ(dimo[5], "Tail0") << "Dimo's four neck bones, then its tail";
    EXPECT_EQ(dimo[23], "Waterflush");
}

// ---------------------------------------------------------------- medium step

TEST_F(FlyerTest, TheMediumStepKeepsALivingFlyerAloftWithoutGravityAndLetsADeadOneFall) {
    // The last three flags say which effects to look for. A false falls is checked as well, as no
    // vertical acceleration, whereas levels and swims are checked only where they are true.
    struct Case {
        const char* what;
        bool inWater, onGround;
        float health;
        float drag;
        bool falls, levels, swims;
    };
    const Case cases[] = {
        {"in water", true, false, 120, 4, false, false, true},
        {"on the ground", false, true, 120, 4, false, true, false},
        {"alive in the air", false, false, 120, 1, false, false, false},
        {"dead in the air", false, false, 0, 1, true, false, false},
    };
    for (const Case& k : cases) {
        PteraMove* p = Fly<PteraMove>();
        p->IsInWater = k.inWater;
        p->IsOnGround = k.onGround;
        p->Health = k.health;
        p->posY = p->Object().Position().y;
        p->roll = 20;
        p->pitch = 40;
        const Rigidbody::Motion m = StepIn(*p, "IdleA");
        // Both drags are 4 in water and on the ground and 1 in the air, whether the flyer lives or
        // not; being dead changes the gravity, not the drag.
        EXPECT_EQ(p->body->Drag(), k.drag) << k.what;
        EXPECT_EQ(p->body->AngularDrag(), k.drag) << k.what;
        if (k.falls)
            EXPECT_LT(m.acceleration.y, 0.0f) << k.what << ": gravity";
        else
            EXPECT_EQ(m.acceleration.y, 0.0f) << k.what << ": no gravity";
        if (k.levels) {
            // One step takes a tenth off the pitch: 40 - 4 = 36.
            EXPECT_NEAR(p->pitch, 36.0f, 1e-4f) << k.what << ": pitch eases to level by 0.1";
        }
        if (k.swims) {
            // The stick is at rest here, so the move code 1 comes from being in water.
            EXPECT_EQ(p->anm->GetInteger(AnimatorParameters::Move), 1) << k.what;
        }
        // Every case builds its flyer at the same x, so the last one is removed at once instead of
        // being left in the next one's place.
        DestroyImmediate(&p->Object());
    }
}

// ---------------------------------------------------------------- stick force

// The player's speed is 20; the body faces +z.
TEST_F(FlyerTest, TheStickForceIsStrongerOffTheGroundAndDimoSlowsWithASidewaysStick) {
    struct Case {
        const char* what;
        int cls; // 0 Ptera, 1 Quet, 2 Dimo
        bool aloft;
        float x, y;
        float forceZ;
    };
    // With speed 20, Ptera in the air gets 20 x 3 = 60 at full stick and 0.3 of that, 18, at Y
    // 0.3. Backwards is halved as well: 20 x 0.5 x 3 = 30, pointing to -z. Dimo on the ground
    // drops from 20 to 10 because the stick is also held sideways.
    const Case cases[] = {
        {"Ptera on the ground", 0, false, 0, 1, 20},
        {"Ptera in the air: x 3", 0, true, 0, 1, 60},
        {"Ptera in the air walking: 0.3 of it", 0, true, 0, 0.3f, 18},
        {"Ptera in the air backwards", 0, true, 0, -1, -30},
        {"Quet in the air: x 2", 1, true, 0, 1, 40},
        {"Dimo in the air: x 2", 2, true, 0, 1, 40},
        {"Dimo X 1 Y 0.4: .5 x .5 x 2 x speed", 2, true, 1, 0.4f, 10},
        {"Dimo on the ground X -1 Y 1", 2, false, -1, 1, 10},
    };
    for (const Case& k : cases) {
        FlyerFrame* f = k.cls == 0   ? static_cast<FlyerFrame*>(Fly<PteraMove>(k.aloft))
                        : k.cls == 1 ? static_cast<FlyerFrame*>(Fly<QuetMove>(k.aloft))
                                     : static_cast<FlyerFrame*>(Fly<DimoMove>(k.aloft));
        // "Landing" adds no push of its own, so the acceleration is the stick's alone and must
        // equal MoveVec.
        const Rigidbody::Motion m = StepIn(*f, "Landing", 0.2f, 0, k.x, k.y);
        ExpectNear(f->MoveVec, Vector3(0, 0, k.forceZ), k.what);
        ExpectNear(m.acceleration, Vector3(0, 0, k.forceZ), k.what);
        DestroyImmediate(&f->Object());
    }
}

// The flag set by one step decides whether the next one applies the stick, so a single step cannot
// show the effect. The test runs a push, the skipped step, and then two ordinary ones.
TEST_F(FlyerTest, AStepAfterASpecialPushSkipsTheStickForceEntirely) {
    PteraMove* p = Fly<PteraMove>();
    StepIn(*p, "Flight");
    EXPECT_TRUE(p->IsSpecialMove) << "the flight thrust is a special push";

    // A velocity on all three axes shows both effects at once: the skipped step may neither push
    // the body nor stop it.
    p->body->SetVelocity(Vector3(3, 1, 4));
    Rigidbody::Motion m = StepIn(*p, "Landing", 0.2f, 0, 0, 1);
    EXPECT_EQ(m.acceleration, Vector3::Zero()) << "no stick force after the push";
    EXPECT_EQ(p->body->Velocity(), Vector3(3, 1, 4)) << "and no stop either";
    EXPECT_FALSE(p->IsSpecialMove) << "\"Landing\" pushes nothing";

    m = StepIn(*p, "Landing", 0.2f, 0, 0, 1);
    ExpectNear(m.acceleration, Vector3(0, 0, 60), "the next step has it again");
    StepIn(*p, "Landing");
    // The stop takes the horizontal speed, 3 and 4, and keeps the vertical 1.
    EXPECT_EQ(p->body->Velocity(), Vector3(0, 1, 0)) << "and a stick at rest stops the body again";
}

// ---------------------------------------------------------------- glide

TEST_F(FlyerTest, GlidingFliesWithTheStickAtRestTurnsTowardTheCameraAndTheStickEndsIt) {
    UIMainScene& hub = *UIMainScene::Instance;
    PteraMove* p = Fly<PteraMove>();
    // The camera looks along +x while the body faces +z, so any turn toward the camera shows up as
    // yaw.
    Camera::Main()->Object().SetRotation(Quaternion::Euler(0, 90, 0));
    hub.SetIsGliding(true);

    Rigidbody::Motion m = StepIn(*p, "Glide");
    EXPECT_EQ(p->anm->GetInteger(AnimatorParameters::Move), 2) << "as pushed fully forward, never far";
    EXPECT_FALSE(p->CanXValue);
    // A tenth of the way from yaw 0 to yaw 90, the turn expected from a single step.
    const Quaternion turned = Quaternion::Lerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.1f);
    EXPECT_NEAR(Quaternion::Angle(p->Object().Rotation(), turned), 0.0f, 0.01f) << "0.1 toward the camera's yaw";
    // The order within the step matters: the stick force uses the facing from before the turn, the
    // thrust the root after it. The thrust is 200 / 4 = 50 at drag 1.
    ExpectNear(m.acceleration, Vector3(0, 0, 60) - Bone(*p, "Root")->Right() * 50.0f,
               "the stick force as Y 1 (x 3) along the body as it faced, then the thrust along the turned root");

    m = StepIn(*p, "Glide");
    const Vector3 axis = -Bone(*p, "Root")->Right();
    // The first glide step pushed the body, so its flag makes this one skip the stick force.
    ExpectNear(m.acceleration, axis * 50.0f, "then the flight thrust alone");
    EXPECT_TRUE(hub.IsGliding());

    StepIn(*p, "Glide", 0.2f, 0, 0.3f, 0);
    EXPECT_FALSE(hub.IsGliding()) << "the stick ends the glide";
    EXPECT_EQ(hub.GlideImage->GetSprite(), hub.GlideSprites.at(0)) << "and the HUD's sprite follows";

    // The first flyer is still in the scene, so this one stands apart from it at x 150. The glide
    // has to be switched on again because the stick has just ended it.
    PteraMove* standing = Fly<PteraMove>(false, 150);
    hub.SetIsGliding(true);
    m = StepIn(*standing, "IdleA");
    ExpectNear(m.acceleration, Vector3(0, 0, 20), "on the ground: full ground speed forward");
    EXPECT_EQ(standing->anm->GetInteger(AnimatorParameters::Move), 1);

    manager->environmentState = Manager::EnvironmentState::HomeScene;
    // The hub still says gliding; only the environment state has changed since the step before, so
    // the missing force comes from that.
    m = StepIn(*standing, "IdleA");
    EXPECT_EQ(m.acceleration, Vector3::Zero()) << "outside the game scene the glide state is not read";
}

TEST_F(FlyerTest, WhileGlidingHorizontalTouchDragsMoveTheCamera) {
    UIMainScene& hub = *UIMainScene::Instance;
    PteraMove* p = Fly<PteraMove>();
    p->CanXValue = false;
    freeLook->xAxis.value = 0;
    // Each touch phase gets a world step of its own, so that the moves are seen as separate
    // changes rather than one jump.
    auto drag = [this] {
        InputSystem& in = InputSystem::Current();
        in.TouchDown(0, Vector2(900, 300));
        World().Step();
        in.TouchMove(0, Vector2(910, 300));
        World().Step();
        in.TouchMove(0, Vector2(930, 300));
        World().Step();
        in.TouchUp(0);
        World().Step();
    };
    hub.SetIsGliding(true);
    drag();
    EXPECT_FALSE(p->CanXValue) << "the glide turns the body as an active stick does";
    // 6 is the last move, from 910 to 930. Counting the first move of 10 too would give 30 x 0.3 =
    // 9.
    EXPECT_FLOAT_EQ(freeLook->xAxis.value, 6.0f) << "dx 20 x 0.3 all the same";
    EXPECT_FLOAT_EQ(p->_move_value, 6.0f);
}

// ---------------------------------------------------------------- flight and hover

TEST_F(FlyerTest, FlightThrustsAlongTheRootAndEasesThePitchTowardThePitchButton) {
    struct Case {
        const char* what;
        bool dimo;
        int button;
        float thrust, pitch;
    };
    // Either pitch button multiplies the thrust by 1.5, from 200 to 300 for Ptera and from 100 to
    // 150 for Dimo. The pitch limits are uneven: a dive goes to 90, a climb to three quarters of
    // that, 67.5. Both are reached in one step because Fly sets Ang_T to 1.
    const Case cases[] = {
        {"no pitch button", false, 0, 200, 0},       {"dive", false, kDive, 300, 90},
        {"climb", false, kClimb, 300, -67.5f},       {"Dimo, no pitch button", true, 0, 100, 0},
        {"Dimo dives", true, kDive, 150, 90},        {"Dimo climbs", true, kClimb, 150, -67.5f},
    };
    for (const Case& k : cases) {
        FlyerFrame* f = k.dimo ? static_cast<FlyerFrame*>(Fly<DimoMove>()) : static_cast<FlyerFrame*>(Fly<PteraMove>());
        const Rigidbody::Motion m = StepIn(*f, "Flight", 0.2f, k.button);
        // Drag 1 aloft: the push is thrust / 4 along the root's minus-right axis, here +z.
        ExpectNear(m.acceleration, Vector3(0, 0, k.thrust / 4), k.what);
        // The pitch has already reached its target, yet the push above still points along +z: the
        // root bone had not been turned by it when the thrust was applied.
        EXPECT_NEAR(f->pitch, k.pitch, 1e-4f) << k.what;
        EXPECT_TRUE(f->IsOnLevitation) << k.what;
        DestroyImmediate(&f->Object());
    }
}

TEST_F(FlyerTest, AtTheCeilingUpwardPushesLoseTheirVerticalPartAndDownwardOnesKeepIt) {
    struct Case {
        const char* what;
        const char* state;
        float height;
        float rootPitch; // the root's own pitch: below 0 the flight axis points up
        int button;
        Vector3 push;
    };
    // The flight push of 50, split for an axis tilted by 30 degrees: 25 upward or downward and
    // about 43.3 forward.
    const float s = std::sin(30 * Mathf::Deg2Rad) * 50, c = std::cos(30 * Mathf::Deg2Rad) * 50;
    const Case cases[] = {
        {"flight pointing up below the ceiling", "Flight", 290, -30, 0, Vector3(0, s, c)},
        {"flight pointing up at 310", "Flight", 310, -30, 0, Vector3(0, 0, c)},
        {"flight pointing down at 310", "Flight", 310, 30, 0, Vector3(0, -s, c)},
        {"hover climbing below 300", "Statio", 290, 0, kClimb, Vector3(0, 25, 0)},
        {"hover sinking below 300", "Statio", 290, 0, kDive, Vector3(0, -25, 0)},
        {"hover climbing at 300", "Statio", 300, 0, kClimb, Vector3::Zero()},
        {"hover sinking at 300: the push's direction is up", "Statio", 300, 0, kDive, Vector3::Zero()},
    };
    for (const Case& k : cases) {
        PteraMove* p = Fly<PteraMove>();
        p->body->SetPosition(Vector3(128, k.height, 100));
        // Tilts the root about its own second axis on top of the rig's turn, so the flight axis
        // leaves the horizontal while the body stays level.
        Bone(*p, "Root")->SetLocalRotation(kRootTurn * Quaternion::Euler(0, k.rootPitch, 0));
        const Rigidbody::Motion m = StepIn(*p, k.state, 0.2f, k.button);
        ExpectNear(m.acceleration, k.push, k.what);
        DestroyImmediate(&p->Object());
    }
}

TEST_F(FlyerTest, HoverMovesByTheMoveCodeWithTheSpeciesThrust) {
    struct Case {
        int move;
        Vector3 along;
    };
    // Codes 1 and 3 push forward and -1 back, 10 pushes to -x and -10 to +x. Code 4 has no
    // direction and gives no horizontal push.
    const Case moves[] = {{1, Vector3(0, 0, 1)},  {3, Vector3(0, 0, 1)},   {-1, Vector3(0, 0, -1)},
                          {10, Vector3(-1, 0, 0)}, {-10, Vector3(1, 0, 0)}, {4, Vector3::Zero()}};
    for (const Case& k : moves) {
        // The three flyers all exist before the loop body runs for the first, hence their
        // different x positions.
        for (FlyerFrame* f : {static_cast<FlyerFrame*>(Fly<PteraMove>()), static_cast<FlyerFrame*>(Fly<QuetMove>(true, 150)),
                              static_cast<FlyerFrame*>(Fly<DimoMove>(true, 170))}) {
            // OwnAction is called here without a step, so the drag a step would set in the air has
            // to be set by hand. Drag 1 is what makes the push a quarter of the thrust.
            f->body->SetDrag(1);
            f->anm->SetInteger(AnimatorParameters::Move, k.move);
            f->anm->SetFloat(AnimatorParameters::Pitch, 0);
            Pending(*f);
            // Cleared by hand so that the check below sees the flag set by this one action.
            f->IsSpecialMove = false;
            f->OwnAction(air::HoverPush, 0.2f);
            ExpectNear(Pending(*f).acceleration, k.along * (f->Traits().hoverThrust / 4),
                       f->Species().Prefix() + " Move " + std::to_string(k.move));
            EXPECT_TRUE(f->IsSpecialMove) << "the zero vertical push still counts";
            DestroyImmediate(&f->Object());
        }
    }
}

TEST_F(FlyerTest, MoveSpecialNeitherTurnsTheBodyNorPushesAlongZeroAndWadesAtAnEighth) {
    PteraMove* p = Fly<PteraMove>();
    p->Object().SetRotation(Quaternion::Euler(0, 30, 0));
    // The target heading is 90 degrees away from the body's, so even a partial turn toward it
    // would show.
    p->normAng = Quaternion::Euler(0, 120, 0);
    p->body->SetDrag(2);
    Pending(*p);
    p->MoveSpecial(Vector3::Zero(), 100);
    EXPECT_FALSE(p->IsSpecialMove) << "a zero direction does nothing";
    p->MoveSpecial(Vector3(1, 0, 0), 100);
    EXPECT_TRUE(p->IsSpecialMove);
    // Here the push scales with the drag: at drag 2 the divisor is 4 / 2 = 2. Water replaces this
    // with a fixed 8, so the 12.5 below does not depend on the drag.
    ExpectNear(Pending(*p).acceleration, Vector3(50, 0, 0), "aloft a flyer grips: 100 / (4 / drag 2)");
    EXPECT_NEAR(p->Object().EulerAngles().y, 30.0f, 1e-3f) << "no turn toward normAng";
    p->IsInWater = true;
    p->MoveSpecial(Vector3(1, 0, 0), 100);
    ExpectNear(Pending(*p).acceleration, Vector3(12.5f, 0, 0), "in water a flyer wades: / 8");
    p->IsInWater = false;
    p->body->SetDrag(0);
    p->MoveSpecial(Vector3(1, 0, 0), 100);
    EXPECT_EQ(Pending(*p).acceleration, Vector3::Zero()) << "no drag, no push (and no NaN)";
}

// ---------------------------------------------------------------- take-off, death and the scream

TEST_F(FlyerTest, TakeoffLiftsInItsSecondHalfAndDeathStopsPteraAndQuetButNotDimo) {
    PteraMove* p = Fly<PteraMove>(false);
    // The lift waits for the normalised time to pass 0.5. Testing 0.4, 0.5 and 0.6 pins the limit
    // as exclusive, along with the flags that change with it.
    Rigidbody::Motion m = StepIn(*p, "Takeoff", 0.4f);
    EXPECT_FALSE(p->IsOnLevitation);
    EXPECT_FALSE(p->OnJump);
    EXPECT_EQ(m.acceleration.y, 0.0f);
    m = StepIn(*p, "Takeoff", 0.5f);
    EXPECT_FALSE(p->OnJump) << "half way is not past half";
    EXPECT_EQ(m.acceleration.y, 0.0f);
    m = StepIn(*p, "Takeoff", 0.6f);
    EXPECT_TRUE(p->IsOnLevitation);
    EXPECT_TRUE(p->OnJump);
    EXPECT_NEAR(m.acceleration.y, 50.0f, 1e-3f) << "50 up, gripping the ground at drag 4";
    StepIn(*p, "IdleA");
    EXPECT_FALSE(p->OnJump) << "cleared with the step's flags";

    for (FlyerFrame* f : {static_cast<FlyerFrame*>(Fly<QuetMove>()), static_cast<FlyerFrame*>(Fly<DimoMove>(true, 150))}) {
        f->body->SetVelocity(Vector3(2, -3, 2));
        // 0.2 / 15 falls in slot 0 of the fifteen, where the "Die" cue sits. Dimo reaches the same
        // cue and is marked dead too, although it keeps its velocity.
        StepIn(*f, "Die2", 0.2f / 15);
        const bool dimo = f->Species().Prefix() == "Dimo";
        EXPECT_EQ(f->body->Velocity() == Vector3::Zero(), !dimo) << f->Species().Prefix();
        EXPECT_TRUE(f->IsDead) << "its \"Die\" cue";
    }
}

TEST_F(FlyerTest, FallScreamsEveryStepWhileItStartsAndTellsTheGraphItLandedInWater) {
    PteraMove* p = Fly<PteraMove>();
    // Discards the clips recorded so far, so that the list below begins with the first "Fall"
    // step.
    Played(*p);
    StepIn(*p, "Fall", 0.05f);
    // Repeats the same pose time on purpose: a cue tied to a slot would sound once for these two
    // steps.
    StepIn(*p, "Fall", 0.05f);
    EXPECT_EQ(Sounds(*p), (std::vector<std::string>{"0:Ptera2", "0:Ptera2"})) << "once every step, no cue gate";
    EXPECT_TRUE(p->IsOnLevitation);
    EXPECT_FALSE(p->anm->GetBool(AnimatorParameters::OnGround));
    StepIn(*p, "Fall", 0.1f);
    // The float written 0.1f is slightly greater than 0.1, so a strict comparison with the limit
    // fails.
    EXPECT_TRUE(Sounds(*p).empty()) << "the float nearest 0.1 is not below it";
    p->IsInWater = true;
    p->posY = p->Object().Position().y;
    StepIn(*p, "Fall", 0.5f);
    EXPECT_TRUE(p->anm->GetBool(AnimatorParameters::OnGround)) << "in water \"Fall\" counts as landed";
}

// ---------------------------------------------------------------- wind

TEST_F(FlyerTest, TheWindFollowsTheSpeedWhileLevitatingAndPausesOnTheGround) {
    PteraMove* p = Fly<PteraMove>();
    AudioSource& wind = *p->source[2];
    StepIn(*p, "Flight");
    EXPECT_TRUE(wind.IsPlaying());
    EXPECT_EQ(wind.Volume(), 0.0f) << "at rest";
    EXPECT_EQ(wind.Pitch(), 0.0f);
    // Counts how often the loop was started, not whether it is heard. A loop restarted in every
    // step would still be playing, and only this count would show it.
    EXPECT_EQ(AudioRecorder::Current().Of("Wind", &wind).size(), 1u);

    // Volume and pitch follow the speed divided by 40 x size, so this velocity brings the ratio to
    // exactly 1.
    p->body->SetVelocity(Vector3(0, 0, 40 * p->size));
    StepIn(*p, "Flight");
    EXPECT_NEAR(wind.Volume(), 1.0f, 1e-3f) << "full at 40 x size";
    EXPECT_NEAR(wind.Pitch(), 1.0f, 1e-3f);
    EXPECT_EQ(AudioRecorder::Current().Of("Wind", &wind).size(), 1u) << "not again while it plays";

    p->IsOnGround = true;
    p->posY = p->Object().Position().y;
    StepIn(*p, "Walk");
    EXPECT_FALSE(wind.IsPlaying()) << "paused off levitation";
    p->IsOnGround = false;
    StepIn(*p, "Run");
    EXPECT_TRUE(wind.IsPlaying()) << "levitating again: a new wind that is heard";

    // Makes 40 x size, the divisor of that ratio, zero while the body still has its speed.
    p->size = 0;
    StepIn(*p, "Flight");
    EXPECT_EQ(wind.Volume(), 0.0f) << "size 0: silent, no division by zero";
    EXPECT_EQ(wind.Pitch(), 0.0f);

    DimoMove* dimo = Fly<DimoMove>(true, 150);
    StepIn(*dimo, "Flight");
    // Fly gives Dimo a third source as well, so the silence is not due to a missing one.
    EXPECT_TRUE(AudioRecorder::Current().Of("Wind", dimo->source[2].Get()).empty()) << "Dimo has no wind loop";
}

TEST_F(FlyerTest, WithoutItsRootOrItsWindSourceTheStepEndsWithTheMissingReferenceError) {
    PteraMove* p = Fly<PteraMove>();
    const Creature::Bone root = *p->BoneField("Root");
    p->BoneField("Root")->Reset();
    // Play and Step are called directly instead of StepIn, so that the error is expected from the
    // step itself and not from setting up the pose.
    Play(*p, "Ptera|Flight", 0.2f);
    EXPECT_THROW(Step(*p), MissingReferenceError);
    *p->BoneField("Root") = root;
    // A step that ended in the error leaves the flyer usable: once the bone is back, nothing else
    // has to be reset.
    EXPECT_NO_THROW(Step(*p)) << "the next step tries again";
    p->source.pop_back();
    EXPECT_THROW(Step(*p), MissingReferenceError) << "no third source for the wind";
}

// ---------------------------------------------------------------- cues

TEST_F(FlyerTest, EachFlyerSoundsItsOwnCuesByMedium) {
    // Each case names the clips expected from a single step, with the index of their source in
    // front. An empty list means that the slot passes in silence.
    struct Case {
        const char* what;
        int cls; // 0 Ptera, 1 Quet, 2 Dimo
        const char* state;
        float nt;
        bool inWater, aloft;
        std::vector<std::string> plays;
    };
    // Slots: nt x 15 frames of the one-second clip.
    const Case cases[] = {
        {"Ptera sniffs in flight", 0, "Flight", 5.2f / 15, false, true, {"1:Sniff2"}},
        {"in water the sniff splashes", 0, "Flight", 5.2f / 15, true, false, {"1:Waterflush"}},
        {"a step in the air marks its slot silently", 0, "Walk", 5.2f / 15, false, true, {}},
        {"Ptera's eating bite", 0, "EatB", 0.2f / 15, false, false, {"1:Bite"}},
        {"Quet's eating makes a step", 1, "EatB", 0.2f / 15, false, false, {"1:Medstep"}},
        {"Quet's second idle bites at 5", 1, "IdleB", 5.2f / 15, false, false, {"1:Bigstep"}},
        {"Ptera dies on land", 0, "Die2", 0.2f / 15, false, false, {"1:Bigstep"}},
        {"Dimo dies on land", 2, "Die2", 0.2f / 15, false, false, {"1:Medstep"}},
        {"Ptera's hover attack bites at 8", 0, "FlyAtk", 8.2f / 15, false, true, {"1:Bite"}},
    };
    for (const Case& k : cases) {
        FlyerFrame* f = k.cls == 0   ? static_cast<FlyerFrame*>(Fly<PteraMove>(k.aloft))
                        : k.cls == 1 ? static_cast<FlyerFrame*>(Fly<QuetMove>(k.aloft))
                                     : static_cast<FlyerFrame*>(Fly<DimoMove>(k.aloft));
        f->IsInWater = k.inWater;
        f->posY = f->Object().Position().y;
        // Empties the record first, so that clips from earlier cases or from building the flyer do
        // not count.
        Played(*f);
        // The times sit 0.2 into their slot: 5.2 / 15 x 15 gives 5.2, which stays in slot 5 even
        // if rounding moves it a little.
        StepIn(*f, k.state, k.nt);
        EXPECT_EQ(Sounds(*f), k.plays) << k.what;
        if (k.plays.empty()) {
            // A silent cue still uses up its slot, so it cannot sound later within the same one,
            // for example if the flyer lands in between.
            EXPECT_EQ(f->lastframe, f->currframe) << k.what << ": the slot is used";
        }
        DestroyImmediate(&f->Object());
    }
    PteraMove* p = Fly<PteraMove>(false);
    p->IsInWater = true;
    p->posY = p->Object().Position().y;
    StepIn(*p, "Flight", 5.2f / 15);
    const AudioPlay splash = AudioRecorder::Current().Of("Waterflush").back();
    // The volume is held to a range from 0.25 to 0.5, not to one value.
    EXPECT_GE(splash.volume, 0.25f);
    EXPECT_LE(splash.volume, 0.5f);
}

// ---------------------------------------------------------------- bends

TEST_F(FlyerTest, AfterAnimationTheRootWingsAndHandsBendByRollAndPitch) {
    struct Case {
        int cls;
        Quaternion rightWing, rightArm, leftArm, rightHand;
    };
    const float roll = 20, pitch = 30;
    // The right wing root takes half the roll, 10, and the pitch reversed, -30, for all three. The
    // forearms differ: Dimo adds a third of the roll to the pitch, 30 + 20 / 3 = 36.67, where the
    // others reach 40, and Quet bends about the second axis as well.
    const Case cases[] = {
        {0, Quaternion::Euler(10, 0, -30), Quaternion::Euler(0, 0, 40), Quaternion::Euler(0, 0, -40),
         Quaternion::Euler(0, 0, -50)},
        {1, Quaternion::Euler(10, 0, -30), Quaternion::Euler(0, -15, 40), Quaternion::Euler(0, 10, -40),
         Quaternion::Euler(0, 0, -50)},
        {2, Quaternion::Euler(10, 0, -30), Quaternion::Euler(0, 0, 30 + 20 / 3.0f),
         Quaternion::Euler(0, 0, -30 - 20 / 3.0f), Quaternion::Euler(0, 0, -40)},
    };
    // Compares by angle rather than by component, because a quaternion and its negative describe
    // the same rotation.
    auto expectTurn = [](const Quaternion& got, const Quaternion& want, const std::string& what) {
        EXPECT_NEAR(Quaternion::Angle(got, want), 0.0f, 0.05f) << what;
    };
    for (const Case& k : cases) {
        FlyerFrame* f = k.cls == 0   ? static_cast<FlyerFrame*>(Fly<PteraMove>())
                        : k.cls == 1 ? static_cast<FlyerFrame*>(Fly<QuetMove>())
                                     : static_cast<FlyerFrame*>(Fly<DimoMove>());
        const std::string who = f->Species().Prefix();
        f->roll = roll;
        f->pitch = pitch;
        // These two values feed the checks on Dimo's tail, which bends by -6, and on the jaw,
        // which opens by 4.
        f->spineX = 6;
        f->lastHit = 4;
        f->IsActive = true;
        // Called without a step before it, so the roll and pitch set above are used as they are
        // instead of being eased toward other targets first.
        f->LateUpdate();
        // The bend is added after the turn the root already has, so the expected value starts from
        // kRootTurn. The other bones are compared with their bend alone.
        expectTurn(Bone(*f, "Root")->LocalRotation(), kRootTurn * Quaternion::Euler(roll, pitch, 0), who + " root");
        expectTurn(Bone(*f, "Right_Wing0")->LocalRotation(), k.rightWing, who + " right wing");
        expectTurn(Bone(*f, "Right_Wing1")->LocalRotation(), k.rightArm, who + " right forearm");
        expectTurn(Bone(*f, "Left_Wing1")->LocalRotation(), k.leftArm, who + " left forearm");
        expectTurn(Bone(*f, "Right_Hand")->LocalRotation(), k.rightHand, who + " right hand");
        expectTurn(f->Head->GetChild(0)->LocalRotation(), Quaternion::Euler(0, 4, 0), who + " jaw about its second axis");
        if (k.cls == 2) expectTurn(Bone(*f, "Tail3")->LocalRotation(), Quaternion::Euler(0, 0, -6), "Dimo's tail");
        EXPECT_EQ(f->anm->GetBool(AnimatorParameters::OnGround), f->IsOnGround) << who;
        DestroyImmediate(&f->Object());
    }
    // A lean the other way swings the wing roots of Ptera about their second axis.
    PteraMove* p = Fly<PteraMove>();
    // With the roll negative the right wing root also swings by -20 about its second axis, which
    // stayed at 0 for the roll of 20 above. The left one takes just the half roll of -10.
    p->roll = -20;
    p->IsActive = true;
    p->LateUpdate();
    expectTurn(Bone(*p, "Right_Wing0")->LocalRotation(), Quaternion::Euler(-10, -20, 0), "Ptera right wing, roll -20");
    expectTurn(Bone(*p, "Left_Wing0")->LocalRotation(), Quaternion::Euler(-10, 0, 0), "Ptera left wing, roll -20");
}

} // namespace
