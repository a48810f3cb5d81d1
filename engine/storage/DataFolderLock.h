#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// An exclusive advisory lock on a data folder, held for the whole run so that
// no two runs share one preference store: each keeps its own view of the store
// and would skip or overwrite the other's writes. The lock is taken on the file
// "primeval.lock" in the folder (created when missing) and released when the
// object goes, or by the kernel when the process dies, so a killed run never
// leaves a stale lock. The holder writes its process id into the file, which a
// refused run names.
class DataFolderLock {
public:
    static constexpr std::string_view FileName = "primeval.lock";

    // Takes the lock without waiting; null with `reason` set when the folder is
    // in use by another run or the lock file cannot be opened.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& reason);
    // Makes `folder` the data folder of this run: creates it when missing, checks
    // that it is a folder this run can write, and locks it. Throws DataFolderError
    // naming the folder and the reason otherwise, having written nothing in it.
    static std::unique_ptr<DataFolderLock> Claim(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine
