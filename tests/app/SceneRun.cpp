/*
 * Prepares a scene test's content and runs the executable on it with a fixed seed and frame time,
 * so that runs can be compared. MakeContent has to come before RunScene, which passes on the
 * folder it sets.
 */
#include "tests/app/SceneRun.h"

#include "engine/core/Log.h"
#include "tests/game/creature/core/CoreContent.h"

namespace primeval::testing {

SceneRunTest::SceneRunTest() {
    engine::Log::SetEchoLevel(engine::LogLevel::Off);
}

void SceneRunTest::MakeContent(const std::string& folder) {
    content = CoreContentFolder(base);
    AddTestContent(content, folder);
}

PrimevalProcess::Result SceneRunTest::RunScene(const std::string& scene, const std::string& seconds) const {
    // The frame time is 1/60 s, so 11 seconds make 660 frames.
    return PrimevalProcess::Run({"--content", content.string(), "--scene", scene, "--input",
                                 (content / "Timelines" / (scene + ".jsonl")).string(), "--seconds", seconds, "--seed",
                                 "1", "--frame-time", "0.016666666666666666", "--data", Data().string()});
}

} // namespace primeval::testing
