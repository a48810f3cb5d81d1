/*
 * Walks a source folder and recreates its files at the same relative places in a target, as links
 * or as copies.
 */
#include "tests/support/ContentOverlay.h"

namespace primeval::testing {

namespace {
namespace fs = std::filesystem;

enum class Put { Link, Copy };

void PutFiles(const fs::path& from, const fs::path& to, Put put) {
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = to / fs::relative(entry.path(), from);
        fs::create_directories(target.parent_path());
        // Writing onto a link would write through it into the file it names.
        fs::remove(target);
        // The link needs an absolute path, because a relative one would be resolved from the
        // link's own folder.
        if (put == Put::Link)
            fs::create_symlink(fs::absolute(entry.path()), target);
        else
            fs::copy_file(entry.path(), target);
    }
}
} // namespace

void LinkContent(const fs::path& from, const fs::path& to) {
    PutFiles(from, to, Put::Link);
}

void CopyContentOver(const fs::path& from, const fs::path& to) {
    PutFiles(from, to, Put::Copy);
}

} // namespace primeval::testing
