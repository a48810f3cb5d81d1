/*
 * Sets up a stepped world and the boxes and bodies the physics tests place in it. Box gives a
 * static collider; it starts to move once Body adds a Rigidbody to its object or to a parent, and
 * Steps advances the simulation.
 */
#pragma once

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldTest.h"

#include <string>
#include <vector>

namespace primeval::testing {

// A world stepped one fixed step (0.02 s) per frame.
class PhysicsTest : public WorldTest {
protected:
    void SetUp() override {
        // Has to run first, since the next line already uses the world.
        WorldTest::SetUp();
        World().SetFrameTime(0.02);
    }
    void Steps(int n) { World().StepFrames(n); }

    static engine::SceneObject* Box(const std::string& name, const engine::Vector3& position,
                                    const engine::Vector3& size = engine::Vector3::One()) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetPosition(position);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }
    static engine::Rigidbody* Body(engine::SceneObject* o, bool gravity = true) {
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(gravity);
        return rb;
    }
};

} // namespace primeval::testing
