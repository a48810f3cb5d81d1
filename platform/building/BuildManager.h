#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

#include <memory>
#include <vector>

namespace platform::building {

class Piece;

// The catalogue of building pieces: an ordered list of templates, each with a
// Piece on its root, ids unique. A template without a piece, or whose id an
// earlier one has, is left out of the catalogue with an error naming it. The
// last manager to wake is the one Instance() answers.
class BuildManager : public engine::Component {
    ENGINE_TYPE(BuildManager, engine::Component)
public:
    std::vector<engine::AssetRef<engine::Template>> pieces;

    static BuildManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // The catalogue's pieces (on the templates), in order.
    const std::vector<Piece*>& Pieces() const { return catalogue_; }
    // The piece with that id, or null.
    Piece* GetPieceById(int id) const;

    // Reads the template list again (after `pieces` changed).
    void Refresh();

    static void Reflect(engine::TypeBuilder<BuildManager>& t);

private:
    std::vector<Piece*> catalogue_;
};

} // namespace platform::building
