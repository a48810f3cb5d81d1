#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <vector>

namespace engine {
class SceneObject;
class Terrain;
} // namespace engine

// Edits a terrain's height map in place: raises or sinks a square patch of
// samples around a point, smooths a patch toward its corners' level, flattens
// the map, and converts between world points and height-map indices.
//
// Heights are normalised 0..1 and addressed [z index][x index]. A brush of size
// s around index (x0, z0) covers s x s samples from (x0 - s/2, z0 - s/2): for an
// even size it reaches one sample farther toward the low side. At the low edge
// the start moves to 0 and the size is kept; at the high edge the patch shrinks.
// The brushes never read or write outside the map.
//
// As a component it is a development aid: while mouse button 0 is held it
// raises a 10 x 10 patch under the pointer by one world unit every frame.
class TerrainUtil : public engine::Component {
    ENGINE_TYPE(TerrainUtil, engine::Component)
public:
    // A height-map index: x index (along the terrain's x) and z index.
    using Index = std::array<int, 2>;
    using Heights = std::vector<std::vector<float>>;

    // The samples a brush covers: `rows` x `width` from x index `xBase`, z index `zBase`.
    struct Patch {
        int xBase = 0;
        int zBase = 0;
        int width = 0;
        int rows = 0;
        bool Empty() const { return width <= 0 || rows <= 0; }
    };

    // The scene's terrain, found on start.
    engine::Ref<engine::Terrain> currentTerrain;

    // The patch of a brush of `size` at (x0, z0) on a map of `resolution` samples a side;
    // empty when it starts at or beyond the far edge or the size is not positive.
    static Patch BrushPatch(int resolution, int x0, int z0, int size);

    // Raise (Sink: lower) the brush's patch by `opacity` world units; see ExpandBrush for amass.
    static void Rise(engine::Terrain& terrain, const engine::Vector3& point, float opacity, int size,
                     bool amass);
    static void Rise(engine::Terrain& terrain, const Index& index, float opacity, int size, bool amass);
    static void Sink(engine::Terrain& terrain, const engine::Vector3& point, float opacity, int size,
                     bool amass);
    static void Sink(engine::Terrain& terrain, const Index& index, float opacity, int size, bool amass);
    // Moves the patch toward the mean of its four corners, fully at its centre and
    // fading toward its edges. An opacity outside (0, 1] is clamped to 0.05..1 and logged.
    static void Smooth(engine::Terrain& terrain, const engine::Vector3& point, float opacity, int size);
    static void Smooth(engine::Terrain& terrain, const Index& index, float opacity, int size);
    // Every sample of the map at `height` world units.
    static void Flatten(engine::Terrain& terrain, float height);
    static void SetHeights(engine::Terrain& terrain, const Heights& heights, int xBase, int yBase);
    // [height][width] samples from (xBase, yBase); all four zero gives the whole map.
    static Heights GetHeightMap(engine::Terrain& terrain, int xBase, int yBase, int width, int height);
    // The index of a world point: offset from the terrain / size x resolution, truncated.
    // A point outside the terrain gives an index outside the map.
    static Index GetHeightmapIndex(const engine::Terrain& terrain, const engine::Vector3& point);
    static engine::Vector3 GetRelativePosition(const engine::Terrain& terrain, const engine::SceneObject& go);
    // World height above the terrain's base: interpolated at the point, or (vertex) the
    // height of the sample at the point's index, clamped into the map.
    static float GetPointHeight(const engine::Terrain& terrain, const engine::Vector3& point, bool vertex);
    // Per sample of the first row x column entries, with c = initHeight + deltaHeight:
    // amass moves every sample by deltaHeight; otherwise a rise moves only samples below
    // c, a sink only samples above c.
    static void ExpandBrush(Heights& heights, float deltaHeight, float initHeight, int row, int column,
                            bool amass);

    // The older whole-map form: `index` must hold exactly (row, column).
    void Rise_Old(engine::Terrain& terrain, const std::vector<int>& index, float opacity, int size,
                  bool amass);
    void ExpandBrush_Old(Heights& heights, const std::vector<int>& index, float deltaHeight, int size,
                         bool amass, int xMax, int yMax);

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TerrainUtil>& t);

private:
    static void Brush(engine::Terrain& terrain, const Index& index, float deltaWorld, int size, bool amass);
};
