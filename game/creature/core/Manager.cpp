/*
 * Registers the scene-wide creature settings by name, turns layer numbers into masks and caches
 * the terrain at creation, and combines the pause holds of several holders into the one IsPause
 * flag. Awake has to run before anything uses walkableLayer or treeLayer as a mask.
 */
#include "game/creature/core/Manager.h"

#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(Manager)

void Manager::Reflect(engine::TypeBuilder<Manager>& t) {
    t.Field("IsPause", &Manager::IsPause);
    t.Field("UseIK", &Manager::UseIK);
    t.Field("RealtimeGame", &Manager::RealtimeGame);
    t.Field("TimeAfterDead", &Manager::TimeAfterDead);
    t.Field("MaxSlope", &Manager::MaxSlope);
    t.Field("UseRaycast", &Manager::UseRaycast);
    t.Field("HaveWater", &Manager::HaveWater);
    t.Field("walkableLayer", &Manager::walkableLayer);
    t.Field("waterLayer", &Manager::waterLayer);
    t.Field("treeLayer", &Manager::treeLayer);
    t.Field("WaterAlt", &Manager::WaterAlt);
    t.Field("blood", &Manager::blood);
    t.Field("creaturesList", &Manager::creaturesList);
    t.Field("deadList", &Manager::deadList);
    t.Field("playersList", &Manager::playersList);
    t.Field("selected", &Manager::selected);
    t.Field("CameraMode", &Manager::CameraMode);
    t.Field("message", &Manager::message);
    t.Field("T", &Manager::T);
    t.Field("tdata", &Manager::tdata);
    t.Field("tpos", &Manager::tpos);
    t.Field("tres", &Manager::tres);
    t.Field("TreeAddSize", &Manager::TreeAddSize);
    t.Field("environmentState", &Manager::environmentState);
}

// Must run once per loaded value, since it overwrites its own input: layer 8 becomes mask 256, and
// a second run would shift by 256 & 31 = 0 and leave mask 1.
void Manager::Awake() {
    // A shift by the whole number would be undefined past 31; the low five bits
    // are what a shift of a 32-bit mask uses.
    walkableLayer = static_cast<int>(1u << (static_cast<unsigned>(walkableLayer) & 31u));
    treeLayer = static_cast<int>(1u << (static_cast<unsigned>(treeLayer) & 31u));
    // With no active terrain, T, tdata and tpos keep the values they had.
    if (engine::Terrain* terrain = engine::Terrain::ActiveTerrain()) {
        T = terrain;
        tdata = terrain->TerrainDataAsset();
        tpos = terrain->GetPosition();
    }
}

// Menu (1) and RatePrompt (2) together make 3; releasing RatePrompt leaves 1, so IsPause stays
// true. Repeating a hold or a release changes nothing, because holds are bits and not counts.
void Manager::SetPause(PauseHolder holder, bool hold) {
    const unsigned bit = static_cast<unsigned>(holder);
    pauseHolders_ = hold ? pauseHolders_ | bit : pauseHolders_ & ~bit;
    // Recomputed from the holds on each call, so a value written straight to IsPause lasts until
    // the next SetPause.
    IsPause = pauseHolders_ != 0;
}

Manager* Manager::OfMainCamera() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->Object().GetComponent<Manager>() : nullptr;
}
