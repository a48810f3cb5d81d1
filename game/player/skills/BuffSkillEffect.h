#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

// The visible object of a buff on its target (the shield bubble). On start it
// sizes itself to the player's creature (the record's shield size and place
// when set, else four times the creature's largest box dimension) and stops
// colliding with its caster; where a blocked hit lands it throws sparks,
// scaled like the bubble. A shield's bubble lives `destroyAfter` seconds from
// its last RefreshBuff.
class BuffSkillEffect : public engine::Component {
    ENGINE_TYPE(BuffSkillEffect, engine::Component)
public:
    engine::Ref<engine::Collider> collider;
    std::vector<engine::AssetRef<engine::Template>> EffectOnCollision;
    float CollisionOffset = 0.0f;
    bool CollisionEffectInWorldSpace = true;
    float CollisionEffectDestroyTimeDelay = 5.0f;
    engine::Ref<engine::SceneObject> caster;
    engine::Ref<engine::SceneObject> target;
    engine::Vector3 direction;
    std::string buffName;
    float destroyAfter = 10.0f;
    float scaleStart = 1.0f;
    float scaleValue = 1.0f;

    void Start() override;
    // Restarts the lifetime: destroyed destroyAfter seconds from now.
    void RefreshBuff();
    void DestroySelf();
    // A hit blocked by the buff landed at `hit`; `sender` may be none.
    void OnCollision(const engine::ContactPoint& hit, engine::SceneObject* sender);

    // The effect of the buff `name` on or below `object`, or null.
    static BuffSkillEffect* FindOn(const engine::SceneObject& object, std::string_view name);

    static void Reflect(engine::TypeBuilder<BuffSkillEffect>& t);
};

// Marks a shield's object; it has no behaviour.
class Shield : public engine::Component {
    ENGINE_TYPE(Shield, engine::Component)
public:
    static void Reflect(engine::TypeBuilder<Shield>&) {}
};
