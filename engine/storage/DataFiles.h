#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain files in the persistent data folder, addressed by file name.
//
// A name is one file name inside the folder: an empty name, "." or "..", or a
// name holding a path separator ('/' or '\\') or a zero byte is refused with a
// logged error (false or nothing answered), so outside input never reaches
// another path. WriteAllText is atomic: the text goes to a temporary file in the
// same folder, which is flushed to disk and renamed over the target, so a
// reader (or the next run after a crash) sees the old file or the new one,
// never a part. Main thread only.
class DataFiles {
public:
    explicit DataFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }

    bool Exists(std::string_view name) const;
    // Creates the folder when missing. False (logged) on any failure, leaving an old file intact.
    bool WriteAllText(std::string_view name, std::string_view text);
    // The exact bytes of the file; nothing when it is missing or unreadable (the latter logged).
    std::optional<std::string> ReadAllText(std::string_view name) const;
    // The file's lines, each ended by "\n", "\r\n" or a lone "\r", without their endings;
    // a final line ending adds no empty line.
    std::optional<std::vector<std::string>> ReadLines(std::string_view name) const;
    // True when the file existed and has been removed.
    bool Delete(std::string_view name);
    // folder/name; an empty path (logged) for a refused name.
    std::filesystem::path PathOf(std::string_view name) const;

    static void Bind(DataFiles* files);
    static DataFiles* Current();

    static bool IsValidName(std::string_view name);

private:
    // PathOf, logging a refused name with the operation that asked for it.
    std::filesystem::path Resolve(std::string_view name, std::string_view operation) const;

    std::filesystem::path folder_;
};

} // namespace engine
