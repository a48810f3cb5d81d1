#pragma once

#include "engine/core/Event.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "platform/building/PieceAddon.h"

namespace engine {
class Terrain;
}
namespace platform::building {
class Piece;
class Socket;
} // namespace platform::building

// The pond piece's add-on: when the pond is placed it lowers its water plane (the
// object's first child) into the ground and sinks the terrain under it, once per
// run; when the pond is removed it raises the terrain again. Terrain edits last
// for the run, and so does the flag that says the terrain is sunk, so a pond
// restored by a reloaded home scene does not dig a second time.
class InternalEditTerrainAddon : public platform::building::PieceAddon {
    ENGINE_TYPE(InternalEditTerrainAddon, platform::building::PieceAddon)
public:
    bool EditTerrain = true;
    // Side of the square patch of height-map samples.
    int BrushSize = 5;
    // Height change in world units.
    float BrushOpacity = 1.0f;
    engine::Ref<platform::building::Piece> Piece;
    engine::Ref<engine::Terrain> currentTerrain;

    void OnPieceInstantiated(platform::building::Piece& part, platform::building::Socket* socket);
    void OnPieceDestroyed(platform::building::Piece& part);
    // Both use the add-on's own position, opacity and size; the arguments are not read.
    // The sink runs to its end at once: it waits for nothing.
    void SinkTerrain(const engine::Vector3& position, float radius);
    void RiseTerrain(const engine::Vector3& position, float radius);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<InternalEditTerrainAddon>& t);

private:
    bool PlacedAndEditing(const platform::building::Piece& part) const;
    engine::ListenerId instantiatedListener_ = 0;
    engine::ListenerId destroyedListener_ = 0;
};
