/*
 * Answers walkability queries straight from the height data of the active terrains, without
 * building a mesh. The queries rest on Walkable, which finds the terrain at a point, compares its
 * steepness with the slope limit and yields the surface point and normal. SamplePosition tries
 * many points and keeps the nearest, while Raycast steps along a line until a point fails. No
 * state is kept between calls.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshSettings.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// At most this many grid samples along each axis in one search, and steps in one walk.
constexpr int kMaxSamplesPerAxis = 257;
// A way that would need more steps is still walked to its end, but in 65536 equal steps that are
// wider than half a cell.
constexpr int kMaxWalkSteps = 1 << 16;

// Tests bit 0: AllAreas (-1) has every bit set and passes, while a mask of 2 does not.
bool HasWalkableArea(int areaMask) {
    return (areaMask & (1 << NavMesh::kWalkableArea)) != 0;
}

// The terrain under (x, z) and the normalised coordinates there.
const Terrain* TerrainAt(float x, float z, float& u, float& v) {
    // The first terrain that contains the point wins where several overlap, and borders count as
    // inside. `u` and `v` are also written for terrains that do not match, so they mean something
    // only when the result is not null.
    for (const Terrain* terrain : Terrain::ActiveTerrains()) {
        const TerrainData* data = terrain->TerrainDataAsset().get();
        if (!data) continue;
        const Vector3 base = terrain->GetPosition();
        const Vector3 size = data->Size();
        if (size.x <= 0 || size.z <= 0) continue;
        u = (x - base.x) / size.x;
        v = (z - base.z) / size.z;
        if (u >= 0 && u <= 1 && v >= 0 && v <= 1) return terrain;
    }
    return nullptr;
}

bool Walkable(float x, float z, float maxSlope, Vector3& surface, Vector3& normal) {
    float u = 0, v = 0;
    const Terrain* terrain = TerrainAt(x, z, u, v);
    if (!terrain) return false;
    const TerrainData& data = *terrain->TerrainDataAsset();
    // The limit itself is not walkable. In this negated form a NaN steepness is rejected too.
    if (!(data.GetSteepness(u, v) < maxSlope)) return false;
    // The sampled height is relative to the terrain, so the terrain's own y is added.
    surface = Vector3(x, terrain->GetPosition().y + data.SampleSurfaceHeight(u, v), z);
    normal = data.GetInterpolatedNormal(u, v);
    return true;
}

// The spacing of a terrain's samples along x and z.
void CellSize(const Terrain& terrain, float& cellX, float& cellZ) {
    const TerrainData& data = *terrain.TerrainDataAsset();
    // n samples enclose n - 1 cells: 513 samples over a size of 1024 give cells of 2. The minimum
    // of 1 prevents a division by zero.
    const float cells = static_cast<float>(std::max(1, data.HeightmapResolution() - 1));
    cellX = data.Size().x / cells;
    cellZ = data.Size().z / cells;
}

void Found(NavMeshHit& hit, const Vector3& position, const Vector3& normal, float distance) {
    hit.position = position;
    hit.normal = normal;
    hit.distance = distance;
    hit.mask = 1 << NavMesh::kWalkableArea;
    hit.hit = true;
}

} // namespace

float NavMesh::MaxSlope() {
    const NavMeshSettings* settings = NavMeshSettings::Active();
    return settings ? settings->agentSlope : kDefaultMaxSlope;
}

bool NavMesh::IsWalkable(float x, float z, Vector3* surface) {
    Vector3 point, normal;
    if (!Walkable(x, z, MaxSlope(), point, normal)) return false;
    if (surface) *surface = point;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    // The hit is already reset here, so a refused query returns an empty one. The negated test
    // also turns away a NaN distance.
    if (!HasWalkableArea(areaMask) || !(maxDistance >= 0)) return false;
    const float maxSlope = MaxSlope();
    const double limit = static_cast<double>(maxDistance) * maxDistance;
    double best = limit;
    bool found = false;
    auto consider = [&](float x, float z) {
        Vector3 point, normal;
        if (!Walkable(x, z, maxSlope, point, normal)) return;
        const double d = (point - source).SqrMagnitude();
        // `best` starts at the limit, so a point exactly at maxDistance still counts. On a tie the
        // earlier point stays, which keeps the result independent of rounding in the square root.
        if (d > best || (found && d == best)) return;
        best = d;
        found = true;
        Found(hit, point, normal, static_cast<float>(std::sqrt(d)));
    };
    // Going first gives the point straight below or above the source the win in a tie; a grid
    // point that is nearer in 3D still replaces it.
    consider(source.x, source.z);
    for (const Terrain* terrain : Terrain::ActiveTerrains()) {
        if (!terrain->TerrainDataAsset()) continue;
        const int samples = terrain->TerrainDataAsset()->HeightmapResolution();
        const Vector3 base = terrain->GetPosition();
        float cellX = 0, cellZ = 0;
        CellSize(*terrain, cellX, cellZ);
        if (!(cellX > 0 && cellZ > 0)) continue;
        // The grid indices inside the square around the source, thinned to a bounded count.
        auto range = [&](float centre, float origin, float cell, int& first, int& last, int& stride) {
            // With centre 10, distance 3, origin 0 and cell 2, lo is ceil(3.5) = 4 and hi is
            // floor(6.5) = 6, so the samples at 8, 10 and 12 are tried. Clamping in double comes
            // before the cast because a huge maxDistance would not fit an int.
            const double lo = std::ceil((static_cast<double>(centre) - maxDistance - origin) / cell);
            const double hi = std::floor((static_cast<double>(centre) + maxDistance - origin) / cell);
            first = static_cast<int>(std::clamp(lo, 0.0, static_cast<double>(samples - 1)));
            last = static_cast<int>(std::clamp(hi, 0.0, static_cast<double>(samples - 1)));
            // A span of 1024 indices gives a stride of 4, while spans below 512 keep every sample.
            stride = std::max(1, (last - first) / (kMaxSamplesPerAxis - 1));
            // Uses the unclamped bounds, since clamping would turn a square that lies wholly off
            // the terrain into its edge samples.
            return lo <= samples - 1 && hi >= 0;
        };
        int x0, x1, xs, z0, z1, zs;
        if (!range(source.x, base.x, cellX, x0, x1, xs) || !range(source.z, base.z, cellZ, z0, z1, zs))
            continue;
        for (int iz = z0; iz <= z1; iz += zs)
            for (int ix = x0; ix <= x1; ix += xs)
                consider(base.x + static_cast<float>(ix) * cellX, base.z + static_cast<float>(iz) * cellZ);
    }
    return found;
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    const float maxSlope = MaxSlope();
    Vector3 last, normal;
    // On success this also fills `last` and `normal` with the source's surface point, which the
    // walk needs if its first step fails or if there are no steps.
    if (!HasWalkableArea(areaMask) || !Walkable(source.x, source.z, maxSlope, last, normal)) {
        Found(hit, source, Vector3::Up(), 0.0f);
        return true;
    }
    const float dx = target.x - source.x;
    const float dz = target.z - source.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    float u = 0, v = 0;
    float cellX = 0, cellZ = 0;
    // TerrainAt cannot return null here, because Walkable has just found a terrain at the same
    // point. This terrain's cells set the step for the whole way, even where it crosses onto
    // another.
    CellSize(*TerrainAt(source.x, source.z, u, v), cellX, cellZ);
    // Half the smaller spacing, so that within the step cap no cell is stepped over along either
    // axis.
    const float step = std::min(cellX, cellZ) * 0.5f;
    int steps = 0;
    if (length > 0 && step > 0)
        steps =
            static_cast<int>(std::min<double>(kMaxWalkSteps, std::ceil(static_cast<double>(length) / step)));
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        Vector3 point, pointNormal;
        // If length is 10 in 10 steps and k = 4 fails, the hit is the point of step 3 at distance
        // 3. Its normal is horizontal and points back toward the source.
        if (!Walkable(source.x + dx * t, source.z + dz * t, maxSlope, point, pointNormal)) {
            const float back = length > 0 ? 1.0f / length : 0.0f;
            Found(hit, last, Vector3(-dx * back, 0.0f, -dz * back),
                  length * static_cast<float>(k - 1) / static_cast<float>(steps));
            return true;
        }
        last = point;
        normal = pointNormal;
    }
    // Filled in by hand because Found would mark the hit as blocked. The distance is measured
    // along the ground plane and ignores height.
    hit.position = last;
    hit.normal = normal;
    hit.distance = length;
    hit.mask = 1 << kWalkableArea;
    hit.hit = false;
    return false;
}

} // namespace engine
