#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/creature/core/BehaviorNames.h"
#include "game/creature/core/Manager.h"
#include "game/player/skills/Skills.h"
#include "game/services/GetFollowBlood.h"
#include "platform/pool/Pool.h"

#include <string>
#include <string_view>
#include <vector>

class SkillDamage;

// The base component of every creature: the wild species, the player's own
// creature and the player's followers. A species class derives from it and owns
// its rig bones, clips and animation-state dispatch; Creature owns the record
// the species share (configuration, needs, state), registration with the
// scene's Manager, scaling, skins, revival, and the fixed order of work that
// every species class runs each physics step and after animation (the
// protected Run... and step methods at the end).
//
// The operations are spread over one source file per concern:
//   Creature.cpp          record, enable and start, SetAI, SetScale, ResetSize,
//                         SetMaterials, RevivalPlayer, the order of work
//   CreatureStatus.cpp    status update, culling, frame clock, freezing
//   CreatureNeeds.cpp     needs, health, death, rewards, removal
//   CreatureCollision.cpp contact damage, skill hits, blood
//   CreatureMotion.cpp    gravity, ground hold, pushes
//   CreatureInput.cpp     the player's input, the player's food search
//   CreatureAI.cpp        AI goals and target searches
//   CreatureTargets.cpp   the custom-target list: reset, friends, the player as enemy
//   CreatureBehavior.cpp  AI behaviour execution
//   CreatureSensing.cpp   ground and water sensing, hit points
//   CreaturePosing.cpp    bone posing
//   CreatureFeet.cpp      foot placement of sprawling and four-legged bodies
//   CreatureFeetBipeds.cpp foot placement of flyers and bipeds
class Creature : public engine::Component {
    ENGINE_TYPE(Creature, engine::Component)
public:
    using Bone = engine::Ref<engine::SceneObject>;
    using Clip = engine::AssetRef<engine::AudioClip>;
    using Sources = std::vector<engine::Ref<engine::AudioSource>>;

    // ---- nested types
    // The foot-placement plan a species passes to the ground sensing and the bone posing.
    enum class IkType { None = 0, Convex = 1, Quad = 2, Flying = 3, SmBiped = 4, LgBiped = 5 };
    // The turn kind of the AI.
    enum class Vect { forward = 0, strafe = 1, backward = 2, zero = 3 };
    enum class PathType { Walk = 0, Run = 1 };
    enum class TargetAction { None = 0, Sleep = 1, Eat = 2, Drink = 3 };
    enum class TargetType { Enemy = 0, Friend = 1 };
    enum class Skin { SkinA = 0, SkinB = 1, SkinC = 2 };
    enum class Eyes {
        Type0 = 0,
        Type1,
        Type2,
        Type3,
        Type4,
        Type5,
        Type6,
        Type7,
        Type8,
        Type9,
        Type10,
        Type11,
        Type12,
        Type13,
        Type14,
        Type15
    };

    // A waypoint of the AI's path.
    struct _PathEditor {
        static constexpr const char* kTypeName = "Creature._PathEditor";
        engine::Ref<engine::SceneObject> _Waypoint;
        PathType _PathType = PathType::Walk;
        TargetAction _TargetAction = TargetAction::None;
        int _Priority = 0; // percent

        _PathEditor() = default;
        _PathEditor(engine::Ref<engine::SceneObject> waypoint, PathType pathType, TargetAction targetAction,
                    int priority)
            : _Waypoint(std::move(waypoint)), _PathType(pathType), _TargetAction(targetAction),
              _Priority(priority) {}
        static void Reflect(engine::TypeBuilder<_PathEditor>& t);
    };

    // A custom friend or enemy of the AI.
    struct _TargetEditor {
        static constexpr const char* kTypeName = "Creature._TargetEditor";
        engine::Ref<engine::SceneObject> _TargetObject;
        TargetType _TargetType = TargetType::Enemy;
        int MaxRange = 0; // 0: no limit

        _TargetEditor() = default;
        _TargetEditor(engine::Ref<engine::SceneObject> targetObject, TargetType targetType, int maxRange)
            : _TargetObject(std::move(targetObject)), _TargetType(targetType), MaxRange(maxRange) {}
        static void Reflect(engine::TypeBuilder<_TargetEditor>& t);
    };

    // ---- class constants
    // The tag on every creature's root object.
    static constexpr const char* kTag = "Creature";
    // The layer of a wild creature's trigger: the default layer's queries see it as well, and
    // the project settings keep it from meeting the walkable ground.
    static constexpr const char* kTriggerLayer = "CreatureTrigger";
    // Search ranges of the AI.
    static constexpr float enemyMaxRange = 50.0f;
    static constexpr float waterMaxRange = 200.0f;
    static constexpr float foodMaxRange = 200.0f;
    static constexpr float friendMaxRange = 300.0f;
    static constexpr float preyMaxRange = 200.0f;
    // Input identifiers.
    static constexpr int MoveX = 0;
    static constexpr int MoveY = 1;
    static constexpr int Attack = 2;
    static constexpr int Interact = 3;
    static constexpr int Sleep = 4;
    static constexpr int MoveZ = 5;
    static constexpr int Run = 6;
    static constexpr int CamX = 7;
    static constexpr int CamY = 8;
    static constexpr int CamZ = 9;
    static constexpr int Focus = 10;
    static constexpr int Target = 11;
    static constexpr int Map = 12;
    static constexpr int YesNo = 13;
    static constexpr int Menu = 14;
    // Help texts of the waypoint and target lists, for tools.
    static constexpr std::string_view PathHelp =
        "Waypoints the AI walks or runs to, by priority; an action may be done at each.";
    static constexpr std::string_view PathTypeHelp = "Walk or run to the waypoint.";
    static constexpr std::string_view TargetActionHelp = "What to do at the waypoint: sleep, eat or drink.";
    static constexpr std::string_view TargetHelp = "Objects the AI treats as friends to follow or enemies.";
    static constexpr std::string_view MaxRangeHelp =
        "The entry counts only within this distance; 0: no limit.";

    // ---- the record, in declaration order
    std::string CreatureName = "Dino";
    bool UseAI = false;
    std::vector<_PathEditor> PathEditor;
    int nextPath = 0;
    std::vector<_TargetEditor> TargetEditor;
    Skin bodyTexture = Skin::SkinA;
    Eyes eyesTexture = Eyes::Type0;
    float Health = 100.0f;
    float MaxHealth = 100.0f;
    float Water = 100.0f;
    float Food = 100.0f;
    float Stamina = 100.0f;
    float DamageMultiplier = 1.0f;
    float ArmorMultiplier = 1.0f;
    float AnimSpeed = 1.0f;
    bool Herbivorous = false;
    bool CanAttack = false;
    bool CanHeadAttack = false;
    bool CanTailAttack = false;
    bool CanWalk = false;
    bool CanJump = false;
    bool CanFly = false;
    bool CanSwim = false;
    bool LowAltitude = false;
    bool CanInvertBody = false;
    float BaseMass = 1.0f;
    float Ang_T = 0.025f;
    float Crouch_Max = 0.0f;
    float Yaw_Max = 0.0f;
    float Pitch_Max = 0.0f;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::LODGroup> lod;
    engine::Ref<engine::Animator> anm;
    Sources source; // [0] voice, [1] body, [2] wind loop of flyers
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> rend;
    std::vector<engine::AssetRef<engine::Texture>> skin;
    std::vector<engine::AssetRef<engine::Texture>> eyes;
    engine::Ref<engine::SceneObject> Head;
    engine::Ref<Manager> main;
    // The state the species dispatches on, refreshed each active step. A copy
    // of what the animator plays, not content: not reflected.
    engine::AnimatorStateInfo OnAnm;
    bool IsActive = false;
    bool IsVisible = false;
    bool IsDead = false;
    bool IsOnGround = false;
    bool IsOnWater = false;
    bool IsInWater = false;
    bool IsConstrained = false;
    bool IsOnLevitation = false;
    bool OnAttack = false;
    bool OnJump = false;
    bool OnCrouch = false;
    bool OnReset = false;
    bool OnInvert = false;
    bool OnHeadMove = false;
    bool OnAutoLook = false;
    bool OnTailAttack = false;
    int rndX = 0;
    int rndY = 0;
    int rndMove = 0;
    int rndIdle = 0;
    int loop = 0;
    std::string behavior;
    std::string specie;
    engine::Ref<engine::SceneObject> objTGT;
    engine::Ref<engine::SceneObject> objCOL;
    engine::Vector3 HeadPos;
    engine::Vector3 posCOL;
    engine::Vector3 posTGT;
    engine::Vector3 lookTGT;
    engine::Vector3 boxscale;
    engine::Vector3 normal;
    engine::Quaternion angTGT = engine::Quaternion::Identity();
    engine::Quaternion normAng = engine::Quaternion::Identity();
    float currframe = 0.0f;
    float lastframe = 0.0f;
    float lastHit = 0.0f;
    float crouch = 0.0f;
    float spineX = 0.0f;
    float spineY = 0.0f;
    float headX = 0.0f;
    float headY = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    float reverse = 0.0f;
    float posY = 0.0f;
    float waterY = 0.0f;
    float withersSize = 0.0f;
    float size = 0.0f;
    float speed = 0.0f;
    float behaviorCount = 0.0f;
    float distTGT = 0.0f;
    float delta = 0.0f;
    float actionDist = 0.0f;
    float angleAdd = 0.0f;
    float avoidDelta = 0.0f;
    float avoidAdd = 0.0f;
    engine::Vector3 FR_HIT, FL_HIT, BR_HIT, BL_HIT;
    engine::Vector3 FR_Norm = engine::Vector3::Up();
    engine::Vector3 FL_Norm = engine::Vector3::Up();
    engine::Vector3 BR_Norm = engine::Vector3::Up();
    engine::Vector3 BL_Norm = engine::Vector3::Up();
    float BR1 = 0, BR2 = 0, BR3 = 0, BR_Add = 0, BL1 = 0, BL2 = 0, BL3 = 0, BL_Add = 0;
    float alt1 = 0, alt2 = 0, a1 = 0, a2 = 0, b1 = 0, b2 = 0, c1 = 0, c2 = 0;
    float FR1 = 0, FR2 = 0, FR3 = 0, FR_Add = 0, FL1 = 0, FL2 = 0, FL3 = 0, FL_Add = 0;
    float alt3 = 0, alt4 = 0, a3 = 0, a4 = 0, b3 = 0, b4 = 0, c3 = 0, c4 = 0;
    bool IsPlayer = false;
    bool IsFollower = false;
    bool IsSpawned = false;
    bool IsFirstDead = true;
    bool IsPlayerAttack = false;
    bool IsAutoHide = false;
    bool IsAlwaysVisible = false;
    bool IsClosed = false;
    float AutoHideTime = 0.0f;
    int RoarAniID = 2;
    int EatLayer = 3;
    float SkillExperience = 100.0f;
    float LevelExperience = 100.0f;
    int Coins = 5;
    int AttackRange = 15;
    engine::Ref<GetFollowBlood> FollowBlood;
    engine::Ref<platform::pool::Pool> EffectPool;
    engine::Ref<Skills> skills;
    engine::Vector3 SetParVec;
    engine::Vector3 SetVec;
    engine::Vector3 ForceVector;
    engine::Vector3 quad_va1, quad_va3, quad_va2, quad_vb1, quad_vb3, quad_vb2;
    engine::Vector3 quad_vc1, quad_vc3, quad_vc2, quad_vd1, quad_vd3, quad_vd2;
    engine::Vector3 smbip_va1, smbip_va3, smbip_va2, smbip_vb1, smbip_vb3, smbip_vb2;
    engine::Vector3 lgbip_va1, lgbip_va3, lgbip_va2, lgbip_vb1, lgbip_vb3, lgbip_vb2;
    engine::Vector3 con_va1, con_va3, con_va2, con_vb1, con_vb3, con_vb2;
    engine::Vector3 con_vc1, con_vc3, con_vc2, con_vd1, con_vd3, con_vd2;
    engine::Vector3 fly_va1, fly_va3, fly_va2, fly_vb1, fly_vb3, fly_vb2;
    engine::Vector3 fly_vc1, fly_vc3, fly_vc2, fly_vd1, fly_vd3, fly_vd2;
    engine::Vector3 FoodV1;
    engine::Vector3 GrassV;
    float Foodi = 0.0f;
    // The tree search's hit record: a working value, not reflected.
    engine::RaycastHit Foodhit;
    engine::Vector3 FoodGrassV;
    engine::Ref<Creature> playerCrea;
    float beforeHealth = 100.0f;
    bool isFrozen = false;

    // ---- lifecycle (Creature.cpp)
    // Registers with the scene's Manager, scales the creature, draws its needs
    // phase and takes its species prefix. A missing reference ends it where it is
    // missing (logged by the engine).
    void OnEnable() override;
    // The start-up operation: the effect pool and the object's own skills.
    // Player-driven species override it and run this one first.
    void Start() override;
    void SetAI(bool UseAI);
    virtual void SetScale(float resize);
    void ResetSize();
    void SetMaterials(int bodyindex, int eyesindex);
    void RevivalPlayer();

    // ---- status update, culling and frame clock (CreatureStatus.cpp)
    void StatusUpdate();
    bool FrozenJudge();
    void Frozen(bool _Frozen);

    // ---- needs, health, death and rewards (CreatureNeeds.cpp)
    void UpdateHelath();
    void SetBlood();
    void RemovePlayer();
    // -- needs, health, death and rewards: the close-encounter reward, paid by the
    // trigger contact of a player's creature that cannot attack (IsClosed, then
    // experience, coins, the "Close" banner, a drop, quest message 1, the tally);
    // and the behaviour a corpse keeps.
    void PayCloseReward();
    static constexpr std::string_view kDeadBehavior = BehaviorNames::Dead;

    // ---- contact damage (CreatureCollision.cpp)
    void ManageCollision(const engine::Collision& col, float pitch_max, float crouch_max,
                         const Sources& source, const Clip& pain, const Clip& Hit_jaw, const Clip& Hit_head,
                         const Clip& Hit_tail);
    void ManageCollision(engine::Collider& col, float pitch_max, float crouch_max, const Sources& source,
                         const Clip& pain, const Clip& Hit_jaw, const Clip& Hit_head, const Clip& Hit_tail);
    void OnParticleHit(const SkillDamage& skillHit);
    void SpawnBlood(const engine::Vector3& position);
    // A contact ended.
    void OnCollisionExit(const engine::Collision& col) override;

    // ---- medium step and movement forces (CreatureMotion.cpp)
    void ApplyGravity(float multiplier);
    void ApplyYPos();
    void Move(const engine::Vector3& dir, float force = 0.0f, bool jump = false);
    // Move's turn toward normAng and its push, the force as given (no follower scaling).
    void TurnAndPush(const engine::Vector3& dir, float force, bool jump);

    // ---- the player's input (CreatureInput.cpp)
    void GetUserInputs(int idle1, int idle2, int idle3, int idle4, int eat, int drink, int sleep, int rise);
    bool FindPlayerFood(bool isEat);

    // ---- AI goals and target search (CreatureAI.cpp)
    void AICore(int idle1, int idle2, int idle3, int idle4, int eat, int drink, int sleep);
    bool FindPlayer();
    bool FindWater();
    bool FindFood();
    bool FindPrey();
    bool FindPath(bool invert);
    bool FindFriend();
    bool FindCustomTarget();
    bool FindEnemy();
    void ResetTarget();
    void AddFriend(engine::SceneObject* obj);
    void AddPlayerToTarget();

    // ---- AI behaviour execution (CreatureBehavior.cpp)
    void ExecuteBehavior(int idle1, int idle2, int idle3, int idle4, int eat, int drink, int sleep);
    void anmStop();
    void AnmRun(int rndMove);
    void anmWalk(int rndMove, int rndIdle, int idle1, int idle2, int idle3, int idle4);
    void AnmSleep(int sleep);
    void AnmEat(int rndMove, int eat, int rndIdle, int idle1, int idle2, int idle3, int idle4);
    void AnmDrink(int drink);
    void AnmBattle(int rndMove, int idle1, int idle2, int idle3, int idle4, Creature* other);
    void AnmHunt(int rndMove, Creature* other);
    void AnmTurn(Vect type);
    void AnmIdles(int rndIdle, int idle1, int idle2, int idle3, int idle4);

    // ---- ground and water sensing (CreatureSensing.cpp)
    // Bones a species does not use are passed as nullptr.
    void GetGroundPos(IkType ikType, const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3,
                      const Bone& LLeg1, const Bone& LLeg2, const Bone& LLeg3, const Bone& RArm1,
                      const Bone& RArm2, const Bone& RArm3, const Bone& LArm1, const Bone& LArm2,
                      const Bone& LArm3, float FeetOffset);
    engine::Vector3 GetHitPoint(const engine::Vector3& startPos, const engine::Vector3& dire);

    // ---- bone posing (CreaturePosing.cpp)
    void RotateBone(IkType ikType, float maxX, float maxY, bool CanMoveHead, float t);

    // ---- foot placement (CreatureFeet.cpp, CreatureFeetBipeds.cpp)
    void Convex(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1, const Bone& LLeg2,
                const Bone& LLeg3, const Bone& RArm1, const Bone& RArm2, const Bone& RArm3, const Bone& LArm1,
                const Bone& LArm2, const Bone& LArm3);
    void Quad(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1, const Bone& LLeg2,
              const Bone& LLeg3, const Bone& RArm1, const Bone& RArm2, const Bone& RArm3, const Bone& LArm1,
              const Bone& LArm2, const Bone& LArm3, float FeetOffset);
    void Flying(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1, const Bone& LLeg2,
                const Bone& LLeg3, const Bone& RArm1, const Bone& RArm2, const Bone& RArm3, const Bone& LArm1,
                const Bone& LArm2, const Bone& LArm3);
    void SmBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                 const Bone& LLeg2, const Bone& LLeg3);
    virtual void LgBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                         const Bone& LLeg2, const Bone& LLeg3);

    static void Reflect(engine::TypeBuilder<Creature>& t);

    // ---- the values a species hands to the order of work (below)

    // The species' idle codes: the animator "Idle" value of each animation, 0 for none.
    struct IdleCodes {
        int idle1 = 0;
        int idle2 = 0;
        int idle3 = 0;
        int idle4 = 0;
        int eat = 0;
        int drink = 0;
        int sleep = 0;
        int rise = 0; // the player's input only
    };

    // The per-step flags a family clears at the start of its step.
    enum StepFlag : unsigned {
        ClearReset = 1u << 0,       // OnReset
        ClearAttack = 1u << 1,      // OnAttack
        ClearConstrained = 1u << 2, // IsConstrained
        ClearTailAttack = 1u << 3,  // OnTailAttack
        ClearLevitation = 1u << 4,  // IsOnLevitation
        ClearJump = 1u << 5,        // OnJump
    };
    static constexpr unsigned kLandStepFlags = ClearReset | ClearAttack | ClearConstrained;

    // The arguments of RotateBone.
    struct PosePlan {
        IkType ikType = IkType::None;
        float maxX = 0.0f;
        float maxY = 0.0f;
        bool canMoveHead = true;
        float t = 0.5f;
    };

    // A species' values for one physics step.
    struct StepPlan {
        IdleCodes idles;
        unsigned clearFlags = kLandStepFlags;
        // Species with attacks set "Attack" false while dead.
        bool attackOffAtDeath = true;
        // Multiplier of ApplyGravity in the land medium step.
        float gravityMultiplier = 1.0f;
        PosePlan pose;
    };

    // The foot-placement plan and bones handed to GetGroundPos after animation.
    // Limbs run from the hip or shoulder (1) to the foot or hand (3); bones a
    // plan does not use stay empty.
    struct LegPlan {
        IkType ikType = IkType::None;
        Bone RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3;
        Bone RArm1, RArm2, RArm3, LArm1, LArm2, LArm3;
        // The foot offset in multiples of `size`.
        float feetOffset = 0.0f;
    };

protected:
    // ---- the fixed order of work, run by every species class
    //
    // A species' FixedUpdate is one RunPhysicsStep call with its own values and
    // its state dispatch; its LateUpdate one RunAfterAnimation call with its bone
    // bends. A family whose order differs (its own medium step, work between two
    // steps) calls the steps below one by one in the same order.

    // One physics step of a land species: the status update; the stop of an
    // inactive or halted creature; the flag clearing; the decision; the land
    // medium step; `dispatch` (the species' own work: the player-driven stick
    // force and turn, then the state dispatch on OnAnm); RotateBone.
    template <class Dispatch>
    void RunPhysicsStep(const StepPlan& plan, Dispatch&& dispatch) {
        RunPhysicsStep(
            plan, [this, &plan] { LandMediumStep(plan.gravityMultiplier); }, dispatch);
    }
    // The same with the family's own medium step in place of the land one.
    template <class Medium, class Dispatch>
    void RunPhysicsStep(const StepPlan& plan, Medium&& medium, Dispatch&& dispatch) {
        if (!BeginPhysicsStep()) return;
        ClearStepFlags(plan.clearFlags);
        Decide(plan.idles, plan.attackOffAtDeath);
        medium();
        dispatch();
        EndPhysicsStep(plan.pose);
    }

    // After animation, only while active: the head position, `bends` (the
    // species' bone bends by the pose angles, the jaw by lastHit), then the ground
    // sensing with the leg plan.
    template <class Bends>
    void RunAfterAnimation(const LegPlan& legs, Bends&& bends) {
        if (!BeginLateStep()) return;
        bends();
        EndLateStep(legs);
    }

    // The steps themselves.
    // Status update; false, with the body put to sleep, when the creature is
    // inactive or its AnimSpeed is 0: the rest of the step does not run.
    bool BeginPhysicsStep();
    void ClearStepFlags(unsigned flags);
    // AI or the player's input while alive; the death parameters at Health 0.
    void Decide(const IdleCodes& idles, bool attackOffAtDeath);
    // On ground, in or on water: drag and angular drag 4 on the ground (else 1)
    // and the hold on the ground or water line; otherwise gravity. Answers
    // whether the creature was on ground or water.
    bool LandMediumStep(float gravityMultiplier);
    void EndPhysicsStep(const PosePlan& pose);
    // False while inactive; else HeadPos from the head-position marker (the
    // first child of the first child of Head).
    bool BeginLateStep();
    void EndLateStep(const LegPlan& legs);

    // ---- foot placement: the large bipeds whose rig puts the toe two levels
    // below the foot and, on the player-driven one, the withers under the third
    // child (CreatureFeetBipeds.cpp). Their species call these from their
    // overrides of LgBiped and SetScale.
    void LgBipedGigano(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                       const Bone& LLeg2, const Bone& LLeg3);
    void SetScaleGigano(float resize);
    // SetScale with the withers taken at the first child of the creature's child
    // `withersBranch` (Creature.cpp).
    void ScaleWithWithersUnder(float resize, int withersBranch);
};

namespace engine {
template <>
struct EnumNames<Creature::IkType> {
    static constexpr std::pair<const char*, Creature::IkType> values[] = {
        {"None", Creature::IkType::None},       {"Convex", Creature::IkType::Convex},
        {"Quad", Creature::IkType::Quad},       {"Flying", Creature::IkType::Flying},
        {"SmBiped", Creature::IkType::SmBiped}, {"LgBiped", Creature::IkType::LgBiped},
    };
};
template <>
struct EnumNames<Creature::Vect> {
    static constexpr std::pair<const char*, Creature::Vect> values[] = {
        {"forward", Creature::Vect::forward},
        {"strafe", Creature::Vect::strafe},
        {"backward", Creature::Vect::backward},
        {"zero", Creature::Vect::zero},
    };
};
template <>
struct EnumNames<Creature::PathType> {
    static constexpr std::pair<const char*, Creature::PathType> values[] = {
        {"Walk", Creature::PathType::Walk},
        {"Run", Creature::PathType::Run},
    };
};
template <>
struct EnumNames<Creature::TargetAction> {
    static constexpr std::pair<const char*, Creature::TargetAction> values[] = {
        {"None", Creature::TargetAction::None},
        {"Sleep", Creature::TargetAction::Sleep},
        {"Eat", Creature::TargetAction::Eat},
        {"Drink", Creature::TargetAction::Drink},
    };
};
template <>
struct EnumNames<Creature::TargetType> {
    static constexpr std::pair<const char*, Creature::TargetType> values[] = {
        {"Enemy", Creature::TargetType::Enemy},
        {"Friend", Creature::TargetType::Friend},
    };
};
template <>
struct EnumNames<Creature::Skin> {
    static constexpr std::pair<const char*, Creature::Skin> values[] = {
        {"SkinA", Creature::Skin::SkinA},
        {"SkinB", Creature::Skin::SkinB},
        {"SkinC", Creature::Skin::SkinC},
    };
};
template <>
struct EnumNames<Creature::Eyes> {
    static constexpr std::pair<const char*, Creature::Eyes> values[] = {
        {"Type0", Creature::Eyes::Type0},   {"Type1", Creature::Eyes::Type1},
        {"Type2", Creature::Eyes::Type2},   {"Type3", Creature::Eyes::Type3},
        {"Type4", Creature::Eyes::Type4},   {"Type5", Creature::Eyes::Type5},
        {"Type6", Creature::Eyes::Type6},   {"Type7", Creature::Eyes::Type7},
        {"Type8", Creature::Eyes::Type8},   {"Type9", Creature::Eyes::Type9},
        {"Type10", Creature::Eyes::Type10}, {"Type11", Creature::Eyes::Type11},
        {"Type12", Creature::Eyes::Type12}, {"Type13", Creature::Eyes::Type13},
        {"Type14", Creature::Eyes::Type14}, {"Type15", Creature::Eyes::Type15},
    };
};
} // namespace engine
