/*
 * Writes the terrain's height map to a text file and loads it back. Saving builds the whole text
 * in memory and hands it over in one write; restoring parses into a separate grid and touches the
 * terrain only after the last line has passed. Both directions find the terrain through one helper
 * and rely on the same sample order, so a change to one loop needs the same change in the other.
 */
#include "game/services/terrain/TerrainSave.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/DataFiles.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

#include <cmath>
#include <string>
#include <vector>

ENGINE_REGISTER(TerrainSave)

namespace {

// Looks up object, component and asset in turn and stops at the first null. The failure is logged
// here with the operation's name, so callers just return false.
engine::TerrainData* FindTerrainData(const char* operation) {
    engine::SceneObject* object = engine::SceneObject::FindByName("Terrain");
    engine::Terrain* terrain = object ? object->GetComponent<engine::Terrain>() : nullptr;
    engine::TerrainData* data = terrain ? terrain->TerrainDataAsset().get() : nullptr;
    if (!data)
        engine::Log::Error(std::string("TerrainSave: ") + operation + ": " +
                           (object ? "the object \"Terrain\" has no terrain" : "no object named \"Terrain\""));
    return data;
}

} // namespace

void TerrainSave::Reflect(engine::TypeBuilder<TerrainSave>&) {}

bool TerrainSave::saveTerrain() {
    engine::DataFiles& files = engine::Require(engine::DataFiles::Current(), "data files");
    const std::string path = files.PathOf(kFileName).string();
    // The two lines come first: a scene without its terrain still logs them before it fails.
    engine::Log::Info("Exit ========== ");
    engine::Log::Info("path ========== " + path);
    engine::TerrainData* data = FindTerrainData("save");
    if (!data) return false;

    const int r = data->HeightmapResolution();
    const float* heights = data->HeightData();
    std::string text;
    // Twelve characters a sample is only a size estimate that saves regrowth; longer text still
    // fits. The cast comes first so that the product is computed in size_t.
    text.reserve(static_cast<std::size_t>(r - 1) * (r - 1) * 12);
    for (int z = 0; z < r - 1; ++z) {
        // The stride is the full r although only r - 1 samples are written: with r = 5, row 2
        // starts at sample 10, writes 10 to 13 and skips 14.
        const float* row = heights + static_cast<std::size_t>(z) * r;
        for (int x = 0; x < r - 1; ++x) {
            text += engine::FormatFloat(row[x]);
            text += '\n';
        }
    }
    if (!files.WriteAllText(kFileName, text)) {
        engine::Log::Error("TerrainSave: the terrain was not saved to " + path);
        return false;
    }
    return true;
}

bool TerrainSave::reserveTerrain() {
    engine::DataFiles& files = engine::Require(engine::DataFiles::Current(), "data files");
    // Tested before the terrain lookup, so a run without a saved file returns quietly instead of
    // logging an error.
    if (!files.Exists(kFileName)) return false;
    engine::TerrainData* data = FindTerrainData("restore");
    if (!data) return false;
    const std::string path = files.PathOf(kFileName).string();
    const auto lines = files.ReadLines(kFileName);
    if (!lines) return false;

    const int n = data->HeightmapResolution() - 1;
    const std::size_t needed = static_cast<std::size_t>(n) * n;
    if (lines->size() < needed) {
        engine::Log::Error("TerrainSave: " + path + " holds " + std::to_string(lines->size()) + " lines, " +
                           std::to_string(needed) + " expected; the terrain is unchanged");
        return false;
    }
    std::vector<std::vector<float>> heights(n, std::vector<float>(n));
    for (std::size_t i = 0; i < needed; ++i) {
        float value = 0.0f;
        // Text that parses to infinity or not-a-number is refused as well, because it cannot serve
        // as a height.
        if (!engine::ParseFloat((*lines)[i], value) || !std::isfinite(value)) {
            engine::Log::Error("TerrainSave: " + path + " line " + std::to_string(i + 1) + " (\"" +
                               (*lines)[i].substr(0, 32) + "\") is not a height; " + std::to_string(needed) +
                               " lines expected; the terrain is unchanged");
            return false;
        }
        // Undoes the row by row order of the save: with n = 4, line index 6 goes to row 1, column
        // 2.
        heights[i / n][i % n] = value;
    }
    // The n x n grid is laid at the origin, so the map's last row and column keep the heights they
    // have now.
    data->SetHeights(0, 0, heights);
    return true;
}
