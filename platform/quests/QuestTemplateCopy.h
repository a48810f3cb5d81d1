#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace platform::quests {

// A copy of a template component's object under `parent`, active, at local
// position zero and local scale one: how the quest interface lays out the
// copies of its templates.
template <class T>
T* CopyBeside(const T& original, engine::SceneObject* parent) {
    T* copy = engine::Instantiate(original, parent);
    engine::SceneObject& o = copy->Object();
    o.SetName(original.Object().Name());
    o.SetLocalPosition(engine::Vector3::Zero());
    o.SetLocalScale(engine::Vector3::One());
    o.SetActive(true);
    return copy;
}

// Takes copies away: hidden at once, destroyed at the end of the frame.
inline void RemoveCopies(std::vector<engine::Ref<engine::SceneObject>>& copies) {
    for (const auto& ref : copies)
        if (engine::SceneObject* o = ref.Get()) {
            o->SetActive(false);
            engine::Destroy(o);
        }
    copies.clear();
}

} // namespace platform::quests
