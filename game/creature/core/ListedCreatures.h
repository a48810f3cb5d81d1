#pragma once

#include "engine/scene/EngineObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstddef>
#include <vector>

class Creature;

// The creature on each entry of a creature list, remembered by the entry's place
// in the list, so that the scans that walk the whole list on every creature's
// search do not search each object's components again. A remembered creature
// stands while the entry names the same object and the creature is still alive:
// a component taken off its object is destroyed, so its id stops resolving, and
// one added later comes after it, so it stays the object's first creature.
// Anything else (the list changed there, the object or its creature is gone, the
// object held no creature) searches the object again.
class ListedCreatures {
public:
    // The first creature on the object of `entry`, the entry at place `index` of
    // its list; null when the object is gone or holds no creature.
    Creature* At(std::size_t index, const engine::Ref<engine::SceneObject>& entry) {
        if (index < memory_.size()) {
            const Memo& m = memory_[index];
            if (m.object == entry.Id() && engine::EngineObject::Resolve(m.creatureId)) return m.creature;
        }
        return Lookup(index, entry);
    }

private:
    Creature* Lookup(std::size_t index, const engine::Ref<engine::SceneObject>& entry);

    struct Memo {
        engine::ObjectId object;
        engine::ObjectId creatureId; // null: none found, search again
        Creature* creature = nullptr;
    };
    std::vector<Memo> memory_;
};
