#pragma once

#include "engine/scene/Message.h"
#include "engine/scene/Reflection.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class SceneObject;
class Collider;
class Collision;
class Coroutine;
struct CoroutineHandle;

// Base of every component attached to a scene object. The engine calls the
// lifecycle methods a type overrides, in this order:
//   Awake (creation, once the object is active) -> OnEnable -> Start (before the
//   first frame or fixed step that follows) -> FixedUpdate (each fixed step,
//   before physics) -> contact and trigger callbacks (after physics) ->
//   Update (each frame) -> delayed calls and coroutines -> animation ->
//   LateUpdate -> end-of-frame destruction; OnDisable and OnDestroy when
//   disabled, deactivated or destroyed.
// A MissingReferenceError or NotFoundError escaping a callback ends that
// callback; the engine logs it with the object's name and runs the next one.
class Component : public EngineObject {
    ENGINE_TYPE(Component, EngineObject)
public:
    Component();
    ~Component() override;

    SceneObject& Object() const { return *object_; }
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // The object is active in its hierarchy, this component is enabled, and it has been enabled.
    bool IsActiveAndEnabled() const { return enableCalled_; }

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics callbacks (the physics layer defines Collision and Collider).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // A particle of a particle system on this object hit `other` (or a particle hit this object).
    virtual void OnParticleCollision(SceneObject& other) {}
    // Immediate-mode interface pass, once per frame after LateUpdate.
    virtual void OnGUI() {}

    // Calls of methods registered by name (TypeBuilder::Method), on the game clock.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;
    void CancelInvoke(std::string_view method);
    void CancelInvoke();

    // Coroutines run until they finish, are stopped, or the object is deactivated or destroyed.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    // Calls a registered method of this component by name. Returns whether it had one.
    bool CallMethod(std::string_view method, const MessageArg& arg = {});

    template <class T>
    T* GetComponent() const;

    static void Reflect(TypeBuilder<Component>& t);

private:
    friend class SceneObject;
    friend class World;
    friend class ContentLoader;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool pendingStart_ = false;
    int listIndex_[4] = {-1, -1, -1, -1}; // place in each of the world's callback lists
};

namespace detail {
template <class T>
unsigned ComponentCallbacks() {
    unsigned flags = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= kCallsFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= kCallsUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= kCallsLateUpdate;
    if (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) flags |= kCallsGui;
    using CollisionFn = void (Component::*)(const Collision&);
    if (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionFn> ||
        !std::is_same_v<decltype(&T::OnCollisionStay), CollisionFn> ||
        !std::is_same_v<decltype(&T::OnCollisionExit), CollisionFn>)
        flags |= kCallsCollision;
    using TriggerFn = void (Component::*)(Collider&);
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerFn> ||
        !std::is_same_v<decltype(&T::OnTriggerStay), TriggerFn> ||
        !std::is_same_v<decltype(&T::OnTriggerExit), TriggerFn>)
        flags |= kCallsTrigger;
    if (!std::is_same_v<decltype(&T::OnParticleCollision), void (Component::*)(SceneObject&)>)
        flags |= kCallsParticle;
    return flags;
}
} // namespace detail

} // namespace engine
