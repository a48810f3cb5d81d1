/*
 * The slow path behind At: searches the entry's object for its creature and records the outcome
 * under the list place.
 */
#include "game/creature/core/ListedCreatures.h"

#include "game/creature/core/Creature.h"

Creature* ListedCreatures::Lookup(std::size_t index, const engine::Ref<engine::SceneObject>& entry) {
    engine::SceneObject* object = entry.Get();
    Creature* creature = object ? object->GetComponent<Creature>() : nullptr;
    if (index >= memory_.size()) memory_.resize(index + 1);
    // A miss is stored with a null creature id, so the next At searches again.
    memory_[index] = Memo{entry.Id(), creature ? creature->Id() : engine::ObjectId{}, creature};
    return creature;
}
