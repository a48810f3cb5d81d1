/*
 * Converts the object's world position into terrain detail cells and logs the ones that hold
 * something. Start looks up the Manager once, and Update repeats the whole check on each call, so
 * the log follows the object as it moves.
 */
#include "game/services/world/TestData.h"

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Manager.h"

#include <string>

ENGINE_REGISTER(TestData)

void TestData::Reflect(engine::TypeBuilder<TestData>& t) {
    t.Field("manager", &TestData::manager);
}

void TestData::Start() {
    manager = engine::FindObjectOfType<Manager>();
}

void TestData::Update() {
    // Covers both a scene without a Manager and a Manager without terrain data.
    if (!manager || !manager->tdata) return;
    const Manager& scene = *manager;
    const engine::TerrainData& data = *scene.tdata;
    const int resolution = data.DetailResolution();
    const engine::Vector3 own = Object().Position();
    // The offset from the terrain's corner, divided by its size, is a fraction that the resolution
    // turns into a cell. At 50 units into a 100 unit terrain with resolution 512 this is 0.5 * 512
    // - 2 = 254, and the loop visits 254 and 255.
    const int x0 = static_cast<int>((own.x - scene.tpos.x) / data.Size().x * static_cast<float>(resolution) - 2.0f);
    const int z0 = static_cast<int>((own.z - scene.tpos.z) / data.Size().z * static_cast<float>(resolution) - 2.0f);
    for (int z = z0; z <= z0 + 1; ++z)
        for (int x = x0; x <= x0 + 1; ++x)
            for (int layer = 0; layer < data.DetailLayerCount(); ++layer) {
                // Logged before the bounds test, so cells outside the grid appear too, once per
                // layer.
                engine::Log::Info("X1 == " + std::to_string(x) + " Y1 == " + std::to_string(z));
                // Cells outside the grid hold nothing (the data would raise on them).
                if (x < 0 || z < 0 || x >= resolution || z >= resolution) continue;
                if (data.GetDetail(x, z, layer) != 0)
                    engine::Log::Info("X == " + std::to_string(x) + " Y == " + std::to_string(z));
            }
}
