/*
 * Stores a terrain's heights and detail densities in flat row-by-row arrays and answers queries by
 * sample index or by normalised position. Interpolated queries turn a position into a cell and an
 * offset with Cell, read the corners through Sample or SampleNormal, and scale heights by size_.y
 * last. Setters bump version_, which marks cached normals as stale, so code that writes the arrays
 * directly has to bump it too. Loading fills plain fields first, then sizes the arrays from them,
 * then takes the heights from one source or leaves the map flat.
 */
#include "engine/terrain/TerrainData.h"

#include "engine/core/Error.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

ENGINE_REGISTER(TerrainData)

void TerrainData::Reflect(TypeBuilder<TerrainData>& t) {
    t.Field("heightmapResolution", &TerrainData::resolution_);
    t.Field("size", &TerrainData::size_);
    t.Field("detailResolution", &TerrainData::detailResolution_);
    t.Field("detailLayerCount", &TerrainData::detailLayerCount_);
    // Content rows land in contentHeights_, not in heights_; LoadFromJson checks, clamps and
    // copies them afterwards.
    t.Field("heights", &TerrainData::contentHeights_);
    t.Field("heightsFile", &TerrainData::heightsFile_);
    t.Field("generator", &TerrainData::generator_);
}

TerrainData::TerrainData() {
    heights_.assign(static_cast<std::size_t>(resolution_) * resolution_, 0.0f);
}

TerrainData::~TerrainData() = default;

// Discards the old heights even when the resolution is unchanged. The assignment may reallocate,
// so a pointer taken earlier from HeightData() must be fetched again.
void TerrainData::SetHeightmapResolution(int resolution) {
    // With one sample per side, the spacing size / (resolution - 1) would divide by zero and Cell
    // would have no second sample to blend with.
    if (resolution < 2)
        throw std::invalid_argument("TerrainData: the height map needs at least 2 samples per side");
    resolution_ = resolution;
    heights_.assign(static_cast<std::size_t>(resolution) * resolution, 0.0f);
    ++version_;
}

void TerrainData::SetSize(const Vector3& size) {
    size_ = size;
    ++version_;
}

// A rectangle may end exactly at the limit: on a 33-wide map, xBase 30 with width 3 passes and
// width 4 throws. An empty rectangle passes too, even with its base at the limit.
void TerrainData::CheckRect(const char* what, int xBase, int yBase, int width, int height, int limit) const {
    if (xBase < 0 || yBase < 0 || width < 0 || height < 0 || xBase + width > limit ||
        yBase + height > limit) {
        throw std::out_of_range(std::string("TerrainData.") + what + ": the rectangle at (" +
                                std::to_string(xBase) + ", " + std::to_string(yBase) + ") of " +
                                std::to_string(width) + " x " + std::to_string(height) + " leaves the " +
                                std::to_string(limit) + " x " + std::to_string(limit) + " map of '" + Name() +
                                "'");
    }
}

std::vector<std::vector<float>> TerrainData::GetHeights(int xBase, int yBase, int width, int height) const {
    CheckRect("GetHeights", xBase, yBase, width, height, resolution_);
    std::vector<std::vector<float>> out(static_cast<std::size_t>(height), std::vector<float>(width));
    for (int z = 0; z < height; ++z)
        std::copy_n(heights_.begin() + (static_cast<std::size_t>(yBase + z) * resolution_ + xBase), width,
                    out[z].begin());
    return out;
}

// Validates the row lengths and the rectangle before the first write, so a throw leaves the map
// and its version untouched. An empty input writes nothing but still bumps the version if its base
// is in range.
void TerrainData::SetHeights(int xBase, int yBase, const std::vector<std::vector<float>>& heights) {
    const int rows = static_cast<int>(heights.size());
    const int width = rows ? static_cast<int>(heights[0].size()) : 0;
    for (const auto& row : heights)
        if (static_cast<int>(row.size()) != width)
            throw std::invalid_argument("TerrainData.SetHeights: every row must have the same length");
    CheckRect("SetHeights", xBase, yBase, width, rows, resolution_);
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < width; ++x)
            heights_[static_cast<std::size_t>(yBase + z) * resolution_ + xBase + x] =
                Mathf::Clamp01(heights[z][x]);
    ++version_;
}

// Clamping repeats the border sample outside the map: on 33 samples per side, index -1 reads 0 and
// index 40 reads 32.
float TerrainData::Sample(int x, int z) const {
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[static_cast<std::size_t>(z) * resolution_ + x];
}

float TerrainData::GetNormalisedHeight(int x, int z) const {
    return Sample(x, z);
}

float TerrainData::GetHeight(int x, int z) const {
    return Sample(x, z) * size_.y;
}

namespace {
// The cell of normalised coordinate u on a map of `res` samples and the place inside it.
void Cell(float u, int res, int& i, float& f) {
    const float g = Mathf::Clamp01(u) * static_cast<float>(res - 1);
    // The cap keeps i + 1 a valid sample at the far edge. With 33 samples, u = 1 gives g = 32, so
    // i becomes 31 and f becomes 1, instead of cell 32 with f = 0.
    i = std::min(static_cast<int>(std::floor(g)), res - 2);
    f = g - static_cast<float>(i);
}
} // namespace

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    int x, z;
    float fx, fz;
    Cell(u, resolution_, x, fx);
    Cell(v, resolution_, z, fz);
    const float h0 = Mathf::LerpUnclamped(Sample(x, z), Sample(x + 1, z), fx);
    const float h1 = Mathf::LerpUnclamped(Sample(x, z + 1), Sample(x + 1, z + 1), fx);
    return Mathf::LerpUnclamped(h0, h1, fz) * size_.y;
}

float TerrainData::SampleSurfaceHeight(float u, float v) const {
    int x, z;
    float fx, fz;
    Cell(u, resolution_, x, fx);
    Cell(v, resolution_, z, fz);
    float h;
    // The diagonal is the line fx + fz = 1, and each side is a plane built from its own
    // right-angle corner. With corner heights of 0 except 1 at (x + 1, z + 1), the middle of the
    // cell gives 0 here, while the bilinear GetInterpolatedHeight gives 0.25 (before size_.y).
    if (fx + fz <= 1.0f) {
        const float h00 = Sample(x, z);
        h = h00 + (Sample(x + 1, z) - h00) * fx + (Sample(x, z + 1) - h00) * fz;
    } else {
        const float h11 = Sample(x + 1, z + 1);
        h = h11 + (Sample(x, z + 1) - h11) * (1.0f - fx) + (Sample(x + 1, z) - h11) * (1.0f - fz);
    }
    return h * size_.y;
}

// Although const, this fills the mutable cache, so calls from several threads on one object need
// outside locking.
Vector3 TerrainData::SampleNormal(int x, int z) const {
    if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) return ComputeNormal(x, z);
    const std::size_t cells = static_cast<std::size_t>(resolution_) * resolution_;
    // Sizes the cache on first use or after the sample count changed. Stamp 0 differs from
    // version_, which starts at 1 and counts up, so new entries are computed when first read.
    if (normals_.size() != cells) {
        normals_.assign(cells, Vector3::Zero());
        normalVersions_.assign(cells, 0u);
    }
    const std::size_t i = static_cast<std::size_t>(z) * resolution_ + x;
    if (normalVersions_[i] != version_) {
        normals_[i] = ComputeNormal(x, z);
        normalVersions_[i] = version_;
    }
    return normals_[i];
}

Vector3 TerrainData::ComputeNormal(int x, int z) const {
    const float dx = size_.x / static_cast<float>(resolution_ - 1);
    const float dz = size_.z / static_cast<float>(resolution_ - 1);
    // Inside the map the slope spans two cells; at a border the missing neighbour is replaced by
    // the sample itself, leaving one cell, and x1 - x0 shrinks from 2 to 1 to match.
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, resolution_ - 1);
    const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, resolution_ - 1);
    const float sx = (Sample(x1, z) - Sample(x0, z)) * size_.y / (dx * static_cast<float>(x1 - x0));
    const float sz = (Sample(x, z1) - Sample(x, z0)) * size_.y / (dz * static_cast<float>(z1 - z0));
    // For a surface y = h(x, z) the upward normal is (-dh/dx, 1, -dh/dz). A rise of 1 unit per
    // unit along x gives (-1, 1, 0) before normalising, a slope of 45 degrees.
    return Vector3(-sx, 1.0f, -sz).Normalized();
}

Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
    int x, z;
    float fx, fz;
    Cell(u, resolution_, x, fx);
    Cell(v, resolution_, z, fz);
    const Vector3 n0 = Vector3::LerpUnclamped(SampleNormal(x, z), SampleNormal(x + 1, z), fx);
    const Vector3 n1 = Vector3::LerpUnclamped(SampleNormal(x, z + 1), SampleNormal(x + 1, z + 1), fx);
    // Blending unit vectors can shorten them, so the result is normalised again; a zero result is
    // replaced by straight up, which reads as flat ground.
    const Vector3 n = Vector3::LerpUnclamped(n0, n1, fz).Normalized();
    return n == Vector3::Zero() ? Vector3::Up() : n;
}

float TerrainData::GetSteepness(float u, float v) const {
    return Vector3::Angle(GetInterpolatedNormal(u, v), Vector3::Up());
}

// Replaces the existing layers with zero-filled ones, so densities have to be written after this
// call.
void TerrainData::SetDetailResolution(int resolution, int layerCount) {
    if (resolution < 0 || layerCount < 0)
        throw std::invalid_argument(
            "TerrainData.SetDetailResolution: the resolution and layer count cannot be negative");
    detailResolution_ = resolution;
    detailLayerCount_ = layerCount;
    details_.assign(static_cast<std::size_t>(layerCount),
                    std::vector<std::uint8_t>(static_cast<std::size_t>(resolution) * resolution, 0));
    ++version_;
}

std::vector<std::vector<int>> TerrainData::GetDetailLayer(int xBase, int yBase, int width, int height,
                                                          int layer) const {
    if (layer < 0 || layer >= detailLayerCount_)
        throw std::out_of_range("TerrainData.GetDetailLayer: no detail layer " + std::to_string(layer) +
                                " in '" + Name() + "' (" + std::to_string(detailLayerCount_) + " layers)");
    CheckRect("GetDetailLayer", xBase, yBase, width, height, detailResolution_);
    std::vector<std::vector<int>> out(static_cast<std::size_t>(height), std::vector<int>(width));
    const auto& cells = details_[layer];
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x)
            out[z][x] = cells[static_cast<std::size_t>(yBase + z) * detailResolution_ + xBase + x];
    return out;
}

void TerrainData::SetDetailLayer(int xBase, int yBase, int layer,
                                 const std::vector<std::vector<int>>& details) {
    if (layer < 0 || layer >= detailLayerCount_)
        throw std::out_of_range("TerrainData.SetDetailLayer: no detail layer " + std::to_string(layer) +
                                " in '" + Name() + "'");
    const int rows = static_cast<int>(details.size());
    const int width = rows ? static_cast<int>(details[0].size()) : 0;
    for (const auto& row : details)
        if (static_cast<int>(row.size()) != width)
            throw std::invalid_argument("TerrainData.SetDetailLayer: every row must have the same length");
    CheckRect("SetDetailLayer", xBase, yBase, width, rows, detailResolution_);
    auto& cells = details_[layer];
    // Cells hold one byte: 300 is stored as 255 and -5 as 0, where a bare cast would wrap 300 to
    // 44.
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < width; ++x)
            cells[static_cast<std::size_t>(yBase + z) * detailResolution_ + xBase + x] =
                static_cast<std::uint8_t>(std::clamp(details[z][x], 0, 255));
    ++version_;
}

// Unlike the height getters, this throws on an index outside the grid rather than clamping it.
int TerrainData::GetDetail(int x, int z, int layer) const {
    if (layer < 0 || layer >= detailLayerCount_ || x < 0 || z < 0 || x >= detailResolution_ ||
        z >= detailResolution_)
        throw std::out_of_range("TerrainData.GetDetail: no cell (" + std::to_string(x) + ", " +
                                std::to_string(z) + ") of layer " + std::to_string(layer) + " in '" + Name() +
                                "'");
    return details_[layer][static_cast<std::size_t>(z) * detailResolution_ + x];
}

void TerrainData::LoadFromJson(const nlohmann::json& json, LoadContext& ctx) {
    Asset::LoadFromJson(json, ctx);
    {
        auto f = ctx.Field("heightmapResolution");
        if (resolution_ < 2) ctx.Fail("must be at least 2");
    }
    {
        auto f = ctx.Field("detailResolution");
        if (detailResolution_ < 0) ctx.Fail("cannot be negative");
    }
    {
        auto f = ctx.Field("detailLayerCount");
        if (detailLayerCount_ < 0) ctx.Fail("cannot be negative");
    }
    const int sources =
        !contentHeights_.empty() + !heightsFile_.empty() + (json.contains("generator") ? 1 : 0);
    if (sources > 1) ctx.Fail("give the heights one way: \"heights\", \"heightsFile\" or \"generator\"");
    // The fields already hold the new numbers, but the arrays still have their old sizes; these
    // calls allocate them, and the index arithmetic below relies on it.
    SetHeightmapResolution(resolution_);
    SetDetailResolution(detailResolution_, detailLayerCount_);
    const std::size_t r = static_cast<std::size_t>(resolution_);
    if (!contentHeights_.empty()) {
        auto f = ctx.Field("heights");
        if (contentHeights_.size() != r) ctx.Fail("needs " + std::to_string(r) + " rows");
        for (std::size_t z = 0; z < r; ++z) {
            if (contentHeights_[z].size() != r)
                ctx.Fail("row " + std::to_string(z) + " needs " + std::to_string(r) + " values");
            for (std::size_t x = 0; x < r; ++x) heights_[z * r + x] = Mathf::Clamp01(contentHeights_[z][x]);
        }
        contentHeights_.clear();
    } else if (!heightsFile_.empty()) {
        auto f = ctx.Field("heightsFile");
        const std::filesystem::path file = Resources::FileOf(heightsFile_);
        if (file.empty()) ctx.Fail("no text file at resource path '" + heightsFile_ + "'");
        std::ifstream in(file);
        // Reads whitespace-separated numbers, so line breaks carry no meaning, and stops after r *
        // r of them, ignoring what follows. A file that cannot be opened fails at value 1.
        for (std::size_t i = 0; i < r * r; ++i) {
            float value;
            if (!(in >> value))
                ctx.Fail("'" + heightsFile_ + "' holds fewer than " + std::to_string(r * r) +
                         " numbers, or a value that is not one (value " + std::to_string(i + 1) + ")");
            heights_[i] = Mathf::Clamp01(value);
        }
    } else if (json.contains("generator")) {
        auto f = ctx.Field("generator");
        // Apply silently skips a rule with an unknown layer, so the mistake is reported here.
        for (const TerrainDetailRule& rule : generator_.details)
            if (rule.layer < 0 || rule.layer >= detailLayerCount_)
                ctx.Fail("a detail rule names layer " + std::to_string(rule.layer) + " of " +
                         std::to_string(detailLayerCount_));
        generator_.Apply(*this);
    }
    // The row and file branches write heights_ directly, after the setters' bumps, so they need
    // this one.
    ++version_;
}

} // namespace engine
