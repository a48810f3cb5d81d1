#pragma once

#include "engine/scene/LoadContext.h"
#include "engine/scene/Objects.h"
#include "game/creature/core/Creature.h"

namespace primeval::testing {

// Puts a T (a Creature of a test species) in place of the Creature on a copy
// of a creature template, with that creature's values and handles, and enables
// it: `beforeEnable` runs on the new component while the object is inactive.
template <class T, class Prepare>
T* SwapCreature(engine::SceneObject* copy, Prepare&& beforeEnable) {
    Creature* original = copy->GetComponent<Creature>();
    copy->SetActive(false);
    auto* replaced = copy->AddComponent<T>();
    Creature::StaticType().CopyFields(original, replaced, engine::CopyContext());
    engine::DestroyImmediate(original);
    beforeEnable(*replaced);
    copy->SetActive(true);
    return replaced;
}

} // namespace primeval::testing
