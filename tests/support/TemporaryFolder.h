#pragma once

#include <filesystem>
#include <string>

namespace primeval::testing {

// A new empty folder below the system's temporary folder, named
// `<prefix>-XXXXXX`, removed with everything below it when this goes, so that
// tests running in parallel never share one. Throws std::runtime_error when it
// cannot be made.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace primeval::testing
