#pragma once

#include "engine/scene/Component.h"

namespace platform::building {

class Piece;

// Base of the components that add behaviour to a piece (a pond that digs the
// ground, a light that switches on when placed...): they sit beside the piece,
// read its state and listen to the building system's events.
class PieceAddon : public engine::Component {
    ENGINE_TYPE(PieceAddon, engine::Component)
public:
    // The piece on the same object, or null.
    Piece* GetPiece() const;
};

} // namespace platform::building
