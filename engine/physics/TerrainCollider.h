#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

// The height field of a terrain as a static collider. Its data is its own
// `terrainData`, or that of the Terrain on the same object. It follows every
// edit of the data: the next query or fixed step sees the new heights.
class TerrainCollider : public Collider {
    ENGINE_TYPE(TerrainCollider, Collider)
public:
    TerrainCollider();
    ~TerrainCollider() override;

    // The data in use (own, else the Terrain's on this object), or null.
    TerrainData* Data() const;
    AssetRef<TerrainData> DataAsset() const;
    const AssetRef<TerrainData>& TerrainDataAsset() const { return terrainData_; }
    void SetTerrainData(AssetRef<TerrainData> data);

    ColliderShape Shape() const override;
    static void Reflect(TypeBuilder<TerrainCollider>& t);

private:
    AssetRef<TerrainData> terrainData_;
};

} // namespace engine
