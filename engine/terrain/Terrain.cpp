/*
 * Tracks the enabled terrains in one shared list and answers height queries by turning a world
 * position into fractions of the terrain's size.
 */
#include "engine/terrain/Terrain.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/terrain/TerrainData.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(Terrain)

void Terrain::Reflect(TypeBuilder<Terrain>& t) {
    t.Field("terrainData", &Terrain::terrainData_);
}

namespace {
// Kept in enabling order: disabling the front terrain makes the next one active, and enabling it
// again puts it last.
std::vector<Terrain*>& EnabledTerrains() {
    static std::vector<Terrain*> terrains;
    return terrains;
}
} // namespace

Terrain::Terrain() = default;

Terrain::~Terrain() {
    // Keeps a dangling pointer out of the list; does nothing if OnDisable already removed it.
    std::erase(EnabledTerrains(), this);
}

Terrain* Terrain::ActiveTerrain() {
    return EnabledTerrains().empty() ? nullptr : EnabledTerrains().front();
}

const std::vector<Terrain*>& Terrain::ActiveTerrains() {
    // This is the live list, so enabling or disabling a terrain while looping over it invalidates
    // the iterators.
    return EnabledTerrains();
}

void Terrain::OnEnable() {
    if (std::find(EnabledTerrains().begin(), EnabledTerrains().end(), this) == EnabledTerrains().end())
        EnabledTerrains().push_back(this);
}

void Terrain::OnDisable() {
    std::erase(EnabledTerrains(), this);
}

Vector3 Terrain::GetPosition() const {
    return Object().Position();
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    const TerrainData* data = terrainData_.get();
    if (!data) return 0;
    const Vector3 base = GetPosition();
    const Vector3 size = data->Size();
    // With base.x 100 and size.x 200, x 150 gives 0.25 and x 350 gives 1.25, passed on unclamped;
    // a zero size gives 0 instead of dividing.
    const float u = size.x > 0 ? (worldPosition.x - base.x) / size.x : 0.0f;
    const float v = size.z > 0 ? (worldPosition.z - base.z) / size.z : 0.0f;
    return data->SampleSurfaceHeight(u, v);
}

} // namespace engine
