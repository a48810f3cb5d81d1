#include "tests/support/WorldTest.h"

#include "engine/core/BuildPaths.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/SystemInfo.h"

#include <cstdlib>
#include <string>

namespace primeval::testing {

std::filesystem::path TestContentFolder() {
    return std::filesystem::path(engine::BuildPaths::SourceFolder()) / "tests" / "content";
}

void WorldTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "primeval-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataFolder_ = pattern;
    engine::Log::SetEchoLevel(engine::LogLevel::Off);
    engine::Log::Clear();
    engine::SystemInfo::Reset();
    engine::DeviceClock::UseSystemTime();
    Start();
}

void WorldTest::Start() {
    engine::WorldSettings settings;
    settings.dataFolder = dataFolder_;
    Configure(settings);
    world_ = std::make_unique<engine::World>(settings);
}

void WorldTest::Restart() {
    world_.reset();
    Start();
}

void WorldTest::TearDown() {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
}

} // namespace primeval::testing
