#pragma once

#include <filesystem>

namespace primeval::testing {

// Content folders that tests assemble from several source folders: a farm of
// links to one folder's files with another folder's files copied over it.
// Only files are linked; the folders of an overlay are always its own, so
// nothing written into one can reach a source folder.

// Links every file below `from` into the same place below `to`, replacing
// whatever is there.
void LinkContent(const std::filesystem::path& from, const std::filesystem::path& to);

// Copies every file below `from` into the same place below `to`. A file or link
// already there is removed first: a link into the source is replaced by the copy,
// and the file it pointed to is left as it was.
void CopyContentOver(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace primeval::testing
