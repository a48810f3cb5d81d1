// The player's input: the stick, the action buttons and the keys as animator
// parameters; eating, drinking and sleeping with their needs; the player's
// goal strings; and the player's food search on the terrain, among trees and
// among corpses.
#include "engine/animation/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "tests/support/CallLog.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/controls/Controls.h"
#include "tests/game/creature/core/FieldWalkers.h"
#include "tests/game/creature/core/WalkerFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <set>
#include <vector>

using namespace engine;
using platform::controls::Controls;

namespace {

// The idle codes the tests pass: variants 1 and 4 in the first two places, eat
// 5, drink 6, sleep 7, rise 9.
constexpr Creature::IdleCodes kCodes{1, 4, 0, 0, 5, 6, 7, 9};
// The yaw is not zero, so a Turn that left the camera out would show: a push to the right expects
// 30 + 90 = 120, not 90.
constexpr float kCameraYaw = 30.0f;

// What the player holds while a step's input is read.
struct Pad {
    // The defaults let the tables below spell a pad as nested braces: {} holds nothing, {{0, 1},
    // {4}} is a full push forward with button 4, and {{}, {9}} is button 9 with the stick centred.
    Pad(Vector2 stick = {}, std::vector<int> buttons = {}, std::vector<KeyCode> keys = {},
        bool secondaryMouse = false)
        : stick(stick), buttons(std::move(buttons)), keys(std::move(keys)), secondaryMouse(secondaryMouse) {}
    Vector2 stick;
    // Numbers from 1 to 10; Hold looks at no others.
    std::vector<int> buttons;
    // Hold passes on E, R and LeftControl. Another key listed here would have no effect until it
    // is added to the loop there.
    std::vector<KeyCode> keys;
    bool secondaryMouse = false;
};

// Puts the fixture's walker under the player's control on the ground. Hold sets what is pressed
// and runs a frame; Step then reads that state as one input step. A test can therefore hold a pad
// once and call Step many times.
class CreatureInputTest : public primeval::testing::FieldWalkers {
protected:
    void SetUp() override {
        FieldWalkers::SetUp();
        walker->anm->SetController(Resources::Load<AnimatorController>("Animators/InputWalker"));
        walker->IsPlayer = true;
        walker->IsOnGround = true;
        manager->Object().SetRotation(Quaternion::Euler(0, kCameraYaw, 0));
        // Cleared last, so that calls logged during the set-up do not count for the test.
        CallLog::Clear();
    }

    // Holds exactly what `pad` says from the next frame on, and runs that frame.
    void Hold(const Pad& pad) {
        Controls& controls = Controls::Current();
        controls.SetStick(pad.stick);
        // Each button gets an explicit down or up, so whatever the previous case held is released
        // and the table rows do not depend on each other's buttons.
        for (int n = 1; n <= 10; ++n) {
            if (std::find(pad.buttons.begin(), pad.buttons.end(), n) != pad.buttons.end())
                controls.ButtonDown(n);
            else
                controls.ButtonUp(n);
        }
        InputSystem& input = InputSystem::Current();
        for (KeyCode key : {KeyCode::E, KeyCode::R, KeyCode::LeftControl}) {
            if (std::find(pad.keys.begin(), pad.keys.end(), key) != pad.keys.end())
                input.KeyDown(key);
            else
                input.KeyUp(key);
        }
        if (pad.secondaryMouse)
            input.MouseButtonDown(1);
        else
            input.MouseButtonUp(1);
        World().Step();
    }
    // One step of the player's input with the test's idle codes.
    void Step(Creature* c = nullptr) {
        c = c ? c : walker;
        // Calls the input directly instead of running the world, so one call moves counters and
        // needs by exactly one step.
        c->GetUserInputs(kCodes.idle1, kCodes.idle2, kCodes.idle3, kCodes.idle4, kCodes.eat, kCodes.drink,
                         kCodes.sleep, kCodes.rise);
    }
    int Move() const { return walker->anm->GetInteger("Move"); }
    int Idle() const { return walker->anm->GetInteger("Idle"); }
    float Turn() const { return walker->anm->GetFloat("Turn"); }
    UIMainScene* MakeHub() {
        // The scene state stays GameScene even if the hub is destroyed later, which the grazer's
        // test uses to tell the scene apart from its HUD.
        manager->environmentState = Manager::EnvironmentState::GameScene;
        auto* hub = SceneObject::Create("Hub")->AddComponent<UIMainScene>();
        // Pairs a name with the address of the hub's field, so that the loop body can store the
        // new button in the right one.
        for (auto [name, button] :
             {std::pair{"FoodButton", &hub->FoodButton}, {"WaterButton", &hub->WaterButton}}) {
            SceneObject* b = SceneObject::Create(name);
            b->SetParent(&hub->Object());
            b->SetActive(false); // hidden until food or water is near
            *button = b;
        }
        return hub;
    }
    // A static box on the tree layer.
    SceneObject* MakeTree(const Vector3& position) {
        SceneObject* tree = SceneObject::Create("Tree");
        tree->SetLayer(9);
        tree->SetPosition(position);
        tree->AddComponent<BoxCollider>()->SetSize(Vector3(1, 20, 1));
        // The collider was placed by moving its object; without this a query made before the next
        // physics step could still miss it.
        Physics::SyncTransforms();
        return tree;
    }
};

// Turn is the camera's yaw plus the stick's own angle, with forward as 0 and right as 90. Move is
// 0 at rest, 1 for a slow push, 2 for a fast one and 3 for a jump; a flyer in the air swaps 1 and
// 2.
TEST_F(CreatureInputTest, TheStickAndTheJumpButtonGiveMoveAndTurn) {
    struct Case {
        const char* what;
        bool canSwim, canFly, onGround, canJump, onJump;
        Pad pad;
        int move;
        float turn; // degrees off the camera's yaw; NaN: unchanged
    };
    // NaN cannot be mistaken for a real angle, but it is unequal even to itself, so the loop has
    // to ask isnan instead of comparing.
    const float kept = std::numeric_limits<float>::quiet_NaN();
    // The row {0.6, 0.6} shows that the axes are compared one by one: the push is about 0.85 long,
    // yet neither axis is past 0.6, so it stays at 1. The diving and climbing rows move with a
    // centred stick, but only off the ground and without the secondary mouse button.
    const Case cases[] = {
        {"at rest", false, false, true, false, false, {}, 0, kept},
        {"light push", false, false, true, false, false, {{0, 0.5f}}, 1, 0},
        {"forward past 0.6 runs", false, false, true, false, false, {{0, 0.61f}}, 2, 0},
        {"0.6 is not past", false, false, true, false, false, {{0.6f, 0.6f}}, 1, 45},
        {"to the right", false, false, true, false, false, {{0.7f, 0}}, 2, 90},
        {"to the left", false, false, true, false, false, {{-0.7f, 0}}, 2, -90},
        {"pulling back never runs", false, false, true, false, false, {{0, -1}}, 1, 180},
        {"jump", false, false, true, true, false, {{0, 1}, {4}}, 3, kept},
        {"jump without CanJump", false, false, true, false, false, {{0, 1}, {4}}, 2, 0},
        {"jump while in a jump", false, false, true, true, true, {{0, 0.5f}, {4}}, 1, 0},
        {"flyer in the air, strong push", false, true, false, false, false, {{0, 1}}, 1, 0},
        {"flyer in the air, light push", false, true, false, false, false, {{0, 0.5f}}, 2, 0},
        {"flyer on the ground", false, true, true, false, false, {{0, 1}}, 2, 0},
        {"swimmer, strong push", true, false, false, false, false, {{0, 1}}, 2, 0},
        {"swimmer, light push", true, false, false, false, false, {{0.3f, 0}}, 1, 90},
        {"swimmer diving at rest", true, false, false, false, false, {{}, {9}}, 1, kept},
        {"swimmer climbing at rest", true, false, false, false, false, {{}, {8}}, 1, kept},
        {"swimmer level at rest", true, false, false, false, false, {}, 0, kept},
        {"diving, secondary mouse held", true, false, false, false, false, {{}, {9}, {}, true}, 0, kept},
        {"swimmer on the ground diving", true, false, true, false, false, {{}, {9}}, 0, kept},
        {"walker holding dive", false, false, false, false, false, {{}, {9}}, 0, kept},
    };
    for (const Case& c : cases) {
        walker->CanSwim = c.canSwim;
        walker->CanFly = c.canFly;
        walker->IsOnGround = c.onGround;
        walker->CanJump = c.canJump;
        walker->OnJump = c.onJump;
        // A value no row produces, so that a step which leaves Turn alone can be told from one
        // that writes it.
        walker->anm->SetFloat("Turn", -77);
        Hold(c.pad);
        Step();
        EXPECT_EQ(Move(), c.move) << c.what;
        if (std::isnan(c.turn)) {
            EXPECT_FLOAT_EQ(Turn(), -77) << c.what;
        } else {
            EXPECT_NEAR(Turn(), kCameraYaw + c.turn, 1e-3f) << c.what;
        }
        // delta is the signed shortest way from the camera's yaw to the stored Turn, and it is
        // refreshed even when Turn is kept: from 30 to -77 it is -107.
        EXPECT_NEAR(walker->delta, Mathf::DeltaAngle(kCameraYaw, Turn()), 1e-3f) << c.what;
    }
}

TEST_F(CreatureInputTest, InTheGameSceneTheEatButtonFollowsFoodAndAGlidingFlyerFliesFast) {
    // Outside the game scene neither the button nor the glide switch is used.
    walker->CanFly = true;
    walker->IsOnGround = false;
    // A light push, which a flyer in the air answers with 2; the same value after the hub appears
    // shows that the hub alone changes nothing.
    Hold({{0.5f, 0}});
    Step();
    EXPECT_EQ(Move(), 2);

    UIMainScene* hub = MakeHub();
    Step();
    EXPECT_FALSE(hub->FoodButton->ActiveSelf()); // no corpse in reach
    EXPECT_EQ(Move(), 2);

    hub->isGliding = true;
    Step();
    EXPECT_EQ(Move(), 2);
    // While gliding the forward part counts as 1 whatever the stick says, so a push of 0.5 to the
    // right turns by atan2(0.5, 1), about 26.6 degrees, instead of 90.
    EXPECT_NEAR(Turn(), kCameraYaw + Mathf::Atan2(0.5f, 1) * Mathf::Rad2Deg, 1e-3f);
    Hold({{0, 1}}); // a strong push does not count while gliding
    Step();
    EXPECT_EQ(Move(), 2);
    // On the ground with the glide switch still on, the full push gives 1, where the same flyer
    // without the switch would run with 2.
    walker->IsOnGround = true;
    Step();
    EXPECT_EQ(Move(), 1);

    // A corpse in reach shows the button; a walker does not read the glide switch.
    other->IsDead = true;
    // Two units from the head is well inside the corpse reach of boxscale z + 5, which is 6.5 for
    // this walker.
    other->Object().SetPosition(walker->Head->Position() + Vector3(0, 0, 2));
    manager->deadList.emplace_back(&other->Object());
    walker->CanFly = false;
    Step();
    EXPECT_TRUE(hub->FoodButton->ActiveSelf());
    EXPECT_EQ(Move(), 2);
    EXPECT_EQ(walker->objTGT.Get(), nullptr); // only looked, not taken
}

// The hunt goal runs on a countdown, while the "Attack" flag follows the button. Releasing the
// button therefore clears the flag at once but leaves the goal standing until the count has run
// out.
TEST_F(CreatureInputTest, AttackingHuntsFor500StepsAndSpitIsNeverClearedHere) {
    walker->CanAttack = true;
    Hold({{}, {1}});
    Step();
    EXPECT_EQ(walker->behavior, "Hunt");
    EXPECT_EQ(walker->behaviorCount, 500);
    EXPECT_TRUE(walker->anm->GetBool("Attack"));
    EXPECT_FALSE(walker->anm->GetBool("Spit"));

    Hold({});
    // The goal outlasts 500 further steps: the last of them brings the count to 0 with "Hunt"
    // still set, and only the step after that falls back to "Player".
    for (int i = 0; i < 500; ++i) {
        Step();
        ASSERT_EQ(walker->behavior, "Hunt") << i;
    }
    EXPECT_FALSE(walker->anm->GetBool("Attack"));
    Step();
    EXPECT_EQ(walker->behavior, "Player");

    Hold({{}, {7}}); // spit also attacks
    Step();
    EXPECT_TRUE(walker->anm->GetBool("Attack"));
    EXPECT_TRUE(walker->anm->GetBool("Spit"));
    Hold({});
    Step();
    EXPECT_FALSE(walker->anm->GetBool("Attack"));
    EXPECT_TRUE(walker->anm->GetBool("Spit"));

    // A species without attacks neither hunts nor writes "Attack".
    walker->CanAttack = false;
    // Ends any hunt left from the steps above, so that the goal read below comes from this step
    // alone.
    walker->behaviorCount = 0;
    // Set beforehand to true: a step that wrote the flag, even to false, would be noticed.
    walker->anm->SetBool("Attack", true);
    Hold({{}, {1}});
    Step();
    EXPECT_EQ(walker->behavior, "Player");
    EXPECT_TRUE(walker->anm->GetBool("Attack"));
}

TEST_F(CreatureInputTest, PitchButtonsCountForFlyersAndSwimmersAndCrouchNeedsFootPlacement) {
    struct Case {
        bool canFly, canSwim;
        std::vector<int> buttons;
        float pitch;
    };
    const Case cases[] = {
        {true, false, {9}, 1}, {true, false, {8}, -1}, {false, true, {8, 9}, 1}, // dive wins
        {true, false, {}, 0},  {false, false, {9}, 5},                           // a walker's is untouched
    };
    for (const Case& c : cases) {
        walker->CanFly = c.canFly;
        walker->CanSwim = c.canSwim;
        // Outside the -1 to 1 that the buttons give, so the walker's row proves that nothing was
        // written.
        walker->anm->SetFloat("Pitch", 5);
        Hold({{}, c.buttons});
        Step();
        EXPECT_FLOAT_EQ(walker->anm->GetFloat("Pitch"), c.pitch) << c.canFly << c.buttons.size();
    }

    // A size other than 1 makes the scaling visible: the crouch goes to 0.5 * 2 = 1, not to 0.5.
    walker->size = 2;
    manager->UseIK = true;
    Hold({{}, {}, {KeyCode::LeftControl}});
    Step();
    EXPECT_TRUE(walker->OnCrouch);
    EXPECT_FLOAT_EQ(walker->crouch, 0.5f * 2); // Crouch_Max * size
    manager->UseIK = false;
    // Neither 0 nor the full crouch of 1. With the key still held but foot placement off, the
    // value must be neither raised nor reset.
    walker->crouch = 0.25f;
    Step();
    EXPECT_FALSE(walker->OnCrouch);
    EXPECT_FLOAT_EQ(walker->crouch, 0.25f);
}

// Besides the idle code, the rows check the target point: sleep and rise keep it, while the idle
// and roar rows clear it. Sleep pressed while moving still keeps the point, although it gives no
// sleep code.
TEST_F(CreatureInputTest, TheIdleRulesTakeTheFirstInputThatMatches) {
    struct Case {
        const char* what;
        Pad pad;
        int idle;
        bool posKept;
    };
    const Case cases[] = {
        {"nothing", {}, 0, false},     {"roar", {{}, {6}}, 4, false}, // the walker's RoarAniID
        {"sleep", {{}, {5}}, 7, true}, {"sleep while moving", {{0, 1}, {5}}, 0, true},
        {"rise", {{}, {4}}, 9, true},  {"sleep wins over rise", {{}, {4, 5}}, 7, true},
    };
    walker->CanJump = false; // jump would ask "Move" 3, and sleep gives way to moving
    for (const Case& c : cases) {
        walker->posTGT = Vector3(1, 2, 3);
        // No idle code is negative, so a leftover -5 would mean that the step did not write
        // "Idle".
        walker->anm->SetInteger("Idle", -5);
        Hold(c.pad);
        Step();
        EXPECT_EQ(Idle(), c.idle) << c.what;
        EXPECT_EQ(walker->posTGT, c.posKept ? Vector3(1, 2, 3) : Vector3::Zero()) << c.what;
    }
}

// The upper end of the draw is the number of positive codes plus one, but the drawn number then
// picks by place among the four. With 0, 2, 0, 0 there is one positive code, the draw can only
// give 1, and place 1 holds 0. Positive codes must therefore come first to be reachable.
TEST_F(CreatureInputTest, TheRandomIdleKeyDrawsAVariantByPosition) {
    struct Case {
        int idle1, idle2, idle3, idle4;
        int forced;
        int drawEnd; // the draw is a whole number in [1, drawEnd)
        int idle;
    };
    const Case cases[] = {
        {1, 4, 0, 0, 1, 3, 1}, {1, 4, 0, 0, 2, 3, 4},
        {0, 2, 0, 0, 1, 2, 0}, // the only positive code is second: always 0
        {0, 0, 0, 0, 1, 1, 0}, {3, 5, 6, 8, 4, 5, 8},
    };
    Hold({{}, {}, {KeyCode::E}});
    for (const Case& c : cases) {
        Random::StartRecording();
        Random::ClearDraws();
        Random::Force(c.forced);
        // Not through Step, because the first four codes differ from row to row.
        walker->GetUserInputs(c.idle1, c.idle2, c.idle3, c.idle4, 5, 6, 7, 0);
        ASSERT_EQ(Random::Draws().size(), 1u);
        EXPECT_EQ(Random::Draws()[0].lo, 1);
        EXPECT_EQ(Random::Draws()[0].hi, c.drawEnd);
        EXPECT_EQ(walker->rndIdle, c.forced);
        EXPECT_EQ(Idle(), c.idle) << c.idle1 << c.idle2 << c.idle3 << c.idle4;
    }
    // Drawn, not forced: the codes 1 and 4 both come up.
    Random::ClearForced();
    std::set<int> seen;
    // If both variants are equally likely, 40 draws leave one of them out about twice in 10^12
    // runs.
    for (int i = 0; i < 40; ++i) {
        Step();
        seen.insert(Idle());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 4}));
}

// One step of drinking adds 0.05 water and 0.1 health, capped at 100 and 250.
TEST_F(CreatureInputTest, DrinkingOnTheWaterQuenchesAndHeals) {
    struct Case {
        const char* what;
        bool onWater, buttonEnabled;
        float water, health;
        int idle;
        float waterAfter, healthAfter;
        const char* behavior;
    };
    // The last two rows refuse in different ways: off the water "Idle" keeps its marker of -5,
    // while a disabled button counts as not pressed and "Idle" becomes 0. With water already full
    // the healing goes on, but the goal is not set to "Water".
    const Case cases[] = {
        {"thirsty", true, true, 50, 100, 6, 50.05f, 100.1f, "Water"},
        {"almost full", true, true, 99.98f, 249.95f, 6, 100, 250, "Water"},
        {"full still heals", true, true, 100, 100, 6, 100, 100.1f, "Player"},
        {"off the water", false, true, 50, 100, -5, 50, 100, "Player"},
        {"button disabled", true, false, 50, 100, 0, 50, 100, "Player"},
    };
    for (const Case& c : cases) {
        walker->IsOnWater = c.onWater;
        walker->Water = c.water;
        walker->Health = c.health;
        walker->posTGT = Vector3::Zero();
        // Reset for each row, since a "Water" goal from the row before would hide that this one
        // set none.
        walker->behavior = "Player";
        walker->anm->SetInteger("Idle", -5);
        Controls::ActiveDevice().Action2().SetEnabled(c.buttonEnabled);
        Hold({{}, {2}});
        Step();
        EXPECT_EQ(Idle(), c.idle) << c.what;
        EXPECT_FLOAT_EQ(walker->Water, c.waterAfter) << c.what;
        EXPECT_FLOAT_EQ(walker->Health, c.healthAfter) << c.what;
        EXPECT_EQ(walker->behavior, c.behavior) << c.what;
        if (c.idle == 6) {
            // The drinker's target is its own position, not a point in the water.
            EXPECT_EQ(walker->posTGT, walker->Object().Position()) << c.what;
        }
    }
}

// Outside the game scene one step with the button held looks for food and stores the target; a
// later step finds that target and eats. A press with nothing in reach leaves "Idle" as it was.
TEST_F(CreatureInputTest, EatingStartsTheStepAfterFoodIsFound) {
    walker->Food = 40;
    walker->anm->SetInteger("Idle", -5);
    Hold({{}, {3}});
    for (int i = 0; i < 3; ++i) { // no food in reach: nothing changes, step after step
        Step();
        EXPECT_EQ(Idle(), -5);
        EXPECT_EQ(walker->posTGT, Vector3::Zero());
    }
    EXPECT_FLOAT_EQ(walker->Food, 40);

    other->IsDead = true;
    other->Object().SetPosition(walker->Head->Position() + Vector3(0, 0, 3));
    manager->deadList.emplace_back(&other->Object());
    Step(); // found: taken as the target, but not eaten yet
    EXPECT_EQ(Idle(), -5);
    EXPECT_EQ(walker->objTGT.Get(), &other->Object());
    EXPECT_EQ(walker->posTGT, other->body->WorldCenterOfMass());
    EXPECT_FLOAT_EQ(walker->Food, 40);

    struct Case {
        float food, water, health;
        float foodAfter, waterAfter, healthAfter;
    };
    // A step adds 0.05 food up to 100 and 0.1 health up to 250. Food gives water as well, but only
    // below 25: 24.99 rises to 25.04 while exactly 25 stays.
    const Case cases[] = {
        {40, 24.99f, 100, 40.05f, 25.04f, 100.1f},
        {40, 25, 250, 40.05f, 25, 250},
        {99.99f, 10, 249.99f, 100, 10.05f, 250},
        {100, 80, 100, 100, 80, 100.1f},
    };
    for (const Case& c : cases) {
        walker->Food = c.food;
        walker->Water = c.water;
        walker->Health = c.health;
        const Vector3 food = walker->posTGT;
        Step();
        EXPECT_EQ(Idle(), 5);
        EXPECT_EQ(walker->behavior, "Food");
        EXPECT_EQ(walker->posTGT, food); // the food point stays
        EXPECT_FLOAT_EQ(walker->Food, c.foodAfter) << c.food;
        EXPECT_FLOAT_EQ(walker->Water, c.waterAfter) << c.water;
        EXPECT_FLOAT_EQ(walker->Health, c.healthAfter) << c.health;
    }

    Hold({}); // letting go ends it
    Step();
    EXPECT_EQ(Idle(), 0);
    EXPECT_EQ(walker->posTGT, Vector3::Zero());
    // The idle code and the target go on the first step after release; the goal string is checked
    // one step later.
    Step();
    EXPECT_EQ(walker->behavior, "Player");
}

TEST_F(CreatureInputTest, ASleepingPlayerReposesAndRestsUntilItMoves) {
    // The rest depends on the animator being in its sleep state and not just on the button, so the
    // state is played by hand before the first step.
    walker->anm->Play("Walker|Sleep");
    walker->Stamina = 90;
    Hold({{}, {5}});
    Step();
    EXPECT_EQ(walker->behavior, "Repose");
    EXPECT_FLOAT_EQ(walker->Stamina, 90.05f);
    EXPECT_EQ(Idle(), 7);
    // 0.05 more would make 100.03; the stamina stops at 100.
    walker->Stamina = 99.98f;
    Step();
    EXPECT_EQ(walker->behavior, "Repose");
    EXPECT_FLOAT_EQ(walker->Stamina, 100);

    // The first step after it moves drops the repose; the walk left the sleep state.
    Hold({{0, 1}});
    Step();
    walker->anm->Play("Walker|Idle");
    Step();
    EXPECT_EQ(walker->behavior, "Player");
    EXPECT_EQ(Move(), 2);
}

TEST_F(CreatureInputTest, AnotherCreaturesInputOnlyClearsItsParameters) {
    // The flags and the pad below would make a player fly, attack and roar. Here they leave
    // "Move", "Idle", "Attack" and "Pitch" at rest, and "Turn" is not touched.
    walker->IsPlayer = false;
    walker->CanAttack = true;
    walker->CanFly = true;
    walker->anm->SetInteger("Move", 2);
    walker->anm->SetInteger("Idle", 3);
    walker->anm->SetBool("Attack", true);
    walker->anm->SetFloat("Pitch", 1);
    walker->anm->SetFloat("Turn", 12);
    walker->behavior = "Hunt";
    walker->behaviorCount = 3;
    Hold({{1, 1}, {1, 6}});
    Step();
    EXPECT_EQ(Move(), 0);
    EXPECT_EQ(Idle(), 0);
    EXPECT_FALSE(walker->anm->GetBool("Attack"));
    EXPECT_FLOAT_EQ(walker->anm->GetFloat("Pitch"), 0);
    EXPECT_FLOAT_EQ(Turn(), 12);
    EXPECT_EQ(walker->behaviorCount, 2); // its goal countdown still runs
    EXPECT_EQ(walker->behavior, "Hunt");
}

// A player's species whose physics step is only the input, counting the steps
// on which the body was flipped.
class InvertingWalker : public Creature {
    ENGINE_TYPE(InvertingWalker, Creature)
public:
    int flips = 0;
    void FixedUpdate() override {
        // A flip shows as a change of OnInvert across the call, so two flips on two steps count as
        // 2 even though the body ends as it began.
        const bool before = OnInvert;
        GetUserInputs(0, 0, 0, 0, 0, 0, 0, 0);
        if (OnInvert != before) ++flips;
    }
    static void Reflect(TypeBuilder<InvertingWalker>&) {}
};
ENGINE_REGISTER(InvertingWalker)

TEST_F(CreatureInputTest, AKeyPressedBetweenPhysicsStepsFlipsTheBodyOnExactlyOneStep) {
    auto* inverting =
        primeval::testing::SwapCreature<InvertingWalker>(&walker->Object(), [](InvertingWalker& w) {
            w.IsPlayer = true;
            w.CanInvertBody = true;
        });
    // Frames shorter than a physics step (some run none) and longer ones (several each).
    for (double frame : {1.0 / 120.0, 1.0 / 60.0, 1.0 / 50.0, 1.0 / 15.0}) {
        World().SetFrameTime(frame);
        for (int press = 1; press <= 3; ++press) {
            InputSystem::Current().PressKey(KeyCode::R);
            // Twelve frames at 1/120 s make 0.1 s, enough for physics steps to run although some
            // frames have none. A press lost in such a frame would leave the count short; one read
            // again by a second step of a long frame would push it too high.
            World().StepFrames(12);
            EXPECT_EQ(inverting->flips, press) << frame;
        }
        inverting->flips = 0;
    }

    // Held down it flips once; without CanInvertBody never.
    InputSystem::Current().KeyDown(KeyCode::R);
    World().StepFrames(10);
    EXPECT_EQ(inverting->flips, 1);
    InputSystem::Current().KeyUp(KeyCode::R);
    inverting->CanInvertBody = false;
    InputSystem::Current().PressKey(KeyCode::R);
    World().StepFrames(10);
    EXPECT_EQ(inverting->flips, 1);
}

// ---------------------------------------------------------------- the food search

class PlayerFoodTest : public CreatureInputTest {
protected:
    void SetUp() override {
        CreatureInputTest::SetUp();
        // A terrain of 40 x 40 at (-20, 2, -20), 4 x 4 grass cells on 4 layers,
        // flat at 2.5 above its base, with grass on layer 3 in cell (2, 1) only.
        data = std::make_shared<TerrainData>();
        data->SetSize(Vector3(40, 10, 40));
        // Heights are fractions of the terrain's height: 0.25 * 10 gives the 2.5.
        data->SetHeights(0, 0, std::vector<std::vector<float>>(33, std::vector<float>(33, 0.25f)));
        data->SetDetailResolution(4, 4);
        // A cell is 40 / 4 = 10 units wide, so cell (2, 1) covers x from 0 to 10 and z from -10 to
        // 0 in the world.
        data->SetDetailLayer(2, 1, 3, {{2}});
        data->SetDetailLayer(1, 1, 3, {{0}});
        SceneObject* ground = SceneObject::Create("Grass");
        ground->SetPosition(Vector3(-20, 2, -20));
        terrain = ground->AddComponent<Terrain>();
        terrain->SetTerrainData(data);
        manager->T = terrain;
        manager->tdata = data;
        // Has to match the detail resolution set above, since it is the manager's own copy of the
        // number of cells per side.
        manager->tres = 4;
        walker->Herbivorous = true;
    }
    void Place(float x, float z) { walker->Object().SetPosition(Vector3(x, 2, z)); }

    std::shared_ptr<TerrainData> data;
    Terrain* terrain = nullptr;
};

TEST_F(PlayerFoodTest, AGrazerFindsGrassOnlyInACellOfItsLayerOnTheTerrain) {
    // Above this size a herbivore browses trees, as the test with 10 below does, and the grass
    // would not be searched.
    ASSERT_LE(walker->withersSize, 8);
    struct Case {
        const char* what;
        float x, z;
        int eatLayer;
        bool found;
    };
    // The cell is the distance from the terrain's corner divided by 10, cut toward zero. For x =
    // -20.5 that is -0.05, which becomes cell 0, while -30.5 gives -1.05 and cell -1, outside. At
    // the high edge 20.5 gives 4.05 and cell 4, one past the last.
    const Case cases[] = {
        {"on the grass", 1, -8, 3, true},
        {"on the grass's far corner", 9.9f, -0.1f, 3, true},
        {"a cell without grass", -9, -8, 3, false},
        {"another layer", 1, -8, 2, false},
        {"a layer the terrain lacks", 1, -8, 4, false},
        {"a negative layer", 1, -8, -1, false},
        {"the low edge cell", -19.5f, -8, 3, true},
        {"less than a cell short of the low edge reads the edge cell", -20.5f, -8, 3, true},
        {"a whole cell short of the low edge", -30.5f, -8, 3, false},
        {"less than a cell short of the low z edge", 1, -20.5f, 3, true},
        {"off the high edge", 20.5f, -8, 3, false},
        {"far off", 1e9f, -1e9f, 3, false},
    };
    data->SetDetailLayer(0, 1, 3, {{1}}); // cells at the low x and z edges have grass too
    data->SetDetailLayer(2, 0, 3, {{1}});
    for (const Case& c : cases) {
        Place(c.x, c.z);
        walker->EatLayer = c.eatLayer;
        // Both targets are filled in first, because a failed search over an existing terrain has
        // to leave them, while a successful one drops the object and sets the point.
        walker->posTGT = Vector3(7, 7, 7);
        walker->objTGT = &other->Object();
        const bool found = walker->FindPlayerFood(true);
        EXPECT_EQ(found, c.found) << c.what;
        if (c.found) {
            EXPECT_NEAR(walker->posTGT.x, c.x, 1e-4f) << c.what;
            EXPECT_FLOAT_EQ(walker->posTGT.y, 2.5f) << c.what; // above the base, without its height
            EXPECT_NEAR(walker->posTGT.z, c.z, 1e-4f) << c.what;
            EXPECT_EQ(walker->GrassV, Vector3(walker->posTGT.x, 0, walker->posTGT.z)) << c.what;
            EXPECT_EQ(walker->objTGT.Get(), nullptr) << c.what;
        } else {
            EXPECT_EQ(walker->posTGT, Vector3(7, 7, 7)) << c.what;
            EXPECT_EQ(walker->objTGT.Get(), &other->Object()) << c.what;
        }
    }

    // Without a terrain there is no food, and the old target goes.
    manager->T.Reset();
    Place(1, -8);
    EXPECT_FALSE(walker->FindPlayerFood(false));
    EXPECT_EQ(walker->posTGT, Vector3::Zero());
    EXPECT_EQ(walker->objTGT.Get(), nullptr);
}

// In the game scene the search that drives the food button has already set the target when the eat
// button is read, so eating needs no extra step as it does outside it.
TEST_F(PlayerFoodTest, AGrazerStandingOnGrassEatsOnTheFirstStepInTheGameScene) {
    UIMainScene* hub = MakeHub();
    walker->EatLayer = 3;
    Place(1, -8);
    walker->Food = 50;
    Hold({{}, {3}});
    Step();
    EXPECT_TRUE(hub->FoodButton->ActiveSelf());
    EXPECT_EQ(Idle(), 5);
    EXPECT_FLOAT_EQ(walker->Food, 50.05f);

    // The search belongs to the game scene, not to its HUD: without one the grazer still eats at once.
    DestroyImmediate(&hub->Object());
    ASSERT_EQ(UIMainScene::Instance.Get(), nullptr);
    // A step with the button released clears the old food point. Otherwise the second press could
    // eat from the target of the first and prove nothing.
    Hold({});
    Step();
    ASSERT_EQ(walker->posTGT, Vector3::Zero());
    walker->anm->SetInteger("Idle", -5);
    Hold({{}, {3}});
    Step();
    EXPECT_EQ(Idle(), 5);
    EXPECT_FLOAT_EQ(walker->Food, 50.1f);
}

// With false the search casts a fan of lines ahead and sets the target to the point hit; with true
// it only asks whether the head is near a tree, and then targets the head itself.
TEST_F(PlayerFoodTest, ATreeBrowserSearchesAFanAheadAndEatsWhereItsHeadTouchesATree) {
    walker->withersSize = 10;
    walker->Object().SetPosition(Vector3(0, 2, 0));
    walker->Object().SetRotation(Quaternion::Euler(0, 90, 0)); // facing +x

    // Nothing ahead: no food, the old target goes.
    MakeTree(Vector3(-30, 2, 0)); // behind
    walker->posTGT = Vector3(7, 7, 7);
    walker->objTGT = &other->Object();
    EXPECT_FALSE(walker->FindPlayerFood(false));
    EXPECT_EQ(walker->posTGT, Vector3::Zero());
    EXPECT_EQ(walker->objTGT.Get(), nullptr);
    EXPECT_FLOAT_EQ(walker->Foodi, 28); // the fan's last line

    // A tree 20 units off at 20 degrees to the left (yaw 70): the lines from
    // -30 sweep toward it and the first to meet it wins.
    const Vector3 at = Quaternion::Euler(0, 70, 0) * Vector3::Forward() * 20.0f + Vector3(0, 2, 0);
    // From 20 units away a box 1 unit wide spans at most about 2 degrees to either side, hence the
    // bounds of -22 and -18. The hit lies on its surface, no more than 0.71 from its axis, hence
    // the distance below 1.
    MakeTree(at);
    EXPECT_TRUE(walker->FindPlayerFood(false));
    EXPECT_EQ(walker->behavior, "ToFood");
    EXPECT_LE(walker->Foodi, -18);
    EXPECT_GE(walker->Foodi, -22);
    EXPECT_LT(Vector3::Distance(walker->posTGT, at + Vector3(0, 5, 0)), 1.0f);
    EXPECT_NEAR(walker->posTGT.y, 2 + 5, 1e-3f); // at half the withers height

    // Eating asks whether the head is within the withers size (plus the scene's
    // addition) of a tree.
    walker->posTGT = Vector3::Zero();
    EXPECT_FALSE(walker->FindPlayerFood(true));
    EXPECT_EQ(walker->posTGT, Vector3::Zero());
    // The reach becomes 10 + 12 = 22 and takes in the tree 20 units off, which 10 alone did not.
    manager->TreeAddSize = 12;
    EXPECT_TRUE(walker->FindPlayerFood(true));
    EXPECT_EQ(walker->posTGT, walker->Head->Position());
}

TEST_F(PlayerFoodTest, ACarnivoreTakesTheFirstDeadCorpseInReachAndSkipsRemovedOnes) {
    walker->Herbivorous = false;
    const Vector3 head = walker->Head->Position();
    // boxscale z (1.5) + 5 is the reach.
    ASSERT_FLOAT_EQ(walker->boxscale.z, 1.5f);
    // Adds to the dead list whatever `dead` says, so the order of the calls is the order of the
    // search and a living creature can stand in the list too.
    auto corpse = [&](const char* name, const Vector3& offset, bool dead) {
        SceneObject* copy = Instantiate(*Resources::Load<Template>("Dinos/Walker"));
        copy->SetName(name);
        copy->SetPosition(head + offset);
        copy->GetComponent<Creature>()->IsDead = dead;
        manager->deadList.emplace_back(copy);
        return copy;
    };
    SceneObject* removed = corpse("Removed", Vector3(0, 0, 1), true);
    // Just past the reach of 6.5, as "Near" at 6.4 is just within it.
    corpse("Far", Vector3(0, 0, 6.6f), true);
    corpse("Living", Vector3(0, 0, 1), false);
    SceneObject* near = corpse("Near", Vector3(6.4f, 0, 0), true);
    corpse("Nearer", Vector3(1, 0, 0), true);
    manager->deadList.emplace_back(); // an empty entry
    // Destroyed only after it was listed, so that the list's first entry refers to an object that
    // is gone.
    DestroyImmediate(removed);

    walker->posTGT = Vector3(7, 7, 7);
    // With false the search reports a corpse in reach and leaves both targets alone; this is what
    // lets the food button be shown without taking the food.
    EXPECT_TRUE(walker->FindPlayerFood(false));
    EXPECT_EQ(walker->posTGT, Vector3(7, 7, 7));
    EXPECT_EQ(walker->objTGT.Get(), nullptr);

    EXPECT_TRUE(walker->FindPlayerFood(true));
    EXPECT_EQ(walker->objTGT.Get(), near); // list order, not distance
    EXPECT_EQ(walker->posTGT, near->GetComponent<Creature>()->body->WorldCenterOfMass());

    // An empty list leaves the old target point, unlike a grazer's search without a terrain, which
    // clears it.
    manager->deadList.clear();
    walker->objTGT.Reset();
    EXPECT_FALSE(walker->FindPlayerFood(true));
    EXPECT_EQ(walker->posTGT, near->GetComponent<Creature>()->body->WorldCenterOfMass()); // unchanged
}

} // namespace
