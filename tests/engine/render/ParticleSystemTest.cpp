#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace engine;

namespace {

class ParticleSystemTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override { s.frameTime = 0.1; }

    // A one-second, non-looping shot of three particles straight ahead, loaded as content would be.
    ParticleSystem& MakeShot(SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create("Shot");
        o->SetActive(false);
        if (parent) o->SetParent(parent);
        auto* ps = o->AddComponent<ParticleSystem>();
        LoadContext ctx("Effect/Shot.json");
        ParticleSystem::StaticType().LoadFields(ps, nlohmann::json::parse(R"({
            "main": {"duration": 1, "loop": false, "startLifetime": 0.45, "startSpeed": 10, "startSize": 0.5,
                     "simulationSpace": "World"},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]},
            "shape": {"enabled": false}})"),
                                                ctx);
        o->SetActive(true); // plays on awake
        return *ps;
    }
};

TEST_F(ParticleSystemTest, AShotFliesAlongItsVelocityAndEnds) {
    ParticleSystem& ps = MakeShot();
    ps.Object().SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 0);
    World().Step(); // emits at the end of the frame, then moves 0.1 s
    ASSERT_EQ(ps.ParticleCount(), 3);
    for (const Particle& p : ps.GetParticles()) {
        EXPECT_TRUE(ApproxEqual(p.velocity, Vector3(10, 0, 0), 1e-4f));
        EXPECT_TRUE(ApproxEqual(ps.WorldPosition(p), Vector3(2, 2, 3), 1e-4f));
        EXPECT_FLOAT_EQ(p.startSize, 0.5f);
    }
    World().StepFrames(4); // 0.5 s: the particles have died; the cycle goes on
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting() && ps.Time() >= 1.0f);
    World().StepFrames(5); // 1 s: duration over and nothing alive
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsStopped());

    ps.Play(); // again from the start
    EXPECT_TRUE(ps.IsPlaying());
    World().Step();
    EXPECT_EQ(ps.ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, StopPauseAndChildren) {
    ParticleSystem& ps = MakeShot();
    ParticleSystem& child = MakeShot(&ps.Object());
    World().Step();
    ps.Stop(); // stops emitting; particles live on
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 3);
    EXPECT_TRUE(ps.IsAlive());
    ps.Play();
    ps.Pause();
    const Vector3 at = ps.GetParticles()[0].position;
    World().Step();
    EXPECT_EQ(ps.GetParticles()[0].position, at);
    EXPECT_TRUE(child.IsPaused());
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsStopped());

    ps.Play(false);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    World().Step();
    ps.Object().SetActive(false); // disabling clears and stops
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, StartValuesRatesGravityAndItsOwnRandomSequence) {
    ParticleSystem& ps = MakeShot();
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.Main().loop = true;
    ps.Main().gravityModifier = 1.0f;
    ps.Emission().rateOverTime = 20.0f;
    ps.Emission().bursts.clear();
    ps.Shape().enabled = true; // a 25 degree cone
    ps.SetStartSize(2.0f);
    ps.Main().startRotation3D = true;
    ps.SetStartRotation3D(Vector3(45, 0, 10));
    Random::StartRecording();
    ps.Play();
    World().Step();
    EXPECT_TRUE(Random::Draws().empty()); // the game's generator is left alone
    Random::StopRecording();
    ASSERT_EQ(ps.ParticleCount(), 2); // 20 per second for 0.1 s
    const Particle& p = ps.GetParticles()[0];
    EXPECT_FLOAT_EQ(p.startSize, 2.0f);
    EXPECT_EQ(p.rotation, Vector3(45, 0, 10));
    EXPECT_NEAR(p.velocity.Magnitude(), Vector3(0, 9.81f * 0.1f, 10).Magnitude(), 0.6f);
    EXPECT_LT(p.velocity.y, 0.981f); // gravity pulls down
    World().StepFrames(9);
    EXPECT_EQ(ps.ParticleCount(), 8); // 0.45 s of life: the births of the last four frames
}

} // namespace

namespace {

// Records the particle meetings a component hears of, with the events of its own system.
class HitLog : public Component {
    ENGINE_TYPE(HitLog, Component)
public:
    std::vector<std::string> others;
    std::vector<ParticleCollisionEvent> events;
    void OnParticleCollision(SceneObject& other) override {
        others.push_back(other.Name());
        if (auto* ps = GetComponent<ParticleSystem>()) {
            std::vector<ParticleCollisionEvent> e;
            ps->GetCollisionEvents(other, e);
            events.insert(events.end(), e.begin(), e.end());
        }
    }
};
ENGINE_REGISTER(HitLog)

TEST_F(ParticleSystemTest, ProjectilesReportWhatTheyMeetWithPointAndNormal) {
    World().SetFrameTime(0.02);
    // A creature: a rigid body whose collider sits on a child, 10 ahead of the shot.
    SceneObject* creature = SceneObject::Create("Creature");
    creature->SetPosition(Vector3(0, 0, 10));
    auto* body = creature->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* creatureLog = creature->AddComponent<HitLog>();
    SceneObject* part = SceneObject::Create("Body");
    part->SetParent(creature, false);
    part->AddComponent<BoxCollider>()->SetSize(Vector3(4, 4, 2));
    auto* partLog = part->AddComponent<HitLog>();
    // A wall on another layer, nearer, that the shot does not collide with.
    SceneObject* glass = SceneObject::Create("Glass");
    glass->SetPosition(Vector3(0, 0, 5));
    glass->SetLayer(9);
    glass->AddComponent<BoxCollider>()->SetSize(Vector3(4, 4, 0.5f));

    ParticleSystem& ps = MakeShot();
    auto* shotLog = ps.Object().AddComponent<HitLog>();
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.Main().startSpeed = 50.0f;
    ps.Main().startLifetime = 2.0f;
    ps.Main().startSize = 0.2f;
    ps.Emission().bursts = {ParticleBurst{0.0f, 1, 1, 0.01f}};
    ps.Collision().enabled = true;
    ps.Collision().collidesWith = LayerMask(~(1 << 9));
    ps.Collision().lifetimeLoss = 1.0f;
    ps.Collision().sendCollisionMessages = true;
    ps.Play();

    World().StepFrames(12); // 1 unit a frame: the particle meets the box face at z 9 in the ninth
    ASSERT_EQ(shotLog->others, (std::vector<std::string>{"Body"}));
    ASSERT_EQ(shotLog->events.size(), 1u);
    const ParticleCollisionEvent& e = shotLog->events[0];
    EXPECT_NEAR(e.intersection.z, 9.0f, 1e-3f);
    EXPECT_TRUE(ApproxEqual(e.normal, Vector3(0, 0, -1), 1e-4f));
    EXPECT_TRUE(ApproxEqual(e.velocity, Vector3(0, 0, 50), 1e-3f));
    EXPECT_EQ(e.colliderComponent.Get(), part->GetComponent<BoxCollider>());
    EXPECT_EQ(partLog->others, (std::vector<std::string>{"Shot"}));     // the object met
    EXPECT_EQ(creatureLog->others, (std::vector<std::string>{"Shot"})); // and its rigid body's object
    EXPECT_EQ(ps.ParticleCount(), 0);                                   // lifetime loss 1: the particle dies

    // Without lifetime loss it bounces back, damped.
    ps.Collision().lifetimeLoss = 0.0f;
    ps.Collision().dampen = 0.5f;
    ps.Stop();
    ps.Play();
    World().StepFrames(9);
    ASSERT_EQ(ps.ParticleCount(), 1);
    EXPECT_TRUE(ApproxEqual(ps.GetParticles()[0].velocity, Vector3(0, 0, -25), 1e-3f));
    EXPECT_EQ(shotLog->others.size(), 2u);
}

} // namespace
