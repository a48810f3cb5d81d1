#pragma once

#include "engine/WorldSystem.h"
#include "engine/scene/Ref.h"
#include "platform/building/PieceEvent.h"

#include <string_view>
#include <vector>

namespace platform::building {

class Piece;
class Socket;

// The building pieces of the running world and the world-wide events about
// them: a piece was instantiated by a builder (with the socket it snapped to,
// or none), a piece is being destroyed by a builder (raised while the piece is
// still there, in its removal or edit state).
class BuildingSystem : public engine::WorldSystem {
public:
    static BuildingSystem& Current();

    static PieceEvent<Piece&, Socket*>& PieceInstantiated() { return Current().instantiated_; }
    static PieceEvent<Piece&>& PieceDestroyed() { return Current().destroyed_; }

    // The enabled pieces in the scene that no builder has destroyed, previews
    // included, in the order they were enabled.
    static std::vector<Piece*> LivePieces();
    // How many of them belong to `category` (ordinal comparison).
    static int CountPieces(std::string_view category);

    void Register(Piece& piece);
    static void Unregister(Piece& piece);

private:
    std::vector<engine::Ref<Piece>> pieces_;
    PieceEvent<Piece&, Socket*> instantiated_;
    PieceEvent<Piece&> destroyed_;
};

} // namespace platform::building
