/*
 * Exposes the snap radius as a field and finds the owning piece by searching upwards from the
 * socket's object.
 */
#include "platform/building/Socket.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/building/Piece.h"

namespace platform::building {

void Socket::Reflect(engine::TypeBuilder<Socket>& t) {
    t.Field("radius", &Socket::radius);
}

ENGINE_REGISTER(Socket)

Piece* Socket::OwnerPiece() const {
    return Object().GetComponentInParent<Piece>(true);
}

} // namespace platform::building
