#pragma once

// Creating, copying, finding and destroying objects.

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace engine {

namespace detail {
SceneObject* InstantiateMapped(const SceneObject& original, SceneObject* parent, bool worldPositionStays,
                               const Vector3* position, const Quaternion* rotation, CopyContext& map);
std::vector<SceneObject*> LoadedRoots();
} // namespace detail

// A copy of `original` and its whole hierarchy, in the active scene (or under
// `parent`), named original's name + "(Clone)". Handles inside the hierarchy
// point at the copies. Without a parent the copy takes the original's world
// position and rotation; under a parent it keeps the original's local values
// unless `worldPositionStays`.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                         bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(const Template& original, SceneObject* parent = nullptr,
                         bool worldPositionStays = false);
SceneObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr);

// The copy of a component's object; answers the copied component.
template <class T>
T* Instantiate(const T& original, SceneObject* parent = nullptr) {
    CopyContext map;
    SceneObject* copy = detail::InstantiateMapped(original.Object(), parent, false, nullptr, nullptr, map);
    return copy ? static_cast<T*>(map.Map(const_cast<T*>(&original))) : nullptr;
}

// Destroys an object (with its children) or a component at the end of the frame, or `delay` seconds later.
void Destroy(SceneObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);
// Keeps an object's root across scene loads.
void DontDestroyOnLoad(SceneObject* object);

// Every component of type T in the loaded scenes (active objects only unless asked), in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    std::vector<T*> all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (SceneObject* root : detail::LoadedRoots())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive))
            if (includeInactive || t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

} // namespace engine
