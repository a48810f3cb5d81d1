/*
 * Holds the creature's field registration, its set-up by size and skin, and the building blocks
 * from which a creature's physics step and late step are put together. A physics step begins with
 * BeginPhysicsStep, whose false result ends it, and goes on through the flag clearing, the
 * decision and the medium to the bone rotation; the late step opens with BeginLateStep and closes
 * with the feet. The decision reaches the animation through animator parameters, while the flags,
 * Health and size are shared through the fields.
 */
#include "game/creature/core/Creature.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/BehaviorNames.h"
#include "platform/pool/PoolManager.h"

#include <string>

ENGINE_REGISTER(Creature)

namespace {

constexpr const char* kEffectPool = "EffectPool";
constexpr const char* kRevivalTrigger = "Revival";

// Hearing distances of the voice and body sources: from the least at size 0 to
// the most at size 1 and above.
constexpr float kHearingBase = 50.0f;
constexpr float kVoiceHearingAdd = 250.0f;
constexpr float kBodyHearingAdd = 100.0f;

// Entry `index` of a list of handles, or MissingReferenceError naming it.
template <class T>
T& Entry(const std::vector<engine::Ref<T>>& list, std::size_t index, const char* what) {
    // operator[] of a vector does no range check, so a short list is turned into an error that
    // names the entry, such as "source[1] is missing".
    if (index >= list.size())
        throw engine::MissingReferenceError(std::string(what) + "[" + std::to_string(index) + "] is missing");
    return *list[index];
}

} // namespace

void Creature::_PathEditor::Reflect(engine::TypeBuilder<_PathEditor>& t) {
    t.Field("_Waypoint", &_PathEditor::_Waypoint);
    t.Field("_PathType", &_PathEditor::_PathType);
    t.Field("_TargetAction", &_PathEditor::_TargetAction);
    t.Field("_Priority", &_PathEditor::_Priority);
}

void Creature::_TargetEditor::Reflect(engine::TypeBuilder<_TargetEditor>& t) {
    t.Field("_TargetObject", &_TargetEditor::_TargetObject);
    t.Field("_TargetType", &_TargetEditor::_TargetType);
    t.Field("MaxRange", &_TargetEditor::MaxRange);
}

// The macro turns the member's spelling into the field's name, so renaming a member also renames
// its field. A new member stays unknown to the type's field list until it gets a line here.
void Creature::Reflect(engine::TypeBuilder<Creature>& t) {
    // Every field of the record in declaration order, under its own name (OnAnm
    // and Foodhit are per-step copies of engine state, not content).
#define CREATURE_FIELD(name) t.Field(#name, &Creature::name)
    CREATURE_FIELD(CreatureName);
    CREATURE_FIELD(UseAI);
    CREATURE_FIELD(PathEditor);
    CREATURE_FIELD(nextPath);
    CREATURE_FIELD(TargetEditor);
    CREATURE_FIELD(bodyTexture);
    CREATURE_FIELD(eyesTexture);
    CREATURE_FIELD(Health);
    CREATURE_FIELD(MaxHealth);
    CREATURE_FIELD(Water);
    CREATURE_FIELD(Food);
    CREATURE_FIELD(Stamina);
    CREATURE_FIELD(DamageMultiplier);
    CREATURE_FIELD(ArmorMultiplier);
    CREATURE_FIELD(AnimSpeed);
    CREATURE_FIELD(Herbivorous);
    CREATURE_FIELD(CanAttack);
    CREATURE_FIELD(CanHeadAttack);
    CREATURE_FIELD(CanTailAttack);
    CREATURE_FIELD(CanWalk);
    CREATURE_FIELD(CanJump);
    CREATURE_FIELD(CanFly);
    CREATURE_FIELD(CanSwim);
    CREATURE_FIELD(LowAltitude);
    CREATURE_FIELD(CanInvertBody);
    CREATURE_FIELD(BaseMass);
    CREATURE_FIELD(Ang_T);
    CREATURE_FIELD(Crouch_Max);
    CREATURE_FIELD(Yaw_Max);
    CREATURE_FIELD(Pitch_Max);
    CREATURE_FIELD(body);
    CREATURE_FIELD(lod);
    CREATURE_FIELD(anm);
    CREATURE_FIELD(source);
    CREATURE_FIELD(rend);
    CREATURE_FIELD(skin);
    CREATURE_FIELD(eyes);
    CREATURE_FIELD(Head);
    CREATURE_FIELD(main);
    CREATURE_FIELD(IsActive);
    CREATURE_FIELD(IsVisible);
    CREATURE_FIELD(IsDead);
    CREATURE_FIELD(IsOnGround);
    CREATURE_FIELD(IsOnWater);
    CREATURE_FIELD(IsInWater);
    CREATURE_FIELD(IsConstrained);
    CREATURE_FIELD(IsOnLevitation);
    CREATURE_FIELD(OnAttack);
    CREATURE_FIELD(OnJump);
    CREATURE_FIELD(OnCrouch);
    CREATURE_FIELD(OnReset);
    CREATURE_FIELD(OnInvert);
    CREATURE_FIELD(OnHeadMove);
    CREATURE_FIELD(OnAutoLook);
    CREATURE_FIELD(OnTailAttack);
    CREATURE_FIELD(rndX);
    CREATURE_FIELD(rndY);
    CREATURE_FIELD(rndMove);
    CREATURE_FIELD(rndIdle);
    CREATURE_FIELD(loop);
    CREATURE_FIELD(behavior);
    CREATURE_FIELD(specie);
    CREATURE_FIELD(objTGT);
    CREATURE_FIELD(objCOL);
    CREATURE_FIELD(HeadPos);
    CREATURE_FIELD(posCOL);
    CREATURE_FIELD(posTGT);
    CREATURE_FIELD(lookTGT);
    CREATURE_FIELD(boxscale);
    CREATURE_FIELD(normal);
    CREATURE_FIELD(angTGT);
    CREATURE_FIELD(normAng);
    CREATURE_FIELD(currframe);
    CREATURE_FIELD(lastframe);
    CREATURE_FIELD(lastHit);
    CREATURE_FIELD(crouch);
    CREATURE_FIELD(spineX);
    CREATURE_FIELD(spineY);
    CREATURE_FIELD(headX);
    CREATURE_FIELD(headY);
    CREATURE_FIELD(pitch);
    CREATURE_FIELD(roll);
    CREATURE_FIELD(reverse);
    CREATURE_FIELD(posY);
    CREATURE_FIELD(waterY);
    CREATURE_FIELD(withersSize);
    CREATURE_FIELD(size);
    CREATURE_FIELD(speed);
    CREATURE_FIELD(behaviorCount);
    CREATURE_FIELD(distTGT);
    CREATURE_FIELD(delta);
    CREATURE_FIELD(actionDist);
    CREATURE_FIELD(angleAdd);
    CREATURE_FIELD(avoidDelta);
    CREATURE_FIELD(avoidAdd);
    CREATURE_FIELD(FR_HIT);
    CREATURE_FIELD(FL_HIT);
    CREATURE_FIELD(BR_HIT);
    CREATURE_FIELD(BL_HIT);
    CREATURE_FIELD(FR_Norm);
    CREATURE_FIELD(FL_Norm);
    CREATURE_FIELD(BR_Norm);
    CREATURE_FIELD(BL_Norm);
    CREATURE_FIELD(BR1);
    CREATURE_FIELD(BR2);
    CREATURE_FIELD(BR3);
    CREATURE_FIELD(BR_Add);
    CREATURE_FIELD(BL1);
    CREATURE_FIELD(BL2);
    CREATURE_FIELD(BL3);
    CREATURE_FIELD(BL_Add);
    CREATURE_FIELD(alt1);
    CREATURE_FIELD(alt2);
    CREATURE_FIELD(a1);
    CREATURE_FIELD(a2);
    CREATURE_FIELD(b1);
    CREATURE_FIELD(b2);
    CREATURE_FIELD(c1);
    CREATURE_FIELD(c2);
    CREATURE_FIELD(FR1);
    CREATURE_FIELD(FR2);
    CREATURE_FIELD(FR3);
    CREATURE_FIELD(FR_Add);
    CREATURE_FIELD(FL1);
    CREATURE_FIELD(FL2);
    CREATURE_FIELD(FL3);
    CREATURE_FIELD(FL_Add);
    CREATURE_FIELD(alt3);
    CREATURE_FIELD(alt4);
    CREATURE_FIELD(a3);
    CREATURE_FIELD(a4);
    CREATURE_FIELD(b3);
    CREATURE_FIELD(b4);
    CREATURE_FIELD(c3);
    CREATURE_FIELD(c4);
    CREATURE_FIELD(IsPlayer);
    CREATURE_FIELD(IsFollower);
    CREATURE_FIELD(IsSpawned);
    CREATURE_FIELD(IsFirstDead);
    CREATURE_FIELD(IsPlayerAttack);
    CREATURE_FIELD(IsAutoHide);
    CREATURE_FIELD(IsAlwaysVisible);
    CREATURE_FIELD(IsClosed);
    CREATURE_FIELD(AutoHideTime);
    CREATURE_FIELD(RoarAniID);
    CREATURE_FIELD(EatLayer);
    CREATURE_FIELD(SkillExperience);
    CREATURE_FIELD(LevelExperience);
    CREATURE_FIELD(Coins);
    CREATURE_FIELD(AttackRange);
    CREATURE_FIELD(FollowBlood);
    CREATURE_FIELD(EffectPool);
    CREATURE_FIELD(skills);
    CREATURE_FIELD(SetParVec);
    CREATURE_FIELD(SetVec);
    CREATURE_FIELD(ForceVector);
    CREATURE_FIELD(quad_va1);
    CREATURE_FIELD(quad_va3);
    CREATURE_FIELD(quad_va2);
    CREATURE_FIELD(quad_vb1);
    CREATURE_FIELD(quad_vb3);
    CREATURE_FIELD(quad_vb2);
    CREATURE_FIELD(quad_vc1);
    CREATURE_FIELD(quad_vc3);
    CREATURE_FIELD(quad_vc2);
    CREATURE_FIELD(quad_vd1);
    CREATURE_FIELD(quad_vd3);
    CREATURE_FIELD(quad_vd2);
    CREATURE_FIELD(smbip_va1);
    CREATURE_FIELD(smbip_va3);
    CREATURE_FIELD(smbip_va2);
    CREATURE_FIELD(smbip_vb1);
    CREATURE_FIELD(smbip_vb3);
    CREATURE_FIELD(smbip_vb2);
    CREATURE_FIELD(lgbip_va1);
    CREATURE_FIELD(lgbip_va3);
    CREATURE_FIELD(lgbip_va2);
    CREATURE_FIELD(lgbip_vb1);
    CREATURE_FIELD(lgbip_vb3);
    CREATURE_FIELD(lgbip_vb2);
    CREATURE_FIELD(con_va1);
    CREATURE_FIELD(con_va3);
    CREATURE_FIELD(con_va2);
    CREATURE_FIELD(con_vb1);
    CREATURE_FIELD(con_vb3);
    CREATURE_FIELD(con_vb2);
    CREATURE_FIELD(con_vc1);
    CREATURE_FIELD(con_vc3);
    CREATURE_FIELD(con_vc2);
    CREATURE_FIELD(con_vd1);
    CREATURE_FIELD(con_vd3);
    CREATURE_FIELD(con_vd2);
    CREATURE_FIELD(fly_va1);
    CREATURE_FIELD(fly_va3);
    CREATURE_FIELD(fly_va2);
    CREATURE_FIELD(fly_vb1);
    CREATURE_FIELD(fly_vb3);
    CREATURE_FIELD(fly_vb2);
    CREATURE_FIELD(fly_vc1);
    CREATURE_FIELD(fly_vc3);
    CREATURE_FIELD(fly_vc2);
    CREATURE_FIELD(fly_vd1);
    CREATURE_FIELD(fly_vd3);
    CREATURE_FIELD(fly_vd2);
    CREATURE_FIELD(FoodV1);
    CREATURE_FIELD(GrassV);
    CREATURE_FIELD(Foodi);
    CREATURE_FIELD(FoodGrassV);
    CREATURE_FIELD(playerCrea);
    CREATURE_FIELD(beforeHealth);
    CREATURE_FIELD(isFrozen);
#undef CREATURE_FIELD

    // The methods reachable by name; the others declared for this class are not registered here.
    t.Method("SetAI", &Creature::SetAI);
    t.Method("ResetSize", &Creature::ResetSize);
    t.Method("RevivalPlayer", &Creature::RevivalPlayer);
}

// ---------------------------------------------------------------- lifecycle

void Creature::OnEnable() {
    // The camera and its Manager are both required: without either, this throws before the size,
    // the species or the living state is set.
    engine::Camera& camera = engine::Require(engine::Camera::Main(), "main camera");
    // The reference is taken as found, so a camera without a Manager leaves none.
    main = camera.Object().GetComponent<Manager>();
    engine::Require(main.Get(), "Manager on the main camera").creaturesList.emplace_back(&Object());
    // Needs the body, the first renderer, both sound sources and the first child's own child to be
    // in place already.
    SetScale(Object().LocalScale().x);
    loop = engine::Random::Range(0, 100); // 0..99
    // The species is the name of the first child, not of this object, so the order of the children
    // matters.
    specie = Object().GetChild(0)->Name();
    IsDead = false;
}

void Creature::Start() {
    EffectPool = platform::pool::PoolManager::Find(kEffectPool);
    skills = GetComponent<Skills>();
}

// Switching off drops the goal, since a zero posTGT means no goal and the two objects must not
// outlive it; the behavior string is left as it is. Switching on only sets the flag.
void Creature::SetAI(bool useAI) {
    UseAI = useAI;
    if (!useAI) {
        posTGT = engine::Vector3::Zero();
        behaviorCount = 0.0f;
        objTGT.Reset();
        objCOL.Reset();
    }
}

void Creature::SetScale(float resize) {
    ScaleWithWithersUnder(resize, 0);
}

// Records the size and derives from it what depends on it, without touching the transform: the
// object must already have its new scale, because the withers and the box are measured from the
// scene. The withers are the first child of the child numbered withersBranch, so both levels must
// exist.
void Creature::ScaleWithWithersUnder(float resize, int withersBranch) {
    size = resize;
    // The mass grows linearly with the size: a BaseMass of 4 gives 2 at size 0.5.
    body->SetMass(BaseMass * resize);
    withersSize = engine::Vector3::Distance(Object().Position(),
                                            Object().GetChild(withersBranch)->GetChild(0)->Position());
    // The first renderer alone stands for the whole body.
    boxscale = Entry(rend, 0, "rend").GetBounds().extents;
    // At size 0.5 the voice carries 50 + 125 = 175 and the body 50 + 50 = 100. The clamp holds a
    // size of 2 at the 300 and 150 of size 1.
    const float reach = engine::Mathf::Clamp01(size);
    Entry(source, 0, "source").SetMaxDistance(kHearingBase + kVoiceHearingAdd * reach);
    Entry(source, 1, "source").SetMaxDistance(kHearingBase + kBodyHearingAdd * reach);
}

// For use after the transform's scale has changed. Only x is read, so the scale is taken to be the
// same on all axes.
void Creature::ResetSize() {
    SetScale(Object().LocalScale().x);
}

// Puts one skin and one eye texture on all renderers of the creature, or changes nothing. The
// player's creature is passed over without a message.
void Creature::SetMaterials(int bodyindex, int eyesindex) {
    if (IsPlayer) return;
    // Everything is checked before anything changes, so a bad index or a
    // renderer without its two materials leaves the creature as it was.
    auto fail = [&](const std::string& why) {
        // Returns nothing, so a check can log and leave the function in one return statement.
        engine::Log::Error("Creature.SetMaterials on '" + Object().Name() + "': " + why +
                           "; nothing changed");
    };
    // The negative test comes first and the size is cast to int, so that no signed value is
    // compared with an unsigned one, where -1 would count as huge.
    if (bodyindex < 0 || bodyindex >= static_cast<int>(skin.size()))
        return fail("body index " + std::to_string(bodyindex) + " is outside the " +
                    std::to_string(skin.size()) + " skin textures");
    if (eyesindex < 0 || eyesindex >= static_cast<int>(eyes.size()))
        return fail("eyes index " + std::to_string(eyesindex) + " is outside the " +
                    std::to_string(eyes.size()) + " eye textures");
    // Slots 0 and 1 are proved present on every renderer here, which lets the writing loop below
    // index them without checks. An empty list passes, and then only the two fields change.
    for (std::size_t i = 0; i < rend.size(); ++i) {
        if (!rend[i]) return fail("rend[" + std::to_string(i) + "] is missing");
        const auto& materials = rend[i]->SharedMaterials();
        if (materials.size() < 2 || !materials[0] || !materials[1])
            return fail("rend[" + std::to_string(i) + "] has fewer than two materials");
    }
    // The enum values are the list positions themselves, so the order of the enums and of the
    // texture lists must agree.
    bodyTexture = static_cast<Skin>(bodyindex);
    eyesTexture = static_cast<Eyes>(eyesindex);
    for (const auto& renderer : rend) {
        std::vector<std::shared_ptr<engine::Material>> own = renderer->GetMaterials();
        // Slot 0 is the skin and slot 1 the eyes; a model with its materials the other way round
        // would get them swapped.
        own[0]->SetMainTexture(skin[bodyindex]);
        own[1]->SetMainTexture(eyes[eyesindex]);
    }
}

// Brings the creature back with full needs and health and puts it under the player's behavior,
// whatever it had before.
void Creature::RevivalPlayer() {
    Stamina = 100.0f;
    Water = 100.0f;
    Food = 100.0f;
    // Decide treats a Health of 0 as dead and would go on writing the dead idle code, so this has
    // to be above 0 before the next physics step.
    Health = MaxHealth;
    IsFirstDead = true;
    behavior = BehaviorNames::Player;
    IsDead = false;
    // Decide only writes parameters for a living or a dead creature; the return from death is
    // signalled to the animator by this trigger alone.
    anm->SetTrigger(kRevivalTrigger);
}

// ---------------------------------------------------------------- the order of work

bool Creature::BeginPhysicsStep() {
    // The status also runs for an inactive or halted creature, ahead of the test. On false the
    // caller must skip the rest of the step, or it would push a body that was just put to sleep.
    StatusUpdate();
    // Only an AnimSpeed of exactly 0 halts; a very slow creature still takes full steps.
    if (!IsActive || AnimSpeed == 0.0f) {
        body->Sleep();
        return false;
    }
    return true;
}

// Clears just the flags named in the mask: ClearReset | ClearJump turns off OnReset and OnJump and
// leaves the other four as they were. It belongs before the state dispatch, which sets the flags
// again for the current state; after it, it would wipe them.
void Creature::ClearStepFlags(unsigned flags) {
    if (flags & ClearReset) OnReset = false;
    if (flags & ClearAttack) OnAttack = false;
    if (flags & ClearConstrained) IsConstrained = false;
    if (flags & ClearTailAttack) OnTailAttack = false;
    if (flags & ClearLevitation) IsOnLevitation = false;
    if (flags & ClearJump) OnJump = false;
}

// Lets the AI or the player choose the animator parameters of this step, or writes those of a dead
// creature. Dead means a Health of exactly 0, so whatever lowers Health has to stop there: a
// negative value would still take the living branch.
void Creature::Decide(const IdleCodes& c, bool attackOffAtDeath) {
    if (Health != 0.0f) {
        // Both get the same idle, eat, drink and sleep codes; the rise code goes to the player's
        // input only.
        if (UseAI)
            AICore(c.idle1, c.idle2, c.idle3, c.idle4, c.eat, c.drink, c.sleep);
        else
            GetUserInputs(c.idle1, c.idle2, c.idle3, c.idle4, c.eat, c.drink, c.sleep, c.rise);
        return;
    }
    // With attackOffAtDeath false, "Attack" keeps the value it had when the creature died.
    if (attackOffAtDeath) anm->SetBool("Attack", false);
    // Without this the last walk or run request would stay in the animator. Both values are
    // written again in each step while dead.
    anm->SetInteger("Move", 0);
    anm->SetInteger("Idle", -1);
}

// Handles ground, water and air for land creatures. True means the body is carried by ground or
// water; false means it is in the air and was given gravity scaled by gravityMultiplier.
bool Creature::LandMediumStep(float gravityMultiplier) {
    if (IsOnGround || IsInWater || IsOnWater) {
        // The ground wins over water: a creature standing in shallow water, with both flags true,
        // gets 4, and one that only swims gets 1.
        const float drag = IsOnGround ? 4.0f : 1.0f;
        body->SetDrag(drag);
        body->SetAngularDrag(drag);
        ApplyYPos();
        return true;
    }
    // In the air the height is not corrected, and this function leaves both drags at whatever they
    // were.
    ApplyGravity(gravityMultiplier);
    return false;
}

// Belongs after the state dispatch, as the turn of the bones closes the physics step.
void Creature::EndPhysicsStep(const PosePlan& pose) {
    RotateBone(pose.ikType, pose.maxX, pose.maxY, pose.canMoveHead, pose.t);
}

// Must run before the rest of the late step. On false the caller skips that step, and HeadPos
// keeps its last value.
bool Creature::BeginLateStep() {
    if (!IsActive) return false;
    // The head position is that of a bone two levels below Head, so Head must be assigned and have
    // a first child with a first child of its own.
    HeadPos = Head->GetChild(0)->GetChild(0)->Position();
    return true;
}

// Closes the late step by setting the feet. A limb entry without an object is skipped by the
// prefetch but still handed on to GetGroundPos.
void Creature::EndLateStep(const LegPlan& l) {
    // The limbs lie apart in memory and each foot's pose walks up its limb: their
    // transforms are fetched together first, so that the loads overlap.
    for (const Bone* bone : {&l.RLeg1, &l.RLeg2, &l.RLeg3, &l.LLeg1, &l.LLeg2, &l.LLeg3, &l.RArm1, &l.RArm2,
                             &l.RArm3, &l.LArm1, &l.LArm2, &l.LArm3})
        if (const engine::SceneObject* o = bone->Get()) o->PrefetchTransform();
    // Legs come before arms and right before left. The foot offset is given for size 1 and grows
    // with the creature: 0.1 becomes 0.2 at size 2.
    GetGroundPos(l.ikType, l.RLeg1, l.RLeg2, l.RLeg3, l.LLeg1, l.LLeg2, l.LLeg3, l.RArm1, l.RArm2, l.RArm3,
                 l.LArm1, l.LArm2, l.LArm3, size * l.feetOffset);
}
