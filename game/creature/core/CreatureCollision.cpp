// Contact damage, skill hits and blood.
//
// Every creature runs the model as the victim of a contact: the other side of
// the contact is the attacker. An attacker hurts only in its attack window
// (OnAttack), and one hit opens a recovery of 50 physics steps (lastHit) in
// which the victim takes no further hit, so a contact that lasts many steps
// hurts once. The attacker's collider names tell the body part: "jaw..." bites,
// "head" butts, "root" (the body itself) never hurts, and anything else (tail,
// limbs) strikes like the head.
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/scene/Ref.h"
#include "game/creature/core/BehaviorNames.h"
#include "game/creature/core/Creature.h"
#include "game/creature/wild/Elongata.h"
#include "game/player/Player.h"
#include "game/player/skills/BuffSkillEffect.h"
#include "game/player/skills/SkillDamage.h"
#include "game/services/spawn/SpawnManager.h"

#include <string>
#include <string_view>

namespace {

// The stationary ambush creature is recognised by its object's name.
constexpr std::string_view kAmbushName = "Elongata";
constexpr const char* kShieldBuff = "Shield";

// Goal countdown of a fight started by a contact.
constexpr float kEngageCount = 500.0f;

// Body parts by collider name.
constexpr std::string_view kJawPrefix = "jaw";
constexpr std::string_view kHeadPart = "head";
constexpr std::string_view kRootPart = "root";

// Hit recovery in physics steps.
constexpr float kHitRecovery = 50.0f;
constexpr float kShieldRecovery = 64.0f;
constexpr float kFeedRecovery = 25.0f;

// The damage of a hit lies in this range.
constexpr float kMinDamage = 5.0f;
constexpr float kMaxDamage = 100.0f;
// What a plant eater takes of a butt or a swipe.
constexpr float kPlantEaterShare = 3.0f;
// The ambush creature's bite.
constexpr float kAmbushBite = 10.0f;
// Skill hits.
constexpr float kMinSkillDamage = 0.1f;
constexpr float kMaxSkillDamage = 100.0f;

// Push of a solid hit, times the attacker's mass along the contact normal: a
// bite pulls against the normal, a butt or a swipe pushes along it.
constexpr float kSolidBitePush = -0.25f;
constexpr float kSolidStrikePush = 0.25f;
// Impulse of a trigger hit, times the attacker's body length.
constexpr float kTriggerBitePush = 2.0f;
constexpr float kTriggerStrikePush = 4.0f;

// Pain pitch and hit volume ranges.
constexpr float kPainPitchMin = 1.0f;
constexpr float kPainPitchMax = 1.5f;
constexpr float kHitVolumeMin = 0.1f;
constexpr float kHitVolumeMax = 0.4f;

// The blood effect: its turn about x, the body length per unit of its size, and
// how long it stays out of the pool.
constexpr float kBloodTurnX = -90.0f;
constexpr float kBloodLengthDivisor = 5.0f;
constexpr float kBloodSeconds = 3.0f;

enum class Part { Jaw, Head, Other, Root };

Part PartOf(std::string_view colliderName) {
    if (colliderName.starts_with(kJawPrefix)) return Part::Jaw;
    if (colliderName == kHeadPart) return Part::Head;
    if (colliderName == kRootPart) return Part::Root;
    return Part::Other;
}

// The Creature on a creature's root object.
Creature& CreatureOn(engine::SceneObject& root) {
    return engine::Require(root.GetComponent<Creature>(), ("Creature on '" + root.Name() + "'").c_str());
}

// Entry `index` of the sources handed to the contact.
engine::AudioSource& SourceAt(const Creature::Sources& source, std::size_t index) {
    if (index >= source.size())
        throw engine::MissingReferenceError("source[" + std::to_string(index) + "] is missing");
    return *source[index];
}

// Followers do not hurt the player's creature or each other, and the player's
// creature does not hurt them.
bool IsSpared(const Creature& victim, const Creature& attacker) {
    if (victim.IsFollower) return attacker.IsPlayer || attacker.IsFollower;
    return victim.IsPlayer && attacker.IsFollower;
}

bool InHomeScene(const Creature& c) {
    return c.main->environmentState == Manager::EnvironmentState::HomeScene;
}

// A player-driven creature that touches another while attacking starts a fight
// with it: a contest within its species, else a battle (or the other's flight).
void Engage(Creature& self, Creature& attacker) {
    if (self.UseAI || !self.OnAttack) return;
    self.objTGT = &attacker.Object();
    attacker.objTGT = &self.Object();
    self.behaviorCount = kEngageCount;
    attacker.behaviorCount = kEngageCount;
    if (self.specie == attacker.specie) {
        self.behavior = BehaviorNames::Contest;
        attacker.behavior = BehaviorNames::Contest;
    } else {
        self.behavior = BehaviorNames::Battle;
        attacker.behavior = attacker.CanAttack ? BehaviorNames::Battle : BehaviorNames::ToFlee;
    }
}

// strength / divisor + bonus, clamped to the damage range. A divisor of 0 or
// less (no armour, or a defence bonus that cancels it) would divide by zero or
// turn the hit into healing: it gives the most damage, or the least when the
// attacker has no strength either.
float ClampedDamage(float strength, float divisor, float bonus) {
    if (!(divisor > 0.0f)) return strength > 0.0f ? kMaxDamage : kMinDamage;
    return engine::Mathf::Clamp(strength / divisor + bonus, kMinDamage, kMaxDamage);
}

// The damage of a hit on `victim`, and who it counts for (IsPlayerAttack).
// `followerIsPlayers`: a follower's hit adds the player's attack and counts as
// the player's (solid contacts only).
float HitDamage(Creature& victim, const Creature& attacker, bool followerIsPlayers) {
    if (victim.IsPlayer) {
        const float defence = static_cast<float>(Player::Instance->DefenseBonus);
        return ClampedDamage(attacker.DamageMultiplier, victim.ArmorMultiplier + defence, 0.0f);
    }
    if (attacker.IsPlayer) {
        victim.IsPlayerAttack = true;
        const Player& player = *Player::Instance;
        return ClampedDamage(attacker.DamageMultiplier + static_cast<float>(player.DamageBouns),
                             victim.ArmorMultiplier, player.PlayerAttack());
    }
    if (attacker.IsFollower && followerIsPlayers) {
        victim.IsPlayerAttack = true;
        return ClampedDamage(attacker.DamageMultiplier, victim.ArmorMultiplier,
                             Player::Instance->PlayerAttack());
    }
    victim.IsPlayerAttack = false;
    return ClampedDamage(attacker.DamageMultiplier, victim.ArmorMultiplier, 0.0f);
}

struct HitClips {
    const Creature::Clip& pain;
    const Creature::Clip& jaw;
    const Creature::Clip& head;
    const Creature::Clip& tail;
};

// A hit of `part` (not the root) with damage `d` at `point`: blood, the push
// (unless submerged), the recovery, and for a living victim the cries, the
// health loss and, on an active creature for a hit that counts as the
// player's, the floating number. False when the victim is dead (the contact
// ends there).
bool LandHit(Creature& self, Part part, float d, const engine::Vector3& point, const engine::Vector3& push,
             engine::ForceMode pushMode, const Creature::Sources& source, const HitClips& clips) {
    self.SpawnBlood(point);
    if (!self.IsInWater) self.body->AddForce(push, pushMode);
    self.lastHit = kHitRecovery;
    if (self.IsDead) return false;

    engine::AudioSource& voice = SourceAt(source, 0);
    voice.SetPitch(engine::Random::Range(kPainPitchMin, kPainPitchMax));
    voice.PlayOneShot(clips.pain, 1.0f);
    const Creature::Clip& hit = part == Part::Jaw ? clips.jaw : part == Part::Head ? clips.head : clips.tail;
    SourceAt(source, 1).PlayOneShot(hit, engine::Random::Range(kHitVolumeMin, kHitVolumeMax));

    const float taken = part == Part::Jaw || !self.Herbivorous ? d : d / kPlantEaterShare;
    self.Health = engine::Mathf::Clamp(self.Health - taken, 0.0f, self.MaxHealth);
    if (self.IsActive && self.IsPlayerAttack)
        SpawnManager::Instance->SpawnBloodDecreased(self.Object().Position(), self.withersSize, taken);
    return true;
}

} // namespace

void Creature::ManageCollision(const engine::Collision& col, float /*pitch_max*/, float /*crouch_max*/,
                               const Sources& source, const Clip& pain, const Clip& Hit_jaw,
                               const Clip& Hit_head, const Clip& Hit_tail) {
    engine::SceneObject& root = *col.collider->Object().Root();
    if (!root.CompareTag(Creature::kTag)) {
        // Not a creature: the ambush creature's bite, or an obstacle to remember.
        engine::SceneObject& thing = engine::Require(col.Object(), "the touched object");
        if (thing.Name().find(kAmbushName) != std::string::npos) {
            if (IsDead || lastHit != 0.0f) return;
            Elongata& ambush = engine::Require(thing.GetComponentInParent<Elongata>(), "Elongata");
            if (!ambush.IsAttacking()) return;
            lastHit = kHitRecovery;
            SpawnBlood(col.GetContact(0).point);
            Health -= kAmbushBite;
            SetBlood();
        } else if (objTGT != &thing) {
            objCOL = &thing;
            posCOL = col.GetContact(0).point;
        }
        return;
    }

    Creature& attacker = CreatureOn(root);
    if (IsSpared(*this, attacker)) return;
    if (InHomeScene(*this)) return;
    objCOL = &attacker.Object();
    Engage(*this, attacker);

    // A corpse under an eating (pinned) creature bleeds and is tugged, but
    // loses no health.
    if (IsDead && lastHit == 0.0f && attacker.IsConstrained) {
        SpawnBlood(col.GetContact(0).point);
        body->AddForce(-attacker.Object().Forward(), engine::ForceMode::Acceleration);
        lastHit = kFeedRecovery;
        return;
    }

    if (lastHit == 0.0f && attacker.OnAttack) {
        if (IsPlayer && skills && skills->GetBuffIndexByName(kShieldBuff) >= 0) {
            lastHit = kShieldRecovery;
            // The shield's own bubble throws the sparks; without one the hit is still blocked.
            if (BuffSkillEffect* bubble = BuffSkillEffect::FindOn(Object(), kShieldBuff))
                bubble->OnCollision(col.GetContact(0), nullptr);
            return;
        }
        if (attacker.IsPlayer) AddPlayerToTarget();
        const float d = HitDamage(*this, attacker, true);
        const Part part = PartOf(col.collider->Object().Name());
        if (part != Part::Root) {
            const engine::ContactPoint& contact = col.GetContact(0);
            const float push = part == Part::Jaw ? kSolidBitePush : kSolidStrikePush;
            if (!LandHit(*this, part, d, contact.point, contact.normal * (attacker.body->Mass() * push),
                         engine::ForceMode::Acceleration, source, {pain, Hit_jaw, Hit_head, Hit_tail}))
                return;
        }
    }

    if (objTGT != objCOL) {
        lookTGT = attacker.Head->Position();
        posCOL = col.GetContact(0).point;
    }
}

void Creature::ManageCollision(engine::Collider& col, float /*pitch_max*/, float /*crouch_max*/,
                               const Sources& source, const Clip& pain, const Clip& Hit_jaw,
                               const Clip& Hit_head, const Clip& Hit_tail) {
    engine::SceneObject& root = *col.Object().Root();
    if (!root.CompareTag(Creature::kTag)) return;
    Creature& attacker = CreatureOn(root);
    if (IsSpared(*this, attacker)) return;
    objCOL = &attacker.Object();
    Engage(*this, attacker);
    if (IsPlayer || IsDead || InHomeScene(*this)) return;

    if (!IsClosed && attacker.IsPlayer && !attacker.CanAttack) PayCloseReward();

    if (lastHit != 0.0f || !attacker.OnAttack) return;
    const engine::Vector3 from = col.Object().Position();
    const engine::Vector3 dir = (Object().GetChild(0)->Position() - from).Normalized();
    const engine::Vector3 hitPoint = GetHitPoint(from, dir);
    if (attacker.IsPlayer) AddPlayerToTarget();
    const float d = HitDamage(*this, attacker, false);
    const Part part = PartOf(col.Object().Name());
    if (part == Part::Root) return;
    const float push = part == Part::Jaw ? kTriggerBitePush : kTriggerStrikePush;
    LandHit(*this, part, d, hitPoint, dir * (attacker.boxscale.z * push), engine::ForceMode::Impulse, source,
            {pain, Hit_jaw, Hit_head, Hit_tail});
}

void Creature::OnParticleHit(const SkillDamage& skillHit) {
    const float taken =
        engine::Mathf::Clamp(static_cast<float>(skillHit.damage), kMinSkillDamage, kMaxSkillDamage);
    Health -= taken;
    SpawnManager::Instance->SpawnBloodDecreased(Object().Position(), withersSize, taken);
}

void Creature::SpawnBlood(const engine::Vector3& position) {
    engine::SceneObject* effect =
        EffectPool->Spawn(main->blood, position, engine::Quaternion::Euler(kBloodTurnX, 0.0f, 0.0f));
    if (!effect) return; // the pool has logged why
    SetParVec = engine::Vector3::One() * (boxscale.z / kBloodLengthDivisor);
    effect->SetLocalScale(SetParVec);
    EffectPool->Despawn(effect, kBloodSeconds);
}

void Creature::OnCollisionExit(const engine::Collision&) {
    objCOL.Reset();
}
