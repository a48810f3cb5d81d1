/*
 * Builds a catalogue of Piece pointers from the template list when the manager wakes, and answers
 * lookups from it. The pointers lead to the templates' own components, not to copies, and Refresh
 * must run again after the list changes.
 */
#include "platform/building/BuildManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/building/Piece.h"

#include <string>

namespace platform::building {

namespace {
engine::Ref<BuildManager> instance;
}

void BuildManager::Reflect(engine::TypeBuilder<BuildManager>& t) {
    t.Field("pieces", &BuildManager::pieces);
}

ENGINE_REGISTER(BuildManager)

BuildManager* BuildManager::Instance() {
    return instance.Get();
}

void BuildManager::Awake() {
    instance = this;
    Refresh();
}

void BuildManager::OnDestroy() {
    // An older manager destroyed after a newer one woke must not clear the newer one's place.
    if (instance.Get() == this) instance.Reset();
}

void BuildManager::Refresh() {
    // Emptied first, or the old entries would make every id look repeated.
    catalogue_.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const engine::Template* t = pieces[i].get();
        const std::string name = "BuildManager on '" + Object().Name() + "': piece " + std::to_string(i) +
                                 " ('" + (t ? t->Path() : std::string("none")) + "')";
        Piece* piece = t && t->Root() ? t->Root()->GetComponent<Piece>() : nullptr;
        if (!piece) {
            engine::Log::Error(name + " has no Piece on its root; it is left out");
            continue;
        }
        // Searches only what has been accepted so far, so the first holder of an id wins: ids 4,
        // 7, 4 keep the first two.
        if (GetPieceById(piece->id)) {
            engine::Log::Error(name + " repeats the id " + std::to_string(piece->id) + "; it is left out");
            continue;
        }
        catalogue_.push_back(piece);
    }
}

// A linear search that reads each piece's current id.
Piece* BuildManager::GetPieceById(int id) const {
    for (Piece* p : catalogue_)
        if (p->id == id) return p;
    return nullptr;
}

} // namespace platform::building
