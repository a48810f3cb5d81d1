#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Cone = 4 };

template <>
struct EnumNames<ParticleSystemSimulationSpace> {
    static constexpr std::pair<const char*, ParticleSystemSimulationSpace> values[] = {
        {"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}};
};
template <>
struct EnumNames<ParticleSystemShapeType> {
    static constexpr std::pair<const char*, ParticleSystemShapeType> values[] = {
        {"Sphere", ParticleSystemShapeType::Sphere}, {"Cone", ParticleSystemShapeType::Cone}};
};

// The main settings of a particle system ("main" in content).
struct ParticleMainModule {
    ENGINE_STRUCT(ParticleMainModule)
    float duration = 5.0f; // seconds of one emission cycle
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Vector3 startRotation; // degrees about x, y and z (z alone unless startRotation3D)
    bool startRotation3D = false;
    Color startColor = Color::White();
    float gravityModifier = 0.0f; // times the physics gravity
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    int maxParticles = 1000;

    static void Reflect(TypeBuilder<ParticleMainModule>& t);
};

struct ParticleBurst {
    ENGINE_STRUCT(ParticleBurst)
    float time = 0.0f; // seconds into the cycle
    int count = 30;
    int cycles = 1; // 0: every interval for the rest of the cycle
    float interval = 0.01f;

    static void Reflect(TypeBuilder<ParticleBurst>& t);
};

// How many particles are born ("emission").
struct ParticleEmissionModule {
    ENGINE_STRUCT(ParticleEmissionModule)
    bool enabled = true;
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;

    static void Reflect(TypeBuilder<ParticleEmissionModule>& t);
};

// Where particles are born and where they head ("shape"). Off: at the system's
// position, along its forward axis.
struct ParticleShapeModule {
    ENGINE_STRUCT(ParticleShapeModule)
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f; // cone: degrees from the forward axis
    float radius = 1.0f; // cone base or sphere

    static void Reflect(TypeBuilder<ParticleShapeModule>& t);
};

// Particles that meet colliders ("collision"); the physics layer answers the queries.
struct ParticleCollisionModule {
    ENGINE_STRUCT(ParticleCollisionModule)
    bool enabled = false;
    LayerMask collidesWith{LayerMask::Everything()};
    float radiusScale = 1.0f;  // a particle's radius is half its size times this
    float bounce = 1.0f;       // share of the speed along the normal kept, reversed
    float dampen = 0.0f;       // share of the speed lost
    float lifetimeLoss = 0.0f; // share of the start lifetime lost per collision (1: the particle dies)
    bool sendCollisionMessages = false;

    static void Reflect(TypeBuilder<ParticleCollisionModule>& t);
};

struct Particle {
    Vector3 position; // in the simulation space
    Vector3 velocity;
    float startLifetime = 0.0f;
    float remainingLifetime = 0.0f;
    float startSize = 1.0f;
    Vector3 rotation; // degrees
    Color startColor = Color::White();
};

// One particle's meeting with a collider, as GetCollisionEvents reports it.
struct ParticleCollisionEvent {
    Vector3 intersection; // world space
    Vector3 normal;
    Vector3 velocity; // of the particle when it hit
    Ref<Component> colliderComponent;
};

// A particle system: emits particles over its duration (by rate and bursts),
// moves them along their velocity (with gravity times the modifier) on the
// scaled clock at the end of each frame, after LateUpdate, and ages them. With
// collision on, each particle's path is tested against the colliders of the
// layers it collides with; with collision messages on, each object met gets
// OnParticleCollision(this system's object) and the components of the
// system's own object get OnParticleCollision(object met), during which
// GetCollisionEvents(object met) lists the meetings of that frame.
//
// IsPlaying() is true from Play() until Stop(), or, for a system that does not
// loop, until its duration has passed and its last particle has died. Playing
// also plays the particle systems below it; PlayOnAwake plays when the object
// is enabled, and disabling it clears and stops it. Particles draw from the
// system's own random sequence (seeded per run), never from the game's generator.
class ParticleSystem : public Component {
    ENGINE_TYPE(ParticleSystem, Component)
public:
    ParticleMainModule& Main() { return main_; }
    const ParticleMainModule& Main() const { return main_; }
    ParticleEmissionModule& Emission() { return emission_; }
    ParticleShapeModule& Shape() { return shape_; }
    ParticleCollisionModule& Collision() { return collision_; }

    float StartSize() const { return main_.startSize; }
    void SetStartSize(float size) { main_.startSize = size; }
    // Degrees about z (the 2D rotation).
    float StartRotation() const { return main_.startRotation.z; }
    void SetStartRotation(float degrees) { main_.startRotation.z = degrees; }
    const Vector3& StartRotation3D() const { return main_.startRotation; }
    void SetStartRotation3D(const Vector3& degrees) { main_.startRotation = degrees; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now (whether playing or not).
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool IsEmitting() const;
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(time_); }
    const std::vector<Particle>& GetParticles() const { return particles_; }
    void SetParticles(std::vector<Particle> particles) { particles_ = std::move(particles); }
    // A particle's position in world space.
    Vector3 WorldPosition(const Particle& p) const;

    // The meetings with `other` in this frame's collision report; returns their count.
    int GetCollisionEvents(const SceneObject& other, std::vector<ParticleCollisionEvent>& out) const;

    // One step of the simulation by `deltaTime` scaled seconds (the world does this each frame).
    void Simulate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    friend class ParticleSimulation;
    struct Meeting {
        Ref<SceneObject> other;
        ParticleCollisionEvent event;
    };
    template <class F>
    void ForTree(bool withChildren, F&& f);
    void EmitOne();
    float NextRandom(); // 0..1
    void MoveParticles(double dt);
    // Moves the particle to `next` unless its path meets a collider first; false when the meeting kills it.
    bool Collide(Particle& p, const Vector3& next);
    void ReportCollisions();

    ParticleMainModule main_;
    ParticleEmissionModule emission_;
    ParticleShapeModule shape_;
    ParticleCollisionModule collision_;

    std::vector<Particle> particles_;
    std::vector<Meeting> meetings_; // this frame's
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0; // seconds into the cycle
    double delayLeft_ = 0.0;
    double emitDebt_ = 0.0; // fractional particles owed by the rate
    std::vector<int> burstsDone_;
    std::uint64_t random_ = 0;
};

} // namespace engine
