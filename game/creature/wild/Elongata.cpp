/*
 * Drives the creature entirely from engine callbacks that share a few flags. Entering the trigger
 * sets the target and decides whether it is active, Update then times attacks and turns it, and
 * collision contacts take its health. Both ways of dying end in Die, which sets IsDeath; the
 * trigger, collision and update callbacks test that flag first or early, so a dying creature
 * neither fights nor takes hits until its delayed removal.
 */
#include "game/creature/wild/Elongata.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"
#include "game/services/GetFollowBlood.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolManager.h"
#include "platform/quests/QuestMessageSender.h"

#include <algorithm>
#include <string>

ENGINE_REGISTER(Elongata)

void Elongata::Reflect(engine::TypeBuilder<Elongata>& t) {
    t.Field("ChildItem", &Elongata::ChildItem);
    t.Field("AniSet", &Elongata::AniSet);
    t.Field("Target", &Elongata::Target);
    t.Field("FollowBlood", &Elongata::FollowBlood);
    t.Field("ColliderSet", &Elongata::ColliderSet);
    t.Field("EffectPool", &Elongata::EffectPool);
    t.Field("AudioSet", &Elongata::AudioSet);
    t.Field("AttackClip", &Elongata::AttackClip);
    t.Field("PainClip", &Elongata::PainClip);
    t.Field("CanAttack", &Elongata::CanAttack);
    t.Field("IsActive", &Elongata::IsActive);
    t.Field("IsDeath", &Elongata::IsDeath);
    t.Field("AttackCD", &Elongata::AttackCD);
    t.Field("AttackRange", &Elongata::AttackRange);
    t.Field("CurrentCD", &Elongata::CurrentCD);
    t.Field("Health", &Elongata::Health);
    t.Field("lastHit", &Elongata::lastHit);
    // Registered because Die starts it by this name through Invoke; the two strings must stay
    // equal.
    t.Method("DelayDestroy", &Elongata::DelayDestroy);
}

bool Elongata::IsAttacking() const {
    const engine::Animator* animator = AniSet.Get();
    // Looks at the current state only, so an attack still being blended in does not count yet. A
    // missing animator means not attacking.
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsTag(kAttackTag);
}

void Elongata::Awake() {
    // A template short of its clips would index past them at the first attack or hit.
    if (AttackClip.size() < kAttackClips || PainClip.size() < kPainClips)
        engine::Log::Error("Elongata '" + Object().Name() + "': AttackClip needs " + std::to_string(kAttackClips) +
                           " clips and PainClip " + std::to_string(kPainClips) + " (it has " +
                           std::to_string(AttackClip.size()) + " and " + std::to_string(PainClip.size()) +
                           "); the missing sounds stay silent");
}

void Elongata::Start() {
    // Replaces whatever the reflected field held. SpawnBlood relies on the pool being found under
    // this key.
    EffectPool = platform::pool::PoolManager::Find(SpawnManager::kEffectPool);
}

void Elongata::Play(const engine::AssetRef<engine::AudioClip>& clip) {
    // A null clip is the callers' way of asking for silence when a list is too short.
    if (clip) AudioSet->PlayOneShot(clip, 1.0f);
}

void Elongata::Update() {
    if (!IsActive) return;
    engine::SceneObject* target = Target.Get();
    if (!target || IsDeath) {
        CanAttack = false;
        return;
    }
    // Counted here, past both early returns, so the cooldown stands still while the creature is
    // inactive or has no target.
    if (lastHit > 0) --lastHit;
    const float now = engine::Time::GameTime();
    // CanAttack still holds the previous frame's distance test, so a target coming into range is
    // attacked a frame later at the earliest. With AttackCD at 6, an attack at time 12 allows the
    // next at 18.
    if (CanAttack && now - CurrentCD >= AttackCD) {
        CurrentCD = now;
        // One draw picks both the trigger and the clip, which keeps animation and sound paired.
        const int b = engine::Random::Range(0, kAttackClips);
        AniSet->SetTrigger("Attack" + std::to_string(b));
        Play(b < static_cast<int>(AttackClip.size()) ? AttackClip[b] : nullptr);
    }
    const engine::Vector3 own = Object().Position();
    CanAttack = engine::Vector3::Distance(own, target->Position()) <= AttackRange;

    engine::Vector3 d = target->Position() - own;
    // Dropping the height keeps the creature from tilting up or down towards its target.
    d.y = 0.0f;
    const engine::Vector3 forward = Object().Forward();
    // Moves the facing part of the way towards d, which is not normalized, so a distant target
    // turns it faster. At 0.02 s the fraction is 0.04: a target 10 to the side gives 0.96 forward
    // and 0.4 sideways, about 23 degrees, while one at 2 gives about 5. The clamp prevents
    // overshoot on long frames.
    const engine::Vector3 turned = forward + (d - forward) * engine::Mathf::Clamp(2.0f * engine::Time::DeltaTime(), 0.0f, 1.0f);
    // A zero vector has no direction, so the old facing stays.
    if (turned.SqrMagnitude() > 0.0f) Object().SetForward(turned.Normalized());
}

engine::SceneObject* Elongata::PlayerRoot(engine::SceneObject* object) {
    engine::SceneObject* root = object ? object->Root() : nullptr;
    return root && engine::Layers::LayerToName(root->Layer()) == kPlayerLayer ? root : nullptr;
}

void Elongata::OnTriggerEnter(engine::Collider& other) {
    if (IsDeath) return;
    engine::SceneObject* root = PlayerRoot(&other.Object());
    if (!root) return;
    Play(AttackClip.empty() ? nullptr : AttackClip[0]);
    ChildItem->SetActive(true);
    ColliderSet->SetEnabled(true);
    if (const Creature* creature = root->GetComponent<Creature>()) {
        if (creature->CanAttack) {
            FollowBlood->SetEnabled(true);
            FollowBlood->Show();
            IsActive = true;
        } else {
            // Update then does nothing, but the collider enabled above still lets a touch reach
            // OnCollisionStay, where such a creature kills it.
            IsActive = false;
        }
    }
    // Searched upward from the collider, not taken from the root. Finding none clears the target.
    Creature* found = other.Object().GetComponentInParent<Creature>();
    Target = found ? &found->Object() : nullptr;
}

void Elongata::OnTriggerExit(engine::Collider& other) {
    if (IsDeath) return;
    engine::SceneObject* target = Target.Get();
    if (!PlayerRoot(&other.Object()) || !target) return;
    // One body part leaving the trigger is not enough: with a range of 10, a target at 7 stays
    // engaged and one at 12 is dropped.
    if (engine::Vector3::Distance(Object().Position(), target->Position()) >= AttackRange) {
        Target.Reset();
        ColliderSet->SetEnabled(false);
        FollowBlood->Hide();
    }
}

void Elongata::OnCollisionStay(const engine::Collision& collision) {
    if (IsDeath) return;
    engine::SceneObject* root = PlayerRoot(collision.Object());
    // A body on the player's layer without a creature is not one that can hurt or wake it.
    Creature* creature = root ? root->GetComponent<Creature>() : nullptr;
    if (!creature) return;
    // Contact is reported repeatedly while bodies touch, so without the cooldown one touch would
    // drain health on each report.
    if (lastHit == 0 && creature->CanAttack) {
        lastHit = kHitCooldown;
        float m = creature->DamageMultiplier;
        if (creature->IsPlayer) {
            const Player& player = engine::Require(Player::Instance.Get(), "player record");
            // Only the player's creature adds the player's attack and bonus; others hit with their
            // multiplier alone.
            m = m * player.PlayerAttack() + static_cast<float>(player.DamageBouns);
        }
        const int b = engine::Random::Range(0, kPainClips);
        SpawnBlood(collision, b < static_cast<int>(PainClip.size()) ? PainClip[b] : nullptr);
        // A multiplier of 2, attack 10 and bonus 3 make 23, so 28 is taken and 100 falls to 72.
        // The lower bound keeps a hit from healing.
        Health -= engine::Mathf::Clamp(m + 5.0f, 0.1f, 100.0f);
        // Must come before the "Hit" trigger below: it may call Die, and the IsDeath test then
        // keeps a hit reaction from following the death.
        SetBlood();
        const engine::Animator& animator = *AniSet;
        // The next state is tested too, so a hit does not break off an attack that is just
        // blending in.
        const bool attacking =
            animator.GetCurrentAnimatorStateInfo(0).IsTag(kAttackTag) || animator.GetNextAnimatorStateInfo(0).IsTag(kAttackTag);
        if (!attacking && !IsDeath) AniSet->SetTrigger("Hit" + std::to_string(b));
    } else if (!creature->CanAttack) {
        // Reached only by a creature that cannot attack; an able one still in cooldown matches
        // neither branch.
        Die(1);
    }
}

void Elongata::SpawnBlood(const engine::Collision& contact, const engine::AssetRef<engine::AudioClip>& pain) {
    Play(pain);
    platform::pool::Pool& pool = *EffectPool;
    engine::SceneObject* blood =
        pool.Spawn(kBloodKey, contact.GetContact(0).point, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    if (!blood) return;
    // A pooled object may come back with the scale of its last use.
    blood->SetLocalScale(engine::Vector3::One());
    pool.Despawn(blood, kBloodLife);
}

void Elongata::SetBlood() {
    if (GetFollowBlood* bar = FollowBlood.Get()) {
        Health = engine::Mathf::Clamp(Health, 0.0f, 100.0f);
        // The bar takes a fraction: 72 health shows as 0.72.
        bar->SetBloodProgress(Health / 100.0f);
    }
    if (Health <= 0.0f) Die(0);
}

void Elongata::Die(int message) {
    // Set first, so callbacks arriving during the delay return early. The quest message goes out
    // at once, while the object stays for the death animation.
    IsDeath = true;
    ColliderSet->SetEnabled(false);
    AniSet->SetTrigger("Death");
    Invoke("DelayDestroy", kDestroyDelay);
    if (auto* sender = GetComponent<platform::quests::QuestMessageSender>()) sender->SendToMessageSystem(message);
}

void Elongata::DelayDestroy() {
    engine::Destroy(&Object());
}
