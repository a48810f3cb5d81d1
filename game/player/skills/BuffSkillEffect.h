#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// The visible object of a buff (the shield bubble).
//
// Seam: OnCollision only records its call (SeamLog), with the contact point,
// until the skill effects (the shield's sparks at a blocked hit) are built.
class BuffSkillEffect : public engine::Component {
    ENGINE_TYPE(BuffSkillEffect, engine::Component)
public:
    // A hit blocked by the shield landed at `hit`; `sender` may be none.
    void OnCollision(const engine::ContactPoint& hit, engine::SceneObject* sender);

    static void Reflect(engine::TypeBuilder<BuffSkillEffect>& t);
};
