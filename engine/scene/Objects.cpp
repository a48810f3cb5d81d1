/*
 * Creates copies of objects and templates in the current World, and forwards destruction to it.
 * The Instantiate overloads end in InstantiateMapped, which clones the original, names the copy,
 * works out its local pose and only then attaches it. The destroy functions and DontDestroyOnLoad
 * ignore a null pointer.
 */
#include "engine/scene/Objects.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentLoader.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace detail {

// `position` and `rotation` are given together or both null, as only `position` is tested. `map`
// is filled by the clone and remains available to the caller. With a parent, no position and
// worldPositionStays false, the clone's local pose is left alone.
SceneObject* InstantiateMapped(const SceneObject& original, SceneObject* parent, bool worldPositionStays,
                               const Vector3* position, const Quaternion* rotation, CopyContext& map) {
    SceneObject* copy = ContentLoader::Clone(original, &map);
    copy->SetName(original.Name() + "(Clone)");
    World& world = World::Current();
    if (position) {
        // World pose given: place under the parent at that pose.
        const Vector3 p = parent ? parent->InverseTransformPoint(*position) : *position;
        // Removes the parent's rotation from the world rotation, so that the parent's rotation
        // times q gives the requested one again.
        const Quaternion q = parent ? Quaternion::Inverse(parent->Rotation()) * *rotation : *rotation;
        copy->SetLocalPositionAndRotation(p, q);
    } else if (!parent) {
        // The copy has no parent, so it takes the original's world pose as its local one;
        // otherwise the offset from the original's own parent would be lost. A template's copy
        // keeps the pose it was cloned with.
        if (!original.IsTemplate())
            copy->SetLocalPositionAndRotation(original.Position(), original.Rotation());
    } else if (worldPositionStays) {
        // A template's local pose is treated as its world pose, then converted into the parent's
        // space below.
        const Vector3 p = original.IsTemplate() ? original.LocalPosition() : original.Position();
        const Quaternion q = original.IsTemplate() ? original.LocalRotation() : original.Rotation();
        copy->SetLocalPositionAndRotation(parent->InverseTransformPoint(p),
                                          Quaternion::Inverse(parent->Rotation()) * q);
    }
    if (parent && parent->IsTemplate()) {
        // Copying into a template hierarchy: no lifecycle runs.
        copy->SetParent(parent, false);
        return copy;
    }
    // Comes last, so whatever adoption triggers already sees the final name and pose.
    world.Adopt(*copy, nullptr, parent);
    return copy;
}

// Returns a snapshot in scene order; objects added later do not appear in it.
std::vector<SceneObject*> LoadedRoots() {
    std::vector<SceneObject*> roots;
    for (Scene* s : World::Current().LoadedScenes())
        roots.insert(roots.end(), s->RootObjects().begin(), s->RootObjects().end());
    return roots;
}

} // namespace detail

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
    CopyContext map;
    return detail::InstantiateMapped(original, parent, worldPositionStays, nullptr, nullptr, map);
}

SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent) {
    // The map is needed only during the copy and is dropped afterwards. The `false` passed below
    // has no effect, since a given position is handled first.
    CopyContext map;
    return detail::InstantiateMapped(original, parent, false, &position, &rotation, map);
}

SceneObject* Instantiate(const Template& original, SceneObject* parent, bool worldPositionStays) {
    // Checked before Root() is dereferenced, so an empty template raises an error that names its
    // path.
    if (!original.Root()) throw MissingReferenceError("template '" + original.Path() + "' is empty");
    return Instantiate(*original.Root(), parent, worldPositionStays);
}

SceneObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent) {
    if (!original.Root()) throw MissingReferenceError("template '" + original.Path() + "' is empty");
    return Instantiate(*original.Root(), position, rotation, parent);
}

void Destroy(SceneObject* object, float delay) {
    if (object) World::Current().Destroy(*object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) World::Current().Destroy(*component, delay);
}
void DestroyImmediate(SceneObject* object) {
    if (object) World::Current().DestroyImmediate(*object);
}
void DestroyImmediate(Component* component) {
    if (component) World::Current().DestroyImmediate(*component);
}
void DontDestroyOnLoad(SceneObject* object) {
    if (object) World::Current().DontDestroyOnLoad(*object);
}

} // namespace engine
