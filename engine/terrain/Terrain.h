#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

#include <vector>

namespace engine {

class TerrainData;

// A terrain placed in the scene: its data spans from the object's position
// along +x and +z (the object's rotation and scale are not used). Its collider
// is a TerrainCollider on the same object.
class Terrain : public Component {
    ENGINE_TYPE(Terrain, Component)
public:
    Terrain();
    ~Terrain() override;

    // The first enabled terrain of the loaded scenes, or null.
    static Terrain* ActiveTerrain();
    static const std::vector<Terrain*>& ActiveTerrains();

    const AssetRef<TerrainData>& TerrainDataAsset() const { return terrainData_; }
    void SetTerrainData(AssetRef<TerrainData> data) { terrainData_ = std::move(data); }
    // The terrain's world position (its base corner).
    Vector3 GetPosition() const;
    // The height of the surface below or above `worldPosition`, relative to the
    // terrain's base (add GetPosition().y for a world height); points outside the
    // terrain take the nearest edge. The surface is the collider's: a ray down on
    // the terrain meets it at this height plus the base.
    float SampleHeight(const Vector3& worldPosition) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Terrain>& t);

private:
    AssetRef<TerrainData> terrainData_;
};

} // namespace engine
