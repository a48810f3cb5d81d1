#pragma once

#include <cstdint>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/LocalChangeMarks.h"
#include "engine/scene/Message.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

enum class Space { World, Self };

// A scene object: name, tag, layer, active flag, its components, and its
// transform (parent, ordered children, local position, rotation and scale).
// Objects belong to a scene; objects of a template (prefab) belong to no scene
// and never run their components.
class SceneObject final : public EngineObject {
    ENGINE_TYPE(SceneObject, EngineObject)
public:
    // A new, active object in the active scene (or, with `scene` null and
    // `asTemplate`, an object of a template).
    static SceneObject* Create(std::string name = "New Object");
    static SceneObject* CreateIn(Scene* scene, std::string name);
    static SceneObject* CreateTemplateObject(std::string name);
    ~SceneObject() override;

    // ---- identity
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    Scene* GetScene() const { return scene_; }
    bool IsTemplate() const { return scene_ == nullptr; }
    // Destroy() was called; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // ---- components
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then the children depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // ---- messages by name: every component with a method of that name receives it.
    // No receiver is no error unless `requireReceiver`.
    void SendMessage(std::string_view method, const MessageArg& arg = {}, bool requireReceiver = false);
    void SendMessageUpwards(std::string_view method, const MessageArg& arg = {});
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {});

    // ---- hierarchy
    SceneObject* Parent() const { return parent_; }
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const {
        if (index < 0 || index >= static_cast<int>(children_.size())) ThrowChildOutOfRange(index);
        return children_[static_cast<std::size_t>(index)];
    }
    const std::vector<SceneObject*>& Children() const { return children_; }
    // A descendant by relative path "A/B/C" (names of children, first match at each step); "" is self.
    SceneObject* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    SceneObject* Root();
    // The newest stamp among the local transform changes of this object and of the objects
    // between it and `ancestor` (the ancestor's own changes do not count), or NotBelow when
    // `ancestor` is not above it. Every change of an object's local transform or parent takes a
    // new stamp from one rising counter, so while the answer stays the same, so does this
    // object's pose relative to `ancestor`, however the ancestor itself moves.
    static constexpr std::uint64_t NotBelow = ~std::uint64_t{0};
    std::uint64_t LocalStampBelow(const SceneObject& ancestor) const;
    bool IsChildOf(const SceneObject& ancestor) const; // true for itself too
    std::string Path() const;                          // "Root/Child/Grandchild"
    // From now on every change of this object's local transform or parent marks bit `index`
    // of `marks`. An object has one watcher at most: false, and nothing changes, when another
    // set of marks watches it already.
    bool WatchLocalChanges(LocalChangeMarks& marks, std::uint32_t index);
    // Ends the watch when `marks` holds it.
    void UnwatchLocalChanges(const LocalChangeMarks& marks);

    // ---- transform, local
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // ---- transform, world
    Vector3 Position() const {
        Validate();
        return worldPosition_;
    }
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const {
        Validate();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    Vector3 LossyScale() const;
    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(const Vector3& forward);
    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const; // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const; // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;
    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    // A hint, changing nothing: starts loading the transform's fields, which a pose
    // read or a write of the local transform touches, so that the loads of several
    // objects about to be used overlap instead of waiting one after another.
    void PrefetchTransform() const {
        __builtin_prefetch(&parent_, 1);
        __builtin_prefetch(&localRotation_, 1);
    }
    // Changes whenever this object's world transform may have changed: the newest
    // local stamp among this object and its ancestors (never 0).
    std::uint64_t TransformVersion() const {
        return checkedAt_ == lastLocalStamp_ ? worldStamp_ : ChainStamp();
    }

    // ---- global finds over the loaded scenes (active objects only, as the platform does)
    // "Canvas/Panel/Button" or "/Canvas/Panel/Button": from a root object down.
    static SceneObject* FindByPath(std::string_view path);
    // The first active object of this name (a path with '/' is treated as FindByPath).
    static SceneObject* FindByName(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);

    static void Reflect(TypeBuilder<SceneObject>& t);

private:
    friend class World;
    friend class Scene;
    friend class ContentLoader;
    SceneObject();

    [[noreturn]] void ThrowChildOutOfRange(int index) const;
    // A change of this object's own local transform or parent: a new local stamp.
    void LocalTransformChanged() {
        localStamp_ = ++lastLocalStamp_;
        if (changeWord_) *changeWord_ |= std::uint64_t{1} << changeBit_;
    }
    std::uint64_t ChainStamp() const;
    // Brings the cached world pose up to date; free when it was checked since the
    // last change anywhere.
    void Validate() const {
        if (checkedAt_ != lastLocalStamp_) UpdateWorld();
    }
    void UpdateWorld() const;
    // Validates this object's pose, its parent's being valid at `now`.
    void UpdateFromParent(std::uint64_t now) const;
    void SetActiveInHierarchy(bool active);
    void DetachFromParentOrScene();

    // World poses are validated on read, not marked on write: every change of a
    // local transform or parent takes a new stamp from one rising counter, and a
    // cached world pose stays valid while the newest stamp along its chain of
    // ancestors is the one it was computed for. A pose checked since the last
    // change anywhere (checkedAt_ equal to the counter) is valid without a walk.
    static inline std::uint64_t lastLocalStamp_ = 0;
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    // The transform first: what a walk up the chain reads (parent, stamps) and
    // what every local change writes (its stamp and mark) together, then the
    // world pose and the local transform.
    SceneObject* parent_ = nullptr;
    std::uint64_t localStamp_ = 0;         // see LocalStampBelow; set at construction
    mutable std::uint64_t checkedAt_ = kNever;  // the counter when the pose was last validated
    mutable std::uint64_t worldStamp_ = kNever; // the chain's newest stamp the pose was computed for
    // The watcher's word and bit that a local change marks (see WatchLocalChanges), beside the
    // stamp every change writes.
    std::uint64_t* changeWord_ = nullptr;
    // World pose. While every scale from the root down is uniform the pose is
    // position, rotation and one scale factor, and the matrix is built only when
    // asked for; otherwise the matrix is the pose.
    mutable bool matrixDirty_ = true;
    mutable bool uniformScale_ = true;
    std::uint8_t changeBit_ = 0;
    mutable bool unitScale_ = true; // every local scale from the root down is exactly one
    mutable float worldScale_ = 1.0f; // valid while uniformScale_
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_ = Quaternion::Identity();
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    std::vector<SceneObject*> children_;
    mutable Matrix4x4 localToWorld_ = Matrix4x4::Identity();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (c && !c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c && !c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !IsTemplate()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](auto& self, const SceneObject& o) -> void {
        if (!includeInactive && !o.activeInHierarchy_ && !o.IsTemplate()) return;
        for (T* t : o.GetComponents<T>()) out.push_back(t);
        for (SceneObject* child : o.children_) self(self, *child);
    };
    visit(visit, *this);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_ && !o->IsTemplate()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T>
bool FieldTraits<Ref<T>>::AssignReference(Ref<T>& out, SceneObject& target) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        out = Ref<SceneObject>(&target);
        return true;
    } else {
        T* c = target.GetComponent<T>();
        out = Ref<T>(c);
        return c != nullptr;
    }
}

} // namespace engine
