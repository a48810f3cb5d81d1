/*
 * Finds the piece through the object both components share, looking it up afresh on each call.
 */
#include "platform/building/PieceAddon.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/building/Piece.h"

namespace platform::building {

ENGINE_REGISTER(PieceAddon)

Piece* PieceAddon::GetPiece() const {
    return GetComponent<Piece>();
}

} // namespace platform::building
