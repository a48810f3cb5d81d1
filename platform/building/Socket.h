#pragma once

#include "engine/scene/Component.h"

namespace platform::building {

class Piece;

// A point of a placed piece that other pieces snap to: a placement ray that
// meets the world within `radius` of it puts the preview on the socket's position.
class Socket : public engine::Component {
    ENGINE_TYPE(Socket, engine::Component)
public:
    float radius = 0.5f;

    // The piece it belongs to, or null.
    Piece* OwnerPiece() const;

    static void Reflect(engine::TypeBuilder<Socket>& t);
};

} // namespace platform::building
