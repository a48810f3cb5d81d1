#pragma once

#include "engine/World.h"
#include "engine/core/Log.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace primeval::testing {

// The content folder of the test fixtures (tests/content).
std::filesystem::path TestContentFolder();

// The warnings and errors logged so far, one a line ("" when there are none).
std::string LoggedProblems();

// A fresh world per test, with its own temporary data folder (removed after
// the test), so tests run in parallel. Log lines are kept, not echoed.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Override to change the settings before the world starts.
    virtual void Configure(engine::WorldSettings&) {}

    engine::World& World() { return *world_; }
    // Ends the world and starts a new one on the same data folder.
    void Restart();
    const std::filesystem::path& DataFolder() const { return folder_->Path(); }

private:
    void Start();
    std::unique_ptr<TemporaryFolder> folder_;
    std::unique_ptr<engine::World> world_;
};

} // namespace primeval::testing
