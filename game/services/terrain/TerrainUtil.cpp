/*
 * Reshapes terrain height maps with square brushes and converts between world points, sample
 * indices and heights. Rise and Sink differ only in sign and meet in Brush, which copies a clipped
 * patch, lets ExpandBrush change the copy and writes it back; Smooth follows the same copy and
 * write path with a blend of its own. Stored heights are normalised, so world heights are divided
 * by the terrain's height before they meet the samples. As a component it also raises the ground
 * under the mouse, on the terrain that Start picked.
 */
#include "game/services/terrain/TerrainUtil.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

#include <algorithm>

ENGINE_REGISTER(TerrainUtil)

using engine::Terrain;
using engine::TerrainData;
using engine::Vector3;

namespace {

// Checks the asset in one place, so the callers can use the reference without a null test of their
// own.
TerrainData& DataOf(const Terrain& terrain) {
    return engine::Require(terrain.TerrainDataAsset().get(), "terrain data");
}

// The sample at an index, clamped into the map, in normalised height as the
// brushes compare it: its world height divided by the terrain's height.
float CentreHeight(const TerrainData& data, const TerrainUtil::Index& index) {
    return data.GetHeight(index[0], index[1]) / data.Size().y;
}

} // namespace

void TerrainUtil::Reflect(engine::TypeBuilder<TerrainUtil>& t) {
    t.Field("currentTerrain", &TerrainUtil::currentTerrain);
}

// Near the low edge the patch shifts inward and keeps its size; at the high edge it is cut. With
// resolution 513 and size 5, centre 1 gives samples 0 to 4, and centre 511 gives base 509 and
// width 4. A centre far beyond the high edge yields a negative width, so callers test Empty()
// before using the patch.
TerrainUtil::Patch TerrainUtil::BrushPatch(int resolution, int x0, int z0, int size) {
    const int half = size / 2;
    Patch p;
    p.xBase = std::max(0, x0 - half);
    p.width = p.xBase + size > resolution ? resolution - p.xBase : size;
    p.zBase = std::max(0, z0 - half);
    p.rows = p.zBase + size > resolution ? resolution - p.zBase : size;
    return p;
}

void TerrainUtil::Brush(Terrain& terrain, const Index& index, float deltaWorld, int size, bool amass) {
    TerrainData& data = DataOf(terrain);
    const Patch patch = BrushPatch(data.HeightmapResolution(), index[0], index[1], size);
    if (patch.Empty()) return;
    Heights heights = data.GetHeights(patch.xBase, patch.zBase, patch.width, patch.rows);
    // Read at the index itself, not from the middle of the patch, since clipping can move that
    // middle away from the index.
    const float initHeight = CentreHeight(data, index);
    // The step is normalised here: on a terrain 200 units high, a change of 1 becomes 0.005.
    ExpandBrush(heights, deltaWorld / data.Size().y, initHeight, patch.rows, patch.width, amass);
    data.SetHeights(patch.xBase, patch.zBase, heights);
}

void TerrainUtil::Rise(Terrain& terrain, const Vector3& point, float opacity, int size, bool amass) {
    Rise(terrain, GetHeightmapIndex(terrain, point), opacity, size, amass);
}

void TerrainUtil::Rise(Terrain& terrain, const Index& index, float opacity, int size, bool amass) {
    Brush(terrain, index, opacity, size, amass);
}

void TerrainUtil::Sink(Terrain& terrain, const Vector3& point, float opacity, int size, bool amass) {
    Sink(terrain, GetHeightmapIndex(terrain, point), opacity, size, amass);
}

void TerrainUtil::Sink(Terrain& terrain, const Index& index, float opacity, int size, bool amass) {
    Brush(terrain, index, -opacity, size, amass);
}

void TerrainUtil::ExpandBrush(Heights& heights, float deltaHeight, float initHeight, int row, int column,
                              bool amass) {
    // The level the centre will reach. Without amass, a sample that has not reached it moves by
    // the full step and may pass it: from centre 0.50 with step 0.01 the level is 0.51, so 0.505
    // becomes 0.515 while 0.52 stays. With amass, every sample in the patch moves.
    const float c = initHeight + deltaHeight;
    // The smaller of the stated and the real size is used, so a count larger than the array cannot
    // lead past its end.
    const int rows = std::min<int>(row, static_cast<int>(heights.size()));
    for (int i = 0; i < rows; ++i) {
        auto& line = heights[i];
        const int columns = std::min<int>(column, static_cast<int>(line.size()));
        for (int k = 0; k < columns; ++k) {
            float& h = line[k];
            if (amass || (deltaHeight > 0 ? h < c : h > c)) h += deltaHeight;
        }
    }
}

void TerrainUtil::Smooth(Terrain& terrain, const Vector3& point, float opacity, int size) {
    Smooth(terrain, GetHeightmapIndex(terrain, point), opacity, size);
}

void TerrainUtil::Smooth(Terrain& terrain, const Index& index, float opacity, int size) {
    // The negated test also catches not-a-number, which then becomes 0.05 like zero and negative
    // values; anything above 1 becomes 1.
    if (opacity > 1.0f || !(opacity > 0.0f)) {
        opacity = opacity > 1.0f ? 1.0f : 0.05f;
        engine::Log::Error(std::string("Smooth方法中的opacity参数的值应该介于 [0.05,1] 之间，强制将其设为：") +
                           engine::FormatFloat(opacity));
    }
    TerrainData& data = DataOf(terrain);
    const Patch patch = BrushPatch(data.HeightmapResolution(), index[0], index[1], size);
    if (patch.Empty()) return;
    Heights heights = data.GetHeights(patch.xBase, patch.zBase, patch.width, patch.rows);
    const int H = patch.rows;
    const int W = patch.width;
    // The blend target is the mean of the patch's four corners, taken before the loop starts to
    // change samples.
    const float avg = (heights[0][0] + heights[0][W - 1] + heights[H - 1][0] + heights[H - 1][W - 1]) / 4.0f;
    const float halfW = static_cast<float>(W) / 2.0f;
    const float halfH = static_cast<float>(H) / 2.0f;
    for (int i = 0; i < H; ++i) {
        for (int k = 0; k < W; ++k) {
            float w = 1.0f;
            // The middle sample skips the triangles and keeps the full weight of 1.
            if (i != H / 2 || k != W / 2) {
                // The patch cut along its diagonals into four triangles; the weight rises
                // from a triangle's outer edge toward the middle as edge distance / half.
                const int j = size - k;
                // With size 10 and an unclipped patch, row 5, column 2 has j = 8 and falls in the
                // left triangle with weight 2 / 5 = 0.4; row 5, column 9 has j = 1 and falls in
                // the right one with 1 / 5 = 0.2. Row 0 and column 0 get weight 0 and stay as they
                // are.
                if (k <= i && i <= j) w = static_cast<float>(k) / halfW;                // left
                else if (i <= k && i <= j) w = static_cast<float>(i) / halfH;           // top
                else if (i <= k) w = static_cast<float>(j) / halfW;                     // right
                else w = static_cast<float>(size - i) / halfH;                          // bottom
                // A patch clipped at the map's edge can put a sample past the middle of
                // its triangle; keep such weights within a full blend.
                w = std::clamp(w, 0.0f, 1.0f);
            }
            float& h = heights[i][k];
            // Moves the sample a fraction opacity * w of the way to the mean; at 1 it lands on the
            // mean.
            h = h + opacity * (avg - h) * w;
        }
    }
    data.SetHeights(patch.xBase, patch.zBase, heights);
}

void TerrainUtil::Flatten(Terrain& terrain, float height) {
    TerrainData& data = DataOf(terrain);
    const int r = data.HeightmapResolution();
    // The height is in world units above the terrain's base: 50 on a terrain 200 high fills the
    // map with 0.25.
    data.SetHeights(0, 0, Heights(r, std::vector<float>(r, height / data.Size().y)));
}

void TerrainUtil::SetHeights(Terrain& terrain, const Heights& heights, int xBase, int yBase) {
    // Heights pass through unscaled, so they must already be normalised, unlike the argument of
    // Flatten.
    DataOf(terrain).SetHeights(xBase, yBase, heights);
}

TerrainUtil::Heights TerrainUtil::GetHeightMap(Terrain& terrain, int xBase, int yBase, int width,
                                               int height) {
    const TerrainData& data = DataOf(terrain);
    // A sum of 0, as when all four arguments are 0, asks for the whole map.
    if (xBase + yBase + width + height == 0) {
        const int r = data.HeightmapResolution();
        return data.GetHeights(0, 0, r, r);
    }
    return data.GetHeights(xBase, yBase, width, height);
}

TerrainUtil::Index TerrainUtil::GetHeightmapIndex(const Terrain& terrain, const Vector3& point) {
    const TerrainData& data = DataOf(terrain);
    const Vector3 origin = terrain.GetPosition();
    const float r = static_cast<float>(data.HeightmapResolution());
    // Scaled by the resolution (not resolution - 1) and truncated toward zero.
    return {static_cast<int>((point.x - origin.x) / data.Size().x * r),
            static_cast<int>((point.z - origin.z) / data.Size().z * r)};
}

Vector3 TerrainUtil::GetRelativePosition(const Terrain& terrain, const engine::SceneObject& go) {
    return go.Position() - terrain.GetPosition();
}

float TerrainUtil::GetPointHeight(const Terrain& terrain, const Vector3& point, bool vertex) {
    // Without vertex the terrain samples at the point itself; with it, the answer is the height of
    // the stored sample the point's index selects.
    if (!vertex) return terrain.SampleHeight(point);
    const Index index = GetHeightmapIndex(terrain, point);
    return DataOf(terrain).GetHeight(index[0], index[1]);
}

void TerrainUtil::Rise_Old(Terrain& terrain, const std::vector<int>& index, float opacity, int size,
                           bool amass) {
    if (index.size() != 2) {
        engine::Log::Error("参数错误！");
        return;
    }
    TerrainData& data = DataOf(terrain);
    const int r = data.HeightmapResolution();
    // Copies and rewrites the whole map whatever the brush size, so the cost grows with the
    // resolution, not with the brush.
    Heights map = data.GetHeights(0, 0, r, r);
    ExpandBrush_Old(map, index, opacity / data.Size().y, size, amass, r, r);
    data.SetHeights(0, 0, map);
}

void TerrainUtil::ExpandBrush_Old(Heights& heights, const std::vector<int>& index, float deltaHeight, int size,
                                  bool amass, int xMax, int yMax) {
    const int rows = std::min<int>(xMax, static_cast<int>(heights.size()));
    if (index.size() != 2 || rows <= 0) return;
    // The column count comes from the first row and is used for all of them, so no row may be
    // shorter than the first.
    const int columns = std::min<int>(yMax, static_cast<int>(heights[0].size()));
    if (columns <= 0 || size < 0) return;
    // The centre read stays inside the array, like the brushes' own.
    const float initHeight = heights[std::clamp(index[0], 0, rows - 1)][std::clamp(index[1], 0, columns - 1)];
    const float c = initHeight + deltaHeight;
    const int half = size / 2;
    // Both ends are included, so sizes 4 and 5 both cover five samples a side.
    for (int a = -half; a <= half; ++a) {
        const int row = index[0] + a;
        // Samples off the map are skipped, so the brush shrinks at every edge, where BrushPatch
        // would shift it at the low ones.
        if (row < 0 || row >= rows) continue;
        for (int b = -half; b <= half; ++b) {
            const int column = index[1] + b;
            if (column < 0 || column >= columns) continue;
            float& h = heights[row][column];
            if (amass || (deltaHeight > 0 ? h < c : h > c)) h += deltaHeight;
        }
    }
}

void TerrainUtil::Start() {
    currentTerrain = Terrain::ActiveTerrain();
}

void TerrainUtil::Update() {
    // True for as long as the button is held, so the code below runs on each such frame.
    if (!engine::Input::GetMouseButton(0)) return;
    engine::Log::Info(" ============= Down");
    const engine::Camera& camera = engine::Require(engine::Camera::Main(), "main camera");
    const engine::Ray ray = camera.ScreenPointToRay(engine::Input::MousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 1000.0f)) return;
    engine::Log::Info(" ============= Rise");
    Terrain& terrain = *currentTerrain;
    // With amass set, each held frame adds another world unit to the patch, so the total depends
    // on the frame rate. The point comes from whichever collider the ray hit, which need not be
    // the terrain.
    Rise(terrain, GetHeightmapIndex(terrain, hit.point), 1.0f, 10, true);
}
