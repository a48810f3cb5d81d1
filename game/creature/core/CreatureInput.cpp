// The player's input and the player's food search. The player's creature
// decides through the same animator parameters as the AI: the stick and the
// action buttons of the controls become "Move", "Turn", "Idle", "Attack",
// "Spit" and "Pitch", and holding the eat, drink and sleep buttons feeds the
// needs.
#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/BehaviorNames.h"
#include "game/creature/core/Creature.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/controls/Controls.h"

#include <array>

namespace {

// Animator parameters.
// The sleep state, after the species' state prefix.
constexpr const char* kSleepState = "|Sleep";

// The player's behaviour strings, read by followers and other creatures.

// The roles of the action buttons.
constexpr int kAttackButton = 1;
constexpr int kDrinkButton = 2;
constexpr int kEatButton = 3;
constexpr int kJumpButton = 4;
constexpr int kSleepButton = 5;
constexpr int kRoarButton = 6;
constexpr int kSpitButton = 7;
constexpr int kClimbButton = 8;
constexpr int kDiveButton = 9;
constexpr int kSecondaryMouseButton = 1;

// A stick pushed further than this to a side or forward runs.
constexpr float kRunDeflection = 0.6f;
// Steps the player's attack keeps the "Hunt" goal.
constexpr float kHuntSteps = 500.0f;

// Needs and health per physics step while eating, drinking or sleeping.
constexpr float kNeedRate = 0.05f;
constexpr float kHealthRate = 0.1f;
constexpr float kNeedMax = 100.0f;
// Eating also quenches a thirst below this.
constexpr float kEatQuenchBelow = 25.0f;

// Grass grazers eat from the terrain's detail layer; taller browsers eat from trees.
constexpr float kGrazerWithersMax = 8.0f;
constexpr float kTreeSearchRange = 50.0f;
constexpr float kTreeFanFirst = -30.0f;
constexpr float kTreeFanStep = 2.0f;
constexpr int kTreeFanLines = 30;
// A corpse within the eater's body length plus this is in reach.
constexpr float kCorpseReachAdd = 5.0f;

float AddNeed(float value, float rate, float max) {
    return engine::Mathf::Clamp(value + rate, 0.0f, max);
}

} // namespace

void Creature::GetUserInputs(int idle1, int idle2, int idle3, int idle4, int eat, int drink, int sleep,
                             int rise) {
    if (!anm || !main) return;

    // The goal countdown.
    if (behavior == BehaviorNames::Repose && anm->GetInteger(AnimatorParameters::Move) != 0) {
        behavior = BehaviorNames::Player;
    } else if (behaviorCount <= 0.0f) {
        objTGT.Reset();
        behaviorCount = 0.0f;
        behavior = BehaviorNames::Player;
    } else {
        behaviorCount -= 1.0f;
    }

    if (!IsPlayer) {
        anm->SetInteger(AnimatorParameters::Move, 0);
        anm->SetInteger(AnimatorParameters::Idle, 0);
        if (CanAttack) anm->SetBool(AnimatorParameters::Attack, false);
        if (CanFly || CanSwim) anm->SetFloat(AnimatorParameters::Pitch, 0.0f);
        return;
    }

    const platform::controls::InputDevice& device = platform::controls::Controls::ActiveDevice();
    auto held = [&device](int button) { return device.Action(button).IsPressed(); };
    const float x = device.LeftStick().X();
    const float y = device.LeftStick().Y();
    // A disabled button reads as not held: drinking and eating count only while the HUD offers them.
    const bool attack = held(kAttackButton);
    const bool drinking = held(kDrinkButton);
    const bool eating = held(kEatButton);
    const bool jump = held(kJumpButton);
    const bool sleeping = held(kSleepButton);
    const bool roar = held(kRoarButton);
    const bool spit = held(kSpitButton);
    const bool pitches = CanFly || CanSwim;
    const bool climb = pitches && held(kClimbButton);
    const bool dive = pitches && held(kDiveButton);

    const bool gameScene = main->environmentState == Manager::EnvironmentState::GameScene;
    UIMainScene* hub = gameScene ? UIMainScene::Instance.Get() : nullptr;
    // The game scene looks for food in reach every step (the search can set the eating point and the
    // goal); the eat button, when there is a HUD, shows exactly while food is in reach.
    if (gameScene) {
        const bool food = FindPlayerFood(false);
        if (hub) hub->SetFoodState(food);
    }

    // Pulling back never runs.
    bool run = x > kRunDeflection || y > kRunDeflection || x < -kRunDeflection;
    float fy = y;
    if (hub && CanFly && hub->isGliding) {
        run = false;
        fy = 1.0f;
    }

    if (CanAttack) {
        if (attack || spit) {
            behaviorCount = kHuntSteps;
            behavior = BehaviorNames::Hunt;
            anm->SetBool(AnimatorParameters::Attack, true);
            if (spit) anm->SetBool(AnimatorParameters::Spit, true); // the spitting species clears it when its spit starts
        } else {
            anm->SetBool(AnimatorParameters::Attack, false);
        }
    }

    OnCrouch = false;
    if (main->UseIK && engine::Input::GetKey(engine::KeyCode::LeftControl)) {
        crouch = Crouch_Max * size;
        OnCrouch = true;
    }

    if (pitches) anm->SetFloat(AnimatorParameters::Pitch, dive ? 1.0f : climb ? -1.0f : 0.0f);

    const float cameraYaw = main->Object().EulerAngles().y;
    if (CanJump && jump && !OnJump) {
        anm->SetInteger(AnimatorParameters::Move, 3);
    } else if (x == 0.0f && fy == 0.0f) {
        // A swimmer holding climb or dive keeps swimming.
        const bool swimOn = CanSwim && !IsOnGround && anm->GetFloat(AnimatorParameters::Pitch) != 0.0f &&
                            !engine::Input::GetMouseButton(kSecondaryMouseButton);
        anm->SetInteger(AnimatorParameters::Move, swimOn ? 1 : 0);
    } else {
        // An airborne flyer flies fast (2) on a light push and steadily (1) on a strong one.
        const bool airborneFlyer = !CanSwim && CanFly && !IsOnGround;
        anm->SetInteger(AnimatorParameters::Move, airborneFlyer ? (run ? 1 : 2) : (run ? 2 : 1));
        anm->SetFloat(AnimatorParameters::Turn,
                      cameraYaw + engine::Mathf::Atan2(x, fy) * engine::Mathf::Rad2Deg);
    }

    // Inside a physics step the key's edge belongs to that step alone.
    if (CanInvertBody && engine::Input::GetKeyDown(engine::KeyCode::R)) OnInvert = !OnInvert;

    if (engine::Input::GetKey(engine::KeyCode::E)) {
        const std::array<int, 4> idles{idle1, idle2, idle3, idle4};
        int n = 0;
        for (int code : idles)
            if (code > 0) ++n;
        rndIdle = engine::Random::Range(1, n + 1);
        // Counted by position: a species whose codes are not the first ones can draw a 0.
        anm->SetInteger(AnimatorParameters::Idle, rndIdle >= 1 && rndIdle <= 4 ? idles[rndIdle - 1] : 0);
    } else if (drinking) {
        if (posTGT == engine::Vector3::Zero()) FindPlayerFood(true);
        if (IsOnWater) {
            anm->SetInteger(AnimatorParameters::Idle, drink);
            if (Water < kNeedMax) {
                behavior = BehaviorNames::Water;
                Water = AddNeed(Water, kNeedRate, kNeedMax);
            }
            if (Health < MaxHealth) Health = AddNeed(Health, kHealthRate, MaxHealth);
            posTGT = Object().Position();
        }
    } else if (eating) {
        if (posTGT == engine::Vector3::Zero()) {
            // Eating starts on the next step when food was found.
            FindPlayerFood(true);
        } else {
            anm->SetInteger(AnimatorParameters::Idle, eat);
            behavior = BehaviorNames::Food;
            if (Food < kNeedMax) Food = AddNeed(Food, kNeedRate, kNeedMax);
            if (Water < kEatQuenchBelow) Water = AddNeed(Water, kNeedRate, kNeedMax);
            if (Health < MaxHealth) Health = AddNeed(Health, kHealthRate, MaxHealth);
        }
    } else if (sleeping) {
        anm->SetInteger(AnimatorParameters::Idle, anm->GetInteger(AnimatorParameters::Move) != 0 ? 0 : sleep);
    } else if (rise != 0 && jump) {
        anm->SetInteger(AnimatorParameters::Idle, rise);
    } else {
        anm->SetInteger(AnimatorParameters::Idle, roar ? RoarAniID : 0);
        posTGT = engine::Vector3::Zero();
    }

    OnHeadMove = false;
    delta = engine::Mathf::DeltaAngle(cameraYaw, anm->GetFloat(AnimatorParameters::Turn));
    if (anm->GetCurrentAnimatorStateInfo(0).IsName(specie + kSleepState)) {
        behavior = BehaviorNames::Repose;
        Stamina = AddNeed(Stamina, kNeedRate, kNeedMax);
    }
}

bool Creature::FindPlayerFood(bool isEat) {
    if (Herbivorous) {
        if (!main->T || !main->tdata) {
            objTGT.Reset();
            posTGT = engine::Vector3::Zero();
            return false;
        }
        const engine::Vector3 position = Object().Position();
        if (withersSize <= kGrazerWithersMax) {
            const engine::TerrainData& data = *main->tdata;
            const engine::Vector3 origin = main->T->GetPosition();
            const float width = data.Size().x;
            const float length = data.Size().z;
            const float gx = (position.x - origin.x) / width * main->tres;
            const float gz = (position.z - origin.z) / length * main->tres;
            // The cell is the whole part of each coordinate (toward zero, so up to one cell short of the
            // low edge still reads the first cell). A cell off the terrain's detail grid (or any cell of
            // a terrain without size) has no grass.
            const auto resolution = static_cast<float>(data.DetailResolution());
            if (!(gx > -1.0f && gx < resolution && gz > -1.0f && gz < resolution)) return false;
            if (EatLayer < 0 || EatLayer >= data.DetailLayerCount()) return false;
            if (data.GetDetail(static_cast<int>(gx), static_cast<int>(gz), EatLayer) < 1) return false;
            engine::Vector3 grass(gx * width / main->tres + origin.x, 0.0f,
                                  gz * length / main->tres + origin.z);
            grass.y = main->T->SampleHeight(grass);
            posTGT = grass;
            GrassV = engine::Vector3(grass.x, 0.0f, grass.z);
            objTGT.Reset();
            return true;
        }
        if (isEat) {
            const engine::Vector3 head = Head->Position();
            if (!engine::Physics::CheckSphere(head, withersSize + main->TreeAddSize, main->treeLayer))
                return false;
            posTGT = head;
            return true;
        }
        // A fan of lines from 50 units ahead back to the creature, at half its withers height.
        const engine::Vector3 lift = engine::Vector3::Up() * (withersSize / 2.0f);
        const float yaw = Object().EulerAngles().y;
        for (int i = 0; i < kTreeFanLines; ++i) {
            Foodi = kTreeFanFirst + kTreeFanStep * static_cast<float>(i);
            FoodV1 = position + engine::Quaternion::Euler(0.0f, yaw + Foodi, 0.0f) *
                                    engine::Vector3::Forward() * kTreeSearchRange;
            if (engine::Physics::Linecast(FoodV1 + lift, position + lift, Foodhit, main->treeLayer)) {
                behavior = BehaviorNames::ToFood;
                posTGT = Foodhit.point;
                return true;
            }
        }
        objTGT.Reset();
        posTGT = engine::Vector3::Zero();
        return false;
    }

    // A carnivore eats the first corpse in reach of its head.
    const engine::Vector3 head = Head->Position();
    for (const engine::Ref<engine::SceneObject>& corpse : main->deadList) {
        if (!corpse) continue; // removed since it died
        Creature* dead = corpse->GetComponent<Creature>();
        if (!dead || !dead->IsDead) continue;
        if (engine::Vector3::Distance(corpse->Position(), head) > boxscale.z + kCorpseReachAdd) continue;
        if (isEat) {
            objTGT = corpse;
            posTGT = dead->body->WorldCenterOfMass();
        }
        return true;
    }
    return false;
}
