#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace platform::building {

// Keeps the placed pieces of a scene in the preference store, under its own key,
// as JSON: {"pieces": [{"id": 3, "position": [x, y, z], "rotation": [x, y, z, w]}, ...]}.
// Save writes every live piece that is not a preview (aimed-at pieces count as
// placed), in the order they were enabled; Load places a copy of the catalogue
// piece of each entry, in the placed state, without raising the instantiated
// event (nothing new was built). With loadOnStart the stored pieces are placed
// when the storage starts. Bad stored data is logged as an error naming the key,
// the entry and the field; a bad entry is skipped, the others load. The last
// storage to wake is the one Instance() answers.
class BuildStorage : public engine::Component {
    ENGINE_TYPE(BuildStorage, engine::Component)
public:
    static constexpr std::string_view kDefaultKey = "BuildStorage_PlacedPieces";

    std::string storageKey = std::string(kDefaultKey);
    bool loadOnStart = true;

    static BuildStorage* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Stores the placed pieces now (also callable by name from content).
    void Save();
    // Places the stored pieces; answers how many were placed.
    int Load();
    bool HasStoredPieces() const;
    void DeleteStoredPieces();

    static void Reflect(engine::TypeBuilder<BuildStorage>& t);
};

} // namespace platform::building
