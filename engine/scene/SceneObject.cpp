/*
 * Keeps the object hierarchy, the components on it and a lazily computed world transform. Setters
 * change only local values and draw a new stamp from a counter shared by all objects; world values
 * are brought up to date when something reads them, by comparing stamps along the parent chain.
 * Objects are either in a scene, listed in its roots or under a parent, or templates, for which
 * the world is not told of layer, activity or component changes. SetParent moves objects between
 * these lists and can keep the world pose. The lookups at the end search the world's loaded scenes
 * and return active objects only.
 */
#include "engine/scene/SceneObject.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(SceneObject)

void SceneObject::Reflect(TypeBuilder<SceneObject>&) {}

// The counter moves on for each new object, so no two objects start with the same stamp.
SceneObject::SceneObject() : localStamp_(++lastLocalStamp_) {}

// The destructor does not take this object out of its parent's children_ or its scene's roots_, so
// the code that deletes it has to see to that entry.
SceneObject::~SceneObject() {
    // Components go before children, as the hierarchy is torn down top-down.
    components_.clear();
    for (SceneObject* child : children_) {
        child->parent_ = nullptr;
        delete child;
    }
    children_.clear();
}

SceneObject* SceneObject::Create(std::string name) {
    return CreateIn(&World::Current().ActiveScene(), std::move(name));
}

// Without a scene the object becomes a template handed to the world to keep. With one it is added
// as the last root and starts active.
SceneObject* SceneObject::CreateIn(Scene* scene, std::string name) {
    SceneObject* o = new SceneObject();
    o->name_ = std::move(name);
    if (!scene) {
        World::Current().KeepTemplateObject(*o);
        return o;
    }
    o->scene_ = scene;
    o->activeInHierarchy_ = true;
    scene->roots_.push_back(o);
    return o;
}

// Unlike CreateIn with a null scene, this does not hand the object to the world, so the caller is
// responsible for the returned pointer.
SceneObject* SceneObject::CreateTemplateObject(std::string name) {
    SceneObject* o = new SceneObject();
    o->name_ = std::move(name);
    return o;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error("A scene object can only be on one of the 32 layers: " + std::to_string(layer) + " on '" +
                   name_ + "'");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    if (!IsTemplate()) World::Current().OnLayerChanged(*this);
}

// Only the object's own flag changes here; the world is told afterwards so that it can deal with
// the effect.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!IsTemplate()) World::Current().OnActiveChanged(*this);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<EngineObject> made = type.Create();
    auto* c = dynamic_cast<Component*>(made.get());
    if (!c) {
        Log::Error("AddComponent: '" + type.Name() + "' is not a component type that can be created");
        return nullptr;
    }
    // Ownership passes from the temporary pointer to components_. When the cast above fails, the
    // temporary still owns the object and frees it.
    made.release();
    // The owner is set before the world hears of the component, so code run from that notification
    // can already reach its object.
    c->object_ = this;
    components_.emplace_back(c);
    if (!IsTemplate()) World::Current().OnComponentAdded(*c);
    return c;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    // Components are tried in the order they were added, and those already marked destroyed are
    // passed over, so the first live match wins.
    for (const auto& c : components_)
        if (c && !c->destroyed_ && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

void SceneObject::SendMessage(std::string_view method, const MessageArg& arg, bool requireReceiver) {
    bool received = false;
    // A receiver may add or remove components: walk a snapshot of handles.
    std::vector<Ref<Component>> targets;
    targets.reserve(components_.size());
    for (const auto& c : components_) targets.emplace_back(c.get());
    for (Ref<Component>& r : targets) {
        Component* c = r.Get();
        // An earlier receiver may have destroyed this one. Components added during the walk are
        // not in the snapshot and get no message.
        if (!c || c->destroyed_) continue;
        if (c->GetType().FindMethod(method)) {
            received = true;
            World::Guard(c, "SendMessage", [&] { c->CallMethod(method, arg); });
        }
    }
    if (!received && requireReceiver)
        Log::Error("SendMessage " + std::string(method) + " has no receiver on '" + name_ + "'");
}

void SceneObject::SendMessageUpwards(std::string_view method, const MessageArg& arg) {
    // The message goes to this object and then to each ancestor up to the root; a receiver on the
    // way does not stop it.
    for (SceneObject* o = this; o; o = o->parent_) o->SendMessage(method, arg);
}

void SceneObject::BroadcastMessage(std::string_view method, const MessageArg& arg) {
    SendMessage(method, arg);
    // The snapshot is taken after this object has handled the message, so children added by its
    // own receivers are reached too.
    std::vector<Ref<SceneObject>> children(children_.begin(), children_.end());
    for (auto& child : children)
        if (child) child->BroadcastMessage(method, arg);
}

// ---- hierarchy

void SceneObject::ThrowChildOutOfRange(int index) const {
    throw MissingReferenceError("child index " + std::to_string(index) + " out of range on '" + name_ + "'");
}

// Names are matched one level at a time, inactive children included. An empty path gives this
// object, empty parts and "." are skipped, and ".." steps to the parent, so "Panel/.." leads back
// here if there is a child Panel.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent_;
            if (!at) return nullptr;
            continue;
        }
        const SceneObject* next = nullptr;
        for (SceneObject* c : at->children_)
            if (c->name_ == part) {
                // The first child with the name is taken for good: if two children are called A
                // and only the second holds B, "A/B" finds nothing.
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

int SceneObject::SiblingIndex() const {
    const std::vector<SceneObject*>* list =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    // The limit is the size after removal, so the index counts places among the other siblings. In
    // A, B, C, moving A to 1 leaves B, C and then gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
    // The number only has to exceed any real list, as SetSiblingIndex clamps it to the end.
    SetSiblingIndex(1 << 30);
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Gives the newest local stamp from this object up to, but not including, the ancestor. For the
// ancestor itself that is 0, and NotBelow tells that it is not on the chain at all.
std::uint64_t SceneObject::LocalStampBelow(const SceneObject& ancestor) const {
    std::uint64_t newest = 0;
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == &ancestor) return newest;
        newest = std::max(newest, o->localStamp_);
    }
    return NotBelow;
}

bool SceneObject::WatchLocalChanges(LocalChangeMarks& marks, std::uint32_t index) {
    // An object reports to one set of marks at a time. A different set is refused until the
    // current one lets go, while the same set may give the object a new index.
    if (changeWord_ && !marks.Holds(changeWord_)) return false;
    changeWord_ = marks.WordOf(index);
    // The low six bits pick the bit within a 64-bit word: index 70 gives bit 6.
    changeBit_ = static_cast<std::uint8_t>(index & 63);
    return true;
}

void SceneObject::UnwatchLocalChanges(const LocalChangeMarks& marks) {
    if (changeWord_ && marks.Holds(changeWord_)) changeWord_ = nullptr;
}

// An object counts as its own child here, which is how SetParent also refuses to put an object
// under itself.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

// An object is listed either under its parent or in its scene's roots, not both. scene_ is kept,
// so SetParent can put a detached object back among that scene's roots.
void SceneObject::DetachFromParentOrScene() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (scene_) {
        std::erase(scene_->roots_, this);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant '" +
                   parent->name_ + "'");
        return;
    }
    if (IsTemplate() && parent && !parent->IsTemplate()) {
        // A built object joins the scene of its new parent.
        if (worldPositionStays) {
            // The template's local position and rotation are read as the world pose to keep and
            // converted before Adopt; its local scale stays as it is.
            const Vector3 p = localPosition_;
            const Quaternion q = localRotation_;
            SetLocalPositionAndRotation(parent->InverseTransformPoint(p),
                                        Quaternion::Inverse(parent->Rotation()) * q);
        }
        World::Current().Adopt(*this, nullptr, parent);
        return;
    }
    if (!IsTemplate() && parent && parent->IsTemplate()) {
        Log::Error("SetParent: '" + name_ + "' is in a scene and cannot move under template object '" +
                   parent->name_ + "'");
        return;
    }
    // The world pose has to be read while the old parent is still attached, since it is computed
    // through that chain.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    DetachFromParentOrScene();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (scene_ != parent->scene_) {
            // Every object stores its own scene, so the whole subtree has to be updated, not just
            // the object that moved.
            auto setScene = [](auto& self, SceneObject& o, Scene* s) -> void {
                o.scene_ = s;
                for (SceneObject* c : o.children_) self(self, *c, s);
            };
            setScene(setScene, *this, parent->scene_);
        }
    } else if (scene_) {
        scene_->roots_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = Quaternion::Inverse(parent->Rotation()) * worldRot;
            // The local scale is what the parent's scale must be multiplied by: world 6 under a
            // parent of 3 gives 2. An axis the parent scales to 0 cannot be recovered and becomes
            // 0.
            const Vector3 ps = parent->LossyScale();
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even if the local values did not change, because a new parent gives a different world
    // pose and the cached one must not be reused.
    LocalTransformChanged();
    // Whether the object is active in the hierarchy depends on its ancestors, which have just
    // changed.
    if (!IsTemplate()) World::Current().OnActiveChanged(*this);
}

// ---- transform

std::uint64_t SceneObject::ChainStamp() const {
    std::uint64_t newest = localStamp_;
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        // An ancestor checked since the last change already holds the newest stamp of its own
        // chain, so the walk can end. With 5 here and 9 there the answer is 9.
        if (o->checkedAt_ == lastLocalStamp_) return std::max(newest, o->worldStamp_);
        newest = std::max(newest, o->localStamp_);
    }
    return newest;
}

// The parent must be valid for the same `now` before this is called, because its cached values are
// used as they are.
[[gnu::always_inline]] inline void SceneObject::UpdateFromParent(std::uint64_t now) const {
    const SceneObject* parent = parent_;
    const std::uint64_t stamp = parent ? std::max(localStamp_, parent->worldStamp_) : localStamp_;
    checkedAt_ = now;
    // Nothing on this chain changed. If an unrelated object raised the counter to 12 while this
    // one has stamp 3 and its parent 7, the maximum is still the 7 computed last time, so only
    // checkedAt_ moves on.
    if (stamp == worldStamp_) return;
    worldStamp_ = stamp;
    const bool localUniform = localScale_.x == localScale_.y && localScale_.y == localScale_.z;
    const bool localUnit = localScale_ == Vector3::One();
    if (parent) {
        unitScale_ = parent->unitScale_ && localUnit;
        worldRotation_ = parent->worldRotation_ * localRotation_; // unit times unit
        // As long as every scale on the chain is uniform, a position, a rotation and a single
        // scale factor describe the pose and no matrix is needed.
        if (parent->uniformScale_ && localUniform) {
            uniformScale_ = true;
            worldScale_ = parent->worldScale_ * localScale_.x;
            // For example, a parent at (10, 0, 0) with scale 2 and no rotation puts a local (1, 0,
            // 0) at (12, 0, 0).
            worldPosition_ =
                parent->worldPosition_ + parent->worldRotation_ * (localPosition_ * parent->worldScale_);
            matrixDirty_ = true;
        } else {
            // One uneven scale sends this object and everything below it through matrices, since
            // rotation and uneven scale can combine into a skew that a single factor cannot hold.
            // worldScale_ is not updated here and must not be read while uniformScale_ is false.
            uniformScale_ = false;
            localToWorld_ =
                parent->LocalToWorldMatrix() * Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
            worldPosition_ = localToWorld_.MultiplyPoint3x4(Vector3::Zero());
            matrixDirty_ = false;
        }
    } else {
        unitScale_ = localUnit;
        uniformScale_ = localUniform;
        worldScale_ = localScale_.x;
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
        matrixDirty_ = true;
    }
}

// The chain is walked up iteratively to the first ancestor already checked since
// the last change (or past the root), prefetching each object's world pose and
// local transform on the way, then validated downwards, each object from its
// valid parent.
void SceneObject::UpdateWorld() const {
    const std::uint64_t now = lastLocalStamp_;
    if (checkedAt_ == now) return;
    // A chain of 40 unchecked objects fills the buffer with the lowest 32; the 8 above are brought
    // up to date by the recursive call before these are unwound from the top.
    constexpr int kChunk = 32;
    const SceneObject* chain[kChunk];
    int n = 0;
    const SceneObject* o = this;
    do {
        __builtin_prefetch(&o->worldPosition_, 1);
        chain[n++] = o;
        o = o->parent_;
    } while (o && o->checkedAt_ != now && n < kChunk);
    // A chain deeper than the buffer: the part above it first.
    if (o && o->checkedAt_ != now) o->UpdateWorld();
    while (n > 0) chain[--n]->UpdateFromParent(now);
}

// A set that leaves the local transform as it is changes nothing: no new stamp, so the
// cached world poses of the object and its descendants stay valid.
void SceneObject::SetLocalPosition(const Vector3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    LocalTransformChanged();
}

void SceneObject::SetLocalRotation(const Quaternion& q) {
    // Normalizing before the comparison makes a scaled copy of the same quaternion count as no
    // change, and keeps stored rotations at unit length, which the products of world rotations
    // rely on.
    const Quaternion n = q.Normalized();
    if (n == localRotation_) return;
    localRotation_ = n;
    LocalTransformChanged();
}

void SceneObject::SetLocalScale(const Vector3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    LocalTransformChanged();
}

// Setting both together costs one change instead of two.
void SceneObject::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    const Quaternion n = q.Normalized();
    if (p == localPosition_ && n == localRotation_) return;
    localPosition_ = p;
    localRotation_ = n;
    LocalTransformChanged();
}

Vector3 SceneObject::LocalEulerAngles() const {
    return localRotation_.EulerAngles();
}
void SceneObject::SetLocalEulerAngles(const Vector3& e) {
    SetLocalRotation(Quaternion::Euler(e));
}

void SceneObject::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void SceneObject::SetRotation(const Quaternion& q) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}

void SceneObject::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (parent_) {
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(p),
                                    Quaternion::Inverse(parent_->Rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

Vector3 SceneObject::EulerAngles() const {
    return Rotation().EulerAngles();
}
void SceneObject::SetEulerAngles(const Vector3& e) {
    SetRotation(Quaternion::Euler(e));
}

// Multiplies the local scales axis by axis up to the root and ignores rotations in between, so
// below a rotated, unevenly scaled parent it is only an approximation.
Vector3 SceneObject::LossyScale() const {
    Validate();
    if (unitScale_) return Vector3::One();
    Vector3 s = localScale_;
    for (const SceneObject* o = parent_; o; o = o->parent_) s = Vector3::Scale(s, o->localScale_);
    return s;
}

Vector3 SceneObject::Forward() const {
    return Rotation() * Vector3::Forward();
}
Vector3 SceneObject::Right() const {
    return Rotation() * Vector3::Right();
}
Vector3 SceneObject::Up() const {
    return Rotation() * Vector3::Up();
}
void SceneObject::SetForward(const Vector3& forward) {
    SetRotation(Quaternion::LookRotation(forward));
}

const Matrix4x4& SceneObject::LocalToWorldMatrix() const {
    Validate();
    if (matrixDirty_) {
        // An uneven scale reaches this point only on a root, whose world scale is its local one;
        // below a parent, UpdateFromParent has already built the matrix.
        const Vector3 scale = uniformScale_ ? Vector3(worldScale_, worldScale_, worldScale_) : localScale_;
        localToWorld_ = Matrix4x4::TRS(worldPosition_, worldRotation_, scale);
        matrixDirty_ = false;
    }
    return localToWorld_;
}

Matrix4x4 SceneObject::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

// While the scales are uniform the pose inverts without a matrix inverse.
Vector3 SceneObject::TransformPoint(const Vector3& p) const {
    Validate();
    if (uniformScale_) return worldPosition_ + worldRotation_ * (p * worldScale_);
    return localToWorld_.MultiplyPoint3x4(p);
}
Vector3 SceneObject::InverseTransformPoint(const Vector3& p) const {
    Validate();
    // Undoes position, rotation and scale in turn: at (10, 0, 0) with scale 2 and no rotation,
    // (14, 0, 0) becomes (2, 0, 0). A scale of 0 cannot be divided by and takes the matrix route.
    if (uniformScale_ && worldScale_ != 0.0f)
        return (Quaternion::Inverse(worldRotation_) * (p - worldPosition_)) / worldScale_;
    return WorldToLocalMatrix().MultiplyPoint3x4(p);
}
// Directions are only rotated. With scale 2 at (10, 0, 0) and no rotation, (1, 0, 0) stays as it
// is here, becomes (2, 0, 0) as a vector and (12, 0, 0) as a point.
Vector3 SceneObject::TransformDirection(const Vector3& d) const {
    return Rotation() * d;
}
Vector3 SceneObject::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(Rotation()) * d;
}
Vector3 SceneObject::TransformVector(const Vector3& v) const {
    Validate();
    if (uniformScale_) return worldRotation_ * (v * worldScale_);
    return localToWorld_.MultiplyVector(v);
}
Vector3 SceneObject::InverseTransformVector(const Vector3& v) const {
    Validate();
    if (uniformScale_ && worldScale_ != 0.0f) return (Quaternion::Inverse(worldRotation_) * v) / worldScale_;
    return WorldToLocalMatrix().MultiplyVector(v);
}

void SceneObject::Translate(const Vector3& delta, Space space) {
    // In Self space the delta follows the object's axes but not its scale, so a delta of length 1
    // moves it one world unit.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void SceneObject::Rotate(const Vector3& eulers, Space space) {
    const Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void SceneObject::Rotate(const Vector3& axis, float angle, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * Rotation());
}

void SceneObject::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned and added back, so the distance stays the same, and the
    // object itself turns by the same angle.
    SetPositionAndRotation(point + q * (Position() - point), q * Rotation());
}

void SceneObject::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - Position();
    // The limit applies to the squared length, so targets closer than about 0.000001 units give no
    // usable direction and leave the rotation alone.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// ---- global finds

namespace {
SceneObject* FindActive(std::string_view name, const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        // An inactive object hides its whole subtree from the search.
        if (!o->ActiveInHierarchy()) continue;
        if (o->Name() == name) return o;
        if (SceneObject* f = FindActive(name, o->Children())) return f;
    }
    return nullptr;
}

void CollectTagged(std::string_view tag, const std::vector<SceneObject*>& objects,
                   std::vector<SceneObject*>& out, bool firstOnly) {
    for (SceneObject* o : objects) {
        // With firstOnly, `out` has to start empty, since one entry in it ends the search at every
        // level. A parent is tested before its children.
        if (firstOnly && !out.empty()) return;
        if (!o->ActiveInHierarchy()) continue;
        if (o->CompareTag(tag)) out.push_back(o);
        CollectTagged(tag, o->Children(), out, firstOnly);
    }
}
} // namespace

SceneObject* SceneObject::FindByPath(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    for (Scene* scene : World::Current().LoadedScenes()) {
        SceneObject* o = scene->Find(path);
        // Each scene offers one candidate. If it is inactive the search goes on to the next scene,
        // not to another object with the same path.
        if (o && o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}

SceneObject* SceneObject::FindByName(std::string_view name) {
    // A slash turns the name into a path from a root, so an object whose own name contains one
    // cannot be found by that name.
    if (name.find('/') != std::string_view::npos) return FindByPath(name);
    for (Scene* scene : World::Current().LoadedScenes())
        if (SceneObject* o = FindActive(name, scene->RootObjects())) return o;
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Scene* scene : World::Current().LoadedScenes()) {
        CollectTagged(tag, scene->RootObjects(), out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

// Results come scene by scene, each parent before its children.
std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Scene* scene : World::Current().LoadedScenes()) CollectTagged(tag, scene->RootObjects(), out, false);
    return out;
}

// ---- Scene

SceneObject* Scene::Find(std::string_view path) const {
    // An empty path names no root, whereas SceneObject::Find answers it with the object itself.
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root;
        // If the rest of the path fails under this root, later roots with the same name are still
        // tried. A trailing slash leaves an empty rest, so "Canvas/" gives Canvas.
        if (SceneObject* o = root->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

} // namespace engine
