/*
 * Gives each test a world on its own folder, after resetting the shared log, system info and
 * clock; Start builds the world for both SetUp and Restart.
 */
#include "tests/support/WorldTest.h"

#include "engine/core/BuildPaths.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/SystemInfo.h"


namespace primeval::testing {

std::filesystem::path TestContentFolder() {
    return std::filesystem::path(engine::BuildPaths::SourceFolder()) / "tests" / "content";
}

std::string LoggedProblems() {
    std::string out;
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.level >= engine::LogLevel::Warning) out += line.text + "\n";
    return out;
}

void WorldTest::SetUp() {
    folder_ = std::make_unique<TemporaryFolder>("primeval-test");
    engine::Log::SetEchoLevel(engine::LogLevel::Off);
    engine::Log::Clear();
    engine::SystemInfo::Reset();
    engine::DeviceClock::UseSystemTime();
    Start();
}

void WorldTest::Start() {
    engine::WorldSettings settings;
    settings.dataFolder = folder_->Path();
    // Runs after dataFolder is set, so an override can replace that too.
    Configure(settings);
    world_ = std::make_unique<engine::World>(settings);
}

void WorldTest::Restart() {
    // Without this, Start would build the new world before destroying the old one.
    world_.reset();
    Start();
}

void WorldTest::TearDown() {
    // The world goes first, while its data folder still exists.
    world_.reset();
    folder_.reset();
}

} // namespace primeval::testing
