#include "tests/game/creature/core/CoreContent.h"

#include "engine/core/BuildPaths.h"

namespace primeval::testing {

namespace {
// Links every file below `from` into the same place below `to`; a file already
// linked there is replaced.
void LinkFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path link = to / std::filesystem::relative(entry.path(), from);
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::remove(link);
        std::filesystem::create_symlink(entry.path(), link);
    }
}
} // namespace

std::filesystem::path CoreContentFolder(const std::filesystem::path& under) {
    const std::filesystem::path source(engine::BuildPaths::SourceFolder());
    const std::filesystem::path folder = under / "content";
    LinkFiles(source / "content", folder);
    LinkFiles(source / "tests" / "content" / "game" / "core", folder);
    return folder;
}

} // namespace primeval::testing
