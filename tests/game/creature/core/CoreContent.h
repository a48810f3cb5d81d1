#pragma once

#include <filesystem>
#include <string>

namespace primeval::testing {

// The content the core's scene tests and benchmarks run on: the game's own
// content (the HUD, the feedback pool, the overhead bars, the sound manager)
// with the core's test content (tests/content/game/core) over it, linked file
// by file into a folder made below `under`; answers that folder.
std::filesystem::path CoreContentFolder(const std::filesystem::path& under);

// Copies the test content at tests/content/game/<folder> over `content`, a folder
// CoreContentFolder made; the source files its links name stay as they are.
void AddTestContent(const std::filesystem::path& content, const std::string& folder);

} // namespace primeval::testing
