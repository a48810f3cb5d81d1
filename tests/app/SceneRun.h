#pragma once

#include "tests/app/PrimevalProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace primeval::testing {

// Runs of the executable on a scene test's content (tests/content/game/<folder>)
// over the core's, in a temporary folder of the test's own.
class SceneRunTest : public ::testing::Test {
protected:
    // What the run's summary says when it logged no warning and no error.
    static constexpr const char* kCleanLog = "\n  log              0 warnings, 0 errors\n";

    SceneRunTest();
    // Makes the content folder: the core's content with tests/content/game/<folder> over it.
    void MakeContent(const std::string& folder);
    // Runs the scene `scene` on that content for `seconds` (as given on the command line)
    // at 60 frames a second, as the in-process scene tests do, with seed 1, its timeline
    // Timelines/<scene>.jsonl and its data in Data().
    PrimevalProcess::Result RunScene(const std::string& scene, const std::string& seconds) const;
    std::filesystem::path Data() const { return base / "data"; }

    const TemporaryFolder temp{"primeval-run"};
    const std::filesystem::path base = temp.Path();
    std::filesystem::path content;
};

} // namespace primeval::testing
