/*
 * Builds the content folder a test world runs on in layers, linking the shared trees and copying a
 * test's own files over them.
 */
#include "tests/game/creature/core/CoreContent.h"

#include "engine/core/BuildPaths.h"
#include "tests/support/ContentOverlay.h"

namespace primeval::testing {

std::filesystem::path CoreContentFolder(const std::filesystem::path& under) {
    const std::filesystem::path source(engine::BuildPaths::SourceFolder());
    const std::filesystem::path folder = under / "content";
    LinkContent(source / "content", folder);
    // Linked second, so the core's test files go over the game's own.
    LinkContent(source / "tests" / "content" / "game" / "core", folder);
    return folder;
}

void AddTestContent(const std::filesystem::path& content, const std::string& folder) {
    CopyContentOver(std::filesystem::path(engine::BuildPaths::SourceFolder()) / "tests" / "content" / "game" / folder,
                    content);
}

} // namespace primeval::testing
