#pragma once

#include "engine/scene/Component.h"

// Keeps the shape of the scene's terrain (the object named "Terrain") in
// "MainTerrain.data" in the persistent data folder, so edits can outlive the run.
//
// The file holds (R - 1) x (R - 1) normalised heights, one number a line, row by
// row along z and along x within a row; the last row and the last column of the
// map are not stored, and there is no header. Numbers use the project's one
// stored-number format, so a file reads back on every device.
class TerrainSave : public engine::Component {
    ENGINE_TYPE(TerrainSave, engine::Component)
public:
    static constexpr const char* kFileName = "MainTerrain.data";

    // Writes the file whole and atomically: false (logged) when there is no terrain or the
    // write failed, and then an existing file is left as it was.
    bool saveTerrain();
    // Reads the file back into the terrain. Nothing happens without a file. Every needed
    // line is checked before any height changes: a bad or missing line is logged with the
    // file and line, and the terrain is left as it was (false). Later lines are ignored.
    bool reserveTerrain();

    static void Reflect(engine::TypeBuilder<TerrainSave>& t);
};
