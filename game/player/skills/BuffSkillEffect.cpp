/*
 * Gives a buff's visible object its size, keeps it from colliding with its caster, throws sparks
 * on hits and removes it by timer. Start sets the scale and derives scaleValue from it, which
 * OnCollision later applies to the sparks. The timer does not begin in Start but with RefreshBuff,
 * which reads destroyAfter at that moment. FindOn lets a caller get back an effect already in
 * place, matched by buffName.
 */
#include "game/player/skills/BuffSkillEffect.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/Player.h"

#include <algorithm>

ENGINE_REGISTER(BuffSkillEffect)
ENGINE_REGISTER(Shield)

namespace {
// Above this the player's record gives the bubble its size and place.
constexpr float kShieldSizeSet = 0.1f;
// Without it the bubble is this many times the creature's largest box dimension.
constexpr float kBoxScaleFactor = 4.0f;
} // namespace

void BuffSkillEffect::Reflect(engine::TypeBuilder<BuffSkillEffect>& t) {
    t.Field("collider", &BuffSkillEffect::collider);
    t.Field("EffectOnCollision", &BuffSkillEffect::EffectOnCollision);
    t.Field("CollisionOffset", &BuffSkillEffect::CollisionOffset);
    t.Field("CollisionEffectInWorldSpace", &BuffSkillEffect::CollisionEffectInWorldSpace);
    t.Field("CollisionEffectDestroyTimeDelay", &BuffSkillEffect::CollisionEffectDestroyTimeDelay);
    t.Field("caster", &BuffSkillEffect::caster);
    t.Field("target", &BuffSkillEffect::target);
    t.Field("direction", &BuffSkillEffect::direction);
    t.Field("buffName", &BuffSkillEffect::buffName);
    t.Field("destroyAfter", &BuffSkillEffect::destroyAfter);
    t.Field("scaleStart", &BuffSkillEffect::scaleStart);
    t.Field("scaleValue", &BuffSkillEffect::scaleValue);
    // This name has to match the string that RefreshBuff passes to Invoke and CancelInvoke.
    t.Method("DestroySelf", &BuffSkillEffect::DestroySelf);
}

void BuffSkillEffect::Start() {
    if (engine::Collider* own = collider.Get(); own && caster)
        for (engine::Collider* other : caster->GetComponentsInChildren<engine::Collider>(true))
            engine::Physics::IgnoreCollision(*own, *other);

    engine::SceneObject& self = Object();
    // Taken before the scale is overwritten, because scaleValue below is measured against it.
    scaleStart = self.LocalScale().x;
    const Player& player = engine::Require(Player::Instance.Get(), "Player.Instance (the player's record)");
    if (player.ShieldSize > kShieldSizeSet) {
        self.SetLocalScale(engine::Vector3::One() * player.ShieldSize);
        self.SetLocalPosition(player.ShieldPos);
    } else {
        // A box of 1 by 2 by 1.5 gives a uniform scale of 8. The local position stays as the
        // spawner left it, since only the other branch sets a place.
        const engine::Vector3& box = player.PlayerCreature->boxscale;
        self.SetLocalScale(engine::Vector3::One() * (kBoxScaleFactor * std::max({box.x, box.y, box.z})));
    }
    self.SetLocalRotation(engine::Quaternion::Identity());
    // A template scale of 2 and a final scale of 8 give 4, so sparks come out four times as large.
    // The template's x scale must not be zero.
    scaleValue = self.LocalScale().x / scaleStart;
}

void BuffSkillEffect::RefreshBuff() {
    // Without the cancel, the call from the previous refresh would still fire at its old time and
    // end the bubble early.
    CancelInvoke("DestroySelf");
    Invoke("DestroySelf", destroyAfter);
}

void BuffSkillEffect::DestroySelf() {
    engine::Destroy(&Object());
}

void BuffSkillEffect::OnCollision(const engine::ContactPoint& hit, engine::SceneObject*) {
    for (const auto& spark : EffectOnCollision) {
        // Entries left empty in the list are skipped, and the others still appear.
        if (!spark) continue;
        engine::SceneObject* effect = engine::Instantiate(*spark, hit.point, engine::Quaternion::Identity());
        // Turns the spark to face along the surface normal. An offset of 0.5 aims at a point 1.5
        // normals out; the spark itself stays at the hit point.
        effect->LookAt(hit.point + hit.normal * (1.0f + CollisionOffset));
        effect->SetLocalScale(effect->LocalScale() * scaleValue);
        if (!CollisionEffectInWorldSpace) effect->SetParent(&Object());
        engine::Destroy(effect, CollisionEffectDestroyTimeDelay);
    }
}

BuffSkillEffect* BuffSkillEffect::FindOn(const engine::SceneObject& object, std::string_view name) {
    // An effect that is already being destroyed is passed over, so a new cast does not refresh a
    // bubble about to vanish.
    for (BuffSkillEffect* effect : object.GetComponentsInChildren<BuffSkillEffect>())
        if (effect->buffName == name && !effect->Object().IsDestroying()) return effect;
    return nullptr;
}
