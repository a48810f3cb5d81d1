/*
 * Runs particle systems on the CPU: Play starts a cycle clock, and Simulate turns elapsed time
 * into births by rate and bursts, moves and ages the particles, and finally reports collisions.
 * Particles live in the object's local space or in world space, and the code converts at the
 * edges: at birth, for gravity and around collision queries. Collide records meetings during the
 * move, and handlers run only after it, so they cannot change the particle list while it is being
 * walked. Those meetings stay readable until the next Simulate or until the system is disabled.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/World.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(ParticleSystem)

void ParticleMainModule::Reflect(TypeBuilder<ParticleMainModule>& t) {
    t.Field("duration", &ParticleMainModule::duration);
    t.Field("loop", &ParticleMainModule::loop);
    t.Field("startDelay", &ParticleMainModule::startDelay);
    t.Field("startLifetime", &ParticleMainModule::startLifetime);
    t.Field("startSpeed", &ParticleMainModule::startSpeed);
    t.Field("startSize", &ParticleMainModule::startSize);
    t.Field("startRotation", &ParticleMainModule::startRotation);
    t.Field("startRotation3D", &ParticleMainModule::startRotation3D);
    t.Field("startColor", &ParticleMainModule::startColor);
    t.Field("gravityModifier", &ParticleMainModule::gravityModifier);
    t.Field("simulationSpace", &ParticleMainModule::simulationSpace);
    t.Field("simulationSpeed", &ParticleMainModule::simulationSpeed);
    t.Field("playOnAwake", &ParticleMainModule::playOnAwake);
    t.Field("maxParticles", &ParticleMainModule::maxParticles);
}

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time);
    t.Field("count", &ParticleBurst::count);
    t.Field("cycles", &ParticleBurst::cycles);
    t.Field("interval", &ParticleBurst::interval);
}

void ParticleEmissionModule::Reflect(TypeBuilder<ParticleEmissionModule>& t) {
    t.Field("enabled", &ParticleEmissionModule::enabled);
    t.Field("rateOverTime", &ParticleEmissionModule::rateOverTime);
    t.Field("bursts", &ParticleEmissionModule::bursts);
}

void ParticleShapeModule::Reflect(TypeBuilder<ParticleShapeModule>& t) {
    t.Field("enabled", &ParticleShapeModule::enabled);
    t.Field("shapeType", &ParticleShapeModule::shapeType);
    t.Field("angle", &ParticleShapeModule::angle);
    t.Field("radius", &ParticleShapeModule::radius);
}

void ParticleCollisionModule::Reflect(TypeBuilder<ParticleCollisionModule>& t) {
    t.Field("enabled", &ParticleCollisionModule::enabled);
    t.Field("collidesWith", &ParticleCollisionModule::collidesWith);
    t.Field("radiusScale", &ParticleCollisionModule::radiusScale);
    t.Field("bounce", &ParticleCollisionModule::bounce);
    t.Field("dampen", &ParticleCollisionModule::dampen);
    t.Field("lifetimeLoss", &ParticleCollisionModule::lifetimeLoss);
    t.Field("sendCollisionMessages", &ParticleCollisionModule::sendCollisionMessages);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("main", &ParticleSystem::main_);
    t.Field("emission", &ParticleSystem::emission_);
    t.Field("shape", &ParticleSystem::shape_);
    t.Field("collision", &ParticleSystem::collision_);
}

// ---------------------------------------------------------------- lifecycle

void ParticleSystem::OnEnable() {
    // Zero means not seeded yet. The state survives disabling, so a system enabled again continues
    // its sequence instead of repeating it.
    if (random_ == 0) random_ = ParticleSimulation::NextSeed();
    World::Current().System<ParticleSimulation>().Add(*this);
    // Plays this system alone; a child system makes its own choice when it is enabled.
    if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    paused_ = false;
    particles_.clear();
    meetings_.clear();
    // Uses the lookups that may return null, so disabling also works when there is no current
    // world or no simulation in it.
    if (World* w = World::TryCurrent())
        if (auto* s = w->FindSystem<ParticleSimulation>()) s->Remove(*this);
}

// With children, f runs on the list from GetComponentsInChildren and not separately on this
// system, so that list has to include it.
template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : Object().GetComponentsInChildren<ParticleSystem>()) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // A paused system resumes where it was, with clock, delay and burst counts untouched. One
        // that is already playing is not restarted.
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        if (p.playing_) return;
        if (p.random_ == 0) p.random_ = ParticleSimulation::NextSeed();
        p.playing_ = true;
        p.time_ = 0.0;
        p.emitDebt_ = 0.0;
        p.delayLeft_ = std::max(0.0f, p.main_.startDelay);
        // One counter per burst, holding how many of its repeats have fired in this cycle.
        p.burstsDone_.assign(p.emission_.bursts.size(), 0);
    });
}

// With StopEmitting the living particles stay, and Simulate goes on moving and ageing them
// although playing_ is false.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        p.playing_ = false;
        p.paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // Pausing leaves playing_ true, so IsPlaying still holds for a paused system. A stopped
        // system cannot be paused, and its leftover particles keep moving.
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::IsEmitting() const {
    // A looping system has no end, so the duration counts only for one that does not loop.
    return playing_ && !paused_ && delayLeft_ <= 0.0 && (main_.loop || time_ < main_.duration);
}

// ---------------------------------------------------------------- emission

float ParticleSystem::NextRandom() {
    // splitmix64: the system's own sequence, apart from the game's generator.
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up to but not
    // including 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main_.simulationSpace == ParticleSystemSimulationSpace::World
               ? p.position
               : Object().TransformPoint(p.position);
}

void ParticleSystem::EmitOne() {
    // At the limit the birth is dropped, not postponed: the caller has already counted it against
    // the debt or the burst.
    if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
    Vector3 position;
    Vector3 direction = Vector3::Forward();
    if (shape_.enabled && shape_.shapeType == ParticleSystemShapeType::Cone) {
        // The square root spreads births evenly over the disc; a plain random radius would crowd
        // them at the centre.
        const float u = std::sqrt(NextRandom());
        const float a = NextRandom() * 2.0f * Mathf::PI;
        // The clamp stops short of 90 degrees, where the tangent has no finite value.
        const float spread = std::tan(Mathf::Clamp(shape_.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        position = Vector3(std::cos(a), std::sin(a), 0.0f) * (u * shape_.radius);
        // The tilt grows with the distance from the axis. At an angle of 45 spread is 1, so a
        // particle born on the rim (u = 1) leaves at 45 degrees and one born at the centre goes
        // straight ahead.
        direction = Vector3(std::cos(a) * u * spread, std::sin(a) * u * spread, 1.0f).Normalized();
    } else if (shape_.enabled && shape_.shapeType == ParticleSystemShapeType::Sphere) {
        // An even z in -1..1 with an even angle about the axis gives directions spread evenly over
        // the sphere; the cube root below then fills its volume evenly. The particle heads
        // straight away from the centre.
        const float z = NextRandom() * 2.0f - 1.0f;
        const float a = NextRandom() * 2.0f * Mathf::PI;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vector3(r * std::cos(a), r * std::sin(a), z);
        position = direction * (shape_.radius * std::cbrt(NextRandom()));
    }
    Particle p;
    const Vector3 velocity = direction * main_.startSpeed;
    if (main_.simulationSpace == ParticleSystemSimulationSpace::World) {
        // Converted once, at birth: a world-space particle does not follow the object when it
        // moves later, while a local one does.
        p.position = Object().TransformPoint(position);
        p.velocity = Object().TransformDirection(velocity);
    } else {
        p.position = position;
        p.velocity = velocity;
    }
    p.startLifetime = p.remainingLifetime = main_.startLifetime;
    p.startSize = main_.startSize;
    p.rotation = main_.startRotation3D ? main_.startRotation : Vector3(0.0f, 0.0f, main_.startRotation.z);
    p.startColor = main_.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    // Emit may be called before the system was ever enabled or played, so it seeds here too.
    if (random_ == 0) random_ = ParticleSimulation::NextSeed();
    for (int i = 0; i < count; ++i) EmitOne();
}

// ---------------------------------------------------------------- simulation

void ParticleSystem::Simulate(float deltaTime) {
    // Cleared before the pause check, so a paused system does not keep showing the meetings of an
    // earlier frame.
    meetings_.clear();
    if (paused_) return;
    double dt = static_cast<double>(deltaTime) * main_.simulationSpeed;
    if (dt < 0.0) dt = 0.0;
    if (playing_) {
        double emitTime = dt;
        if (delayLeft_ > 0.0) {
            delayLeft_ -= dt;
            // The part of the step left over after the delay goes to emission. With 0.05 s of
            // delay left and a step of 0.2 s, delayLeft_ becomes -0.15 and 0.15 s are emitted.
            emitTime = delayLeft_ < 0.0 ? -delayLeft_ : 0.0;
        }
        if (delayLeft_ <= 0.0) {
            const double before = time_;
            time_ += emitTime;
            // Kept above zero because it divides in the fmod below.
            const double duration = std::max(0.0001f, main_.duration);
            if (emission_.enabled && (main_.loop || before < duration)) {
                // Without looping, emission is cut at the duration: going from 4.9 to 5.1 with a
                // duration of 5 emits for 0.1 s. With looping, end may pass the duration, so the
                // rate loses no time at the wrap.
                const double end = main_.loop ? time_ : std::min(time_, duration);
                // Fractions carry over between steps. At 10 per second, a step of 0.16 s owes 1.6:
                // one particle is born and 0.6 stays; the next such step makes 2.2, so two are
                // born and 0.2 stays.
                emitDebt_ += emission_.rateOverTime * (end - before);
                const int n = static_cast<int>(std::floor(emitDebt_));
                emitDebt_ -= n;
                for (int i = 0; i < n; ++i) EmitOne();
                // Bursts may have been added or removed since Play; new ones start at zero
                // repeats.
                burstsDone_.resize(emission_.bursts.size(), 0);
                for (std::size_t b = 0; b < emission_.bursts.size(); ++b) {
                    const ParticleBurst& burst = emission_.bursts[b];
                    // Repeat k is due at time + k * interval, and one step fires all that are due.
                    // With time 0, interval 0.5 and 3 cycles, a step ending at 0.6 has fired two
                    // and leaves the third for 1.0. The floor on the interval makes the due time
                    // advance even when the interval is 0.
                    while ((burst.cycles <= 0 || burstsDone_[b] < burst.cycles) &&
                           burst.time + burstsDone_[b] * std::max(0.0001f, burst.interval) <= end) {
                        for (int i = 0; i < burst.count; ++i) EmitOne();
                        ++burstsDone_[b];
                        // Keeps a burst with no cycle limit from holding a single step in this
                        // loop for too long.
                        if (burst.cycles <= 0 && burstsDone_[b] > 100000) break;
                    }
                }
            }
            if (main_.loop && time_ >= duration) {
                // The overshoot is carried into the new cycle: 5.1 with a duration of 5 becomes
                // 0.1. The burst counts restart with it, so bursts can fire again from the next
                // step.
                time_ = std::fmod(time_, duration);
                std::fill(burstsDone_.begin(), burstsDone_.end(), 0);
            }
        }
    }
    // Runs for stopped systems too, so their remaining particles finish their lives. Particles
    // born in this step are moved and aged by the full step as well.
    MoveParticles(dt);
    // Checked after the move, so a system ends in the same step in which its last particle dies.
    if (playing_ && !main_.loop && delayLeft_ <= 0.0 && time_ >= main_.duration && particles_.empty())
        playing_ = false;
    ReportCollisions();
}

void ParticleSystem::MoveParticles(double dt) {
    if (particles_.empty()) return;
    const float step = static_cast<float>(dt);
    const bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
    const SceneObject& self = Object();
    Vector3 gravity = Physics::Gravity() * main_.gravityModifier;
    // Local particles keep local velocities, so gravity has to be turned into that space before it
    // is added.
    if (!world) gravity = self.InverseTransformVector(gravity);
    // Survivors are packed to the front in their old order. kept never exceeds i, so no unread
    // particle is overwritten: if the second of three dies, the third moves to index 1 and the
    // list shrinks to two.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remainingLifetime -= step;
        if (p.remainingLifetime <= 0.0f) continue;
        // Velocity is updated before position, so this step's gravity already acts on the path
        // that Collide tests.
        p.velocity = p.velocity + gravity * step;
        const Vector3 next = p.position + p.velocity * step;
        if (!collision_.enabled)
            p.position = next;
        else if (!Collide(p, next))
            continue;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

bool ParticleSystem::Collide(Particle& p, const Vector3& next) {
    const bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
    const SceneObject& self = Object();
    const Vector3 from = world ? p.position : self.TransformPoint(p.position);
    const Vector3 to = world ? next : self.TransformPoint(next);
    const Vector3 path = to - from;
    const float length = path.Magnitude();
    // Assumes the way is free; a hit below overwrites this. A particle that did not move returns
    // early, which also avoids dividing by a zero length.
    p.position = next;
    if (length <= 0.0f) return true;
    const Vector3 direction = path / length;
    const float radius = 0.5f * p.startSize * collision_.radiusScale;
    RaycastHit hit;
    // A particle without a positive radius is tested as a point, by a ray instead of a sphere.
    const bool met = radius > 0.0f
                         ? Physics::SphereCast(from, radius, direction, hit, length, collision_.collidesWith,
                                               QueryTriggerInteraction::Ignore)
                         : Physics::Raycast(from, direction, hit, length, collision_.collidesWith,
                                            QueryTriggerInteraction::Ignore);
    Collider* collider = hit.collider.Get();
    if (!met || !collider) return true;

    Vector3 velocity = world ? p.velocity : self.TransformVector(p.velocity);
    // Recorded before the bounce, so the event carries the incoming velocity in world space. A
    // meeting that kills the particle is reported as well.
    meetings_.push_back({Ref<SceneObject>(&collider->Object()),
                         ParticleCollisionEvent{hit.point, hit.normal, velocity, Ref<Component>(collider)}});
    // Bounce off the surface: the part along the normal reversed and scaled, then the whole damped.
    const Vector3 along = hit.normal * Vector3::Dot(velocity, hit.normal);
    // With velocity (3, -4, 0), normal (0, 1, 0), bounce 0.5 and dampen 0.1, along is (0, -4, 0);
    // the bounce gives (3, 2, 0) and damping leaves (2.7, 1.8, 0).
    velocity = (velocity - along - along * collision_.bounce) * (1.0f - collision_.dampen);
    // The particle ends the step where it was stopped; the rest of its path is not travelled.
    const Vector3 stop = from + direction * hit.distance;
    p.position = world ? stop : self.InverseTransformPoint(stop);
    p.velocity = world ? velocity : self.InverseTransformVector(velocity);
    // A loss of 0.25 on a start lifetime of 4 s takes 1 s from what remains.
    p.remainingLifetime -= collision_.lifetimeLoss * p.startLifetime;
    return p.remainingLifetime > 0.0f;
}

void ParticleSystem::ReportCollisions() {
    if (!collision_.sendCollisionMessages || meetings_.empty()) return;
    // Each object met once, in the order first met.
    std::vector<Ref<SceneObject>> met;
    // Copied out of meetings_ because a handler that disables this system clears that list.
    for (const Meeting& m : meetings_)
        if (std::find(met.begin(), met.end(), m.other) == met.end()) met.push_back(m.other);
    const Ref<SceneObject> self(&Object());
    auto receivers = [](SceneObject& o, std::vector<Ref<Component>>& out) {
        for (const auto& c : o.Components())
            if (c && (c->GetType().Callbacks() & kCallsParticle)) out.emplace_back(c.get());
    };
    // Receivers are collected before any is called, since a handler may add or remove components.
    // Both sides are looked up again through their Ref before each call, in case an earlier
    // handler destroyed one.
    std::vector<Ref<Component>> targets;
    for (const Ref<SceneObject>& other : met) {
        SceneObject* o = other.Get();
        if (!o || !self.Get() || !o->ActiveInHierarchy()) continue;
        targets.clear();
        receivers(*self, targets);
        for (const Ref<Component>& t : targets)
            if (Component* c = t.Get(); c && other.Get())
                World::Guard(c, "OnParticleCollision", [&] { c->OnParticleCollision(*other); });
        // The object met, then its rigid body's object, hear of this system's object.
        targets.clear();
        if (!other.Get()) continue;
        receivers(*other, targets);
        // The first meeting with this object decides which rigid body is told. A body on the same
        // object is skipped, as its components are already in the list and would be called twice.
        for (const Meeting& m : meetings_) {
            if (m.other != other) continue;
            auto* collider = dynamic_cast<Collider*>(m.event.colliderComponent.Get());
            Rigidbody* body = collider ? collider->AttachedRigidbody() : nullptr;
            if (body && &body->Object() != other.Get()) receivers(body->Object(), targets);
            break;
        }
        for (const Ref<Component>& t : targets)
            if (Component* c = t.Get(); c && self.Get())
                World::Guard(c, "OnParticleCollision", [&] { c->OnParticleCollision(*self); });
    }
}

int ParticleSystem::GetCollisionEvents(const SceneObject& other,
                                       std::vector<ParticleCollisionEvent>& out) const {
    // Earlier contents of out are discarded, so an object that was not met gives an empty list and
    // 0.
    out.clear();
    for (const Meeting& m : meetings_)
        if (m.other.Get() == &other) out.push_back(m.event);
    return static_cast<int>(out.size());
}

} // namespace engine
