/*
 * Picks the terrain data the collider uses, its own reference first and otherwise that of a
 * Terrain on the same object, and describes it as a height field whose data may be null.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

ENGINE_REGISTER(TerrainCollider)

void TerrainCollider::Reflect(TypeBuilder<TerrainCollider>& t) {
    t.Field("terrainData", &TerrainCollider::terrainData_);
}

TerrainCollider::TerrainCollider() = default;
TerrainCollider::~TerrainCollider() = default;

TerrainData* TerrainCollider::Data() const {
    if (terrainData_) return terrainData_.get();
    // Looked up on each call and not cached, so a Terrain that is given other data counts from the
    // next call on.
    if (const Terrain* t = Object().GetComponent<Terrain>()) return t->TerrainDataAsset().get();
    return nullptr;
}

AssetRef<TerrainData> TerrainCollider::DataAsset() const {
    if (terrainData_) return terrainData_;
    if (const Terrain* t = Object().GetComponent<Terrain>()) return t->TerrainDataAsset();
    return nullptr;
}

void TerrainCollider::SetTerrainData(AssetRef<TerrainData> data) {
    terrainData_ = std::move(data);
    ShapeChanged();
}

ColliderShape TerrainCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Heightfield;
    s.terrain = Data();
    return s;
}

} // namespace engine
