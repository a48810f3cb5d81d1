/*
 * Holds a piece's catalogue data and state, switches its colliders as it enters or leaves preview,
 * and enters or leaves the BuildingSystem list as it is enabled or disabled.
 */
#include "platform/building/Piece.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/building/BuildingSystem.h"
#include "platform/building/Socket.h"

namespace platform::building {

void Piece::Reflect(engine::TypeBuilder<Piece>& t) {
    t.Field("id", &Piece::id);
    t.Field("category", &Piece::category);
    t.Field("icon", &Piece::icon);
    t.Field("rotationAxis", &Piece::rotationAxis);
    t.Field("state", &Piece::state);
}

ENGINE_REGISTER(Piece)

const std::string& Piece::PieceName() const {
    return Object().Name();
}

void Piece::ChangeState(PieceState newState) {
    const bool wasPreview = state == PieceState::Preview;
    state = newState;
    const bool isPreview = state == PieceState::Preview;
    // Colliders are touched only when the preview side changes: Placed to Removal leaves them
    // alone, Placed to Preview turns them off, and Preview to Placed turns them all on, whatever
    // each was set to before.
    if (wasPreview != isPreview)
        for (engine::Collider* c : Object().GetComponentsInChildren<engine::Collider>(true))
            c->SetEnabled(!isPreview);
}

std::vector<Socket*> Piece::Sockets() const {
    return Object().GetComponentsInChildren<Socket>();
}

void Piece::OnEnable() {
    BuildingSystem::Current().Register(*this);
}

void Piece::OnDisable() {
    BuildingSystem::Unregister(*this);
}

} // namespace platform::building
