/*
 * Ties a placed pond piece to the ground under it through the building system's global piece
 * events. Start covers a piece that already stands, the two listeners cover later events, and
 * these paths lead to SinkTerrain or RiseTerrain. Both work on the terrain that was active in
 * Awake and do nothing when there was none. The static flag PrefsKey::HaveEditTerrain is shared by
 * all instances, so one dug pond keeps the others from digging until a rise clears it.
 */
#include "game/services/terrain/InternalEditTerrainAddon.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/terrain/Terrain.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/terrain/TerrainUtil.h"
#include "game/services/water/WaterSurface.h"
#include "platform/building/BuildingSystem.h"
#include "platform/building/Piece.h"

ENGINE_REGISTER(InternalEditTerrainAddon)

using platform::building::BuildingSystem;
using platform::building::PieceState;

void InternalEditTerrainAddon::Reflect(engine::TypeBuilder<InternalEditTerrainAddon>& t) {
    t.Field("EditTerrain", &InternalEditTerrainAddon::EditTerrain);
    t.Field("BrushSize", &InternalEditTerrainAddon::BrushSize);
    t.Field("BrushOpacity", &InternalEditTerrainAddon::BrushOpacity);
    t.Field("Piece", &InternalEditTerrainAddon::Piece);
    t.Field("currentTerrain", &InternalEditTerrainAddon::currentTerrain);
}

void InternalEditTerrainAddon::Awake() {
    Piece = GetPiece();
    currentTerrain = engine::Terrain::ActiveTerrain();
}

void InternalEditTerrainAddon::Start() {
    // The listener added below hears only later events, so a piece already Placed by now has to be
    // sunk here.
    if (EditTerrain && Piece->State() == PieceState::Placed) SinkTerrain(Object().Position(), 0.0f);
    instantiatedListener_ = BuildingSystem::PieceInstantiated().AddListener(
        [this](platform::building::Piece& part, platform::building::Socket* socket) {
            OnPieceInstantiated(part, socket);
        },
        this);
    destroyedListener_ = BuildingSystem::PieceDestroyed().AddListener(
        [this](platform::building::Piece& part) { OnPieceDestroyed(part); }, this);
}

void InternalEditTerrainAddon::OnDestroy() {
    // An id of 0 means not registered, so destruction before Start removes nothing. The lambdas
    // capture this and must not outlive the component.
    if (instantiatedListener_) BuildingSystem::PieceInstantiated().RemoveListener(instantiatedListener_);
    if (destroyedListener_) BuildingSystem::PieceDestroyed().RemoveListener(destroyedListener_);
    instantiatedListener_ = destroyedListener_ = 0;
}

bool InternalEditTerrainAddon::PlacedAndEditing(const platform::building::Piece& part) const {
    // The events are raised for other pieces too; comparing addresses limits the add-on to its
    // own.
    return &part == Piece.Get() && EditTerrain;
}

void InternalEditTerrainAddon::OnPieceInstantiated(platform::building::Piece& part, platform::building::Socket*) {
    if (PlacedAndEditing(part) && part.State() == PieceState::Placed) SinkTerrain(Object().Position(), 0.0f);
}

void InternalEditTerrainAddon::OnPieceDestroyed(platform::building::Piece& part) {
    // Only a piece in state Removal raises the ground; one destroyed in another state leaves
    // terrain and flag untouched.
    if (PlacedAndEditing(part) && part.State() == PieceState::Removal) RiseTerrain(Object().Position(), 0.0f);
}

void InternalEditTerrainAddon::SinkTerrain(const engine::Vector3&, float) {
    engine::Terrain* terrain = currentTerrain.Get();
    if (!terrain) return;
    // The water plane drops into the hollow every time, also when the ground is already dug.
    engine::SceneObject& water = engine::Require(Object().ChildCount() ? Object().GetChild(0) : nullptr, "water plane");
    engine::Vector3 local = water.LocalPosition();
    // An absolute local height, not a step down, so repeated calls leave the plane at the same
    // depth.
    local.y = -0.4f;
    water.SetLocalPosition(local);
    engine::Require(water.GetComponent<WaterSurface>(), "water surface").ParticlesEffect = true;
    if (PrefsKey::HaveEditTerrain) return;
    PrefsKey::HaveEditTerrain = true;
    TerrainUtil::Sink(*terrain, Object().Position(), BrushOpacity, BrushSize, false);
}

void InternalEditTerrainAddon::RiseTerrain(const engine::Vector3&, float) {
    engine::Terrain* terrain = currentTerrain.Get();
    if (!terrain) return;
    // Clearing the flag lets the next placed pond dig again.
    PrefsKey::HaveEditTerrain = false;
    // On flat ground this undoes the sink: with opacity 1, ground at 10 was sunk to 9, and the
    // rise aims one above the centre, at 10.
    TerrainUtil::Rise(*terrain, Object().Position(), BrushOpacity, BrushSize, false);
}
