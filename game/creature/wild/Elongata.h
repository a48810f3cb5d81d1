#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CapsuleCollider;
class SceneObject;
} // namespace engine
namespace platform::pool {
class Pool;
}
class GetFollowBlood;

// The stationary ambush creature of the lairs. It is not a Creature: no needs,
// no AI and no movement, only its own health, an attack on a timer, a hit
// reaction and a death. It engages the player's creature that enters its
// trigger, turns to face it and attacks every `AttackCD` seconds of the game
// clock while it is within `AttackRange`; a creature touching it during an
// attack is bitten on the creature's side (the contact damage asks
// IsAttacking). A touch by a creature able to attack hurts it; a touch by one
// that cannot kills it at once. It tells the quest system how it ended:
// message 0 when killed by damage, message 1 when touched to death.
class Elongata : public engine::Component {
    ENGINE_TYPE(Elongata, engine::Component)
public:
    static constexpr const char* kPlayerLayer = "Player";
    static constexpr const char* kAttackTag = "Attack";
    static constexpr const char* kBloodKey = "bloodparticle";
    static constexpr int kHitCooldown = 50;       // rendered frames
    static constexpr float kDestroyDelay = 6.0f;  // seconds after the death
    static constexpr float kBloodLife = 1.0f;
    static constexpr int kAttackClips = 3;
    static constexpr int kPainClips = 2;

    engine::Ref<engine::SceneObject> ChildItem;
    engine::Ref<engine::Animator> AniSet;
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<GetFollowBlood> FollowBlood;
    engine::Ref<engine::CapsuleCollider> ColliderSet;
    engine::Ref<platform::pool::Pool> EffectPool;
    engine::Ref<engine::AudioSource> AudioSet;
    std::vector<engine::AssetRef<engine::AudioClip>> AttackClip;
    std::vector<engine::AssetRef<engine::AudioClip>> PainClip;
    bool CanAttack = false;
    bool IsActive = true;
    bool IsDeath = false;
    float AttackCD = 6.0f;
    float AttackRange = 10.0f;
    // Game time of the last attack.
    float CurrentCD = 0.0f;
    float Health = 100.0f;
    // Frames left of the hit cooldown.
    int lastHit = 0;

    // The animator's current state on layer 0 carries the tag "Attack".
    bool IsAttacking() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    void SpawnBlood(const engine::Collision& contact, const engine::AssetRef<engine::AudioClip>& pain);
    void SetBlood();
    void DelayDestroy();

    static void Reflect(engine::TypeBuilder<Elongata>& t);

private:
    void Die(int message);
    void Play(const engine::AssetRef<engine::AudioClip>& clip);
    // The root of a collider's object when it stands on the "Player" layer, else null.
    static engine::SceneObject* PlayerRoot(engine::SceneObject* object);
};
