/*
 * Gives one process a data folder by holding an flock on a file inside it. Claim creates and
 * checks the folder, then calls Acquire, which tries the lock and records the process id. Acquire
 * reports a refusal by null and a reason; Claim turns it into an exception. The returned object
 * owns the descriptor, and closing that ends the lock.
 */
#include "engine/storage/DataFolderLock.h"

#include "engine/core/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

// The lock file opened for locking; a lock file that is not ours to write (an
// existing one owned by someone else) is still lockable read-only.
int OpenLockFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    return fd;
}

// Takes the digits at the start of the file, so "812\n" gives "812". A failed read or an empty
// file gives an empty string, and the refusal then names no process.
std::string ReadHolder(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid += text[i];
    return pid;
}

} // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& reason) {
    const std::filesystem::path file = folder / FileName;
    int fd = OpenLockFile(file);
    if (fd < 0) {
        reason = "cannot open its lock file " + file.string() + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // LOCK_NB makes a held lock fail at once; only an interrupted call is repeated.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            const std::string holder = ReadHolder(fd);
            reason = "it is in use by another run" + (holder.empty() ? "" : " (process " + holder + ")");
        } else {
            reason = "cannot lock " + file.string() + " (" + std::strerror(errno) + ")";
        }
        ::close(fd);
        return nullptr;
    }
    // The holder's process id, for the message of a refused run; a failure here costs only that.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncation fails on a descriptor opened read-only; the id is then not written, but the lock
    // is held all the same.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

std::unique_ptr<DataFolderLock> DataFolderLock::Claim(const std::filesystem::path& folder) {
    const std::string name = folder.string();
    std::error_code error;
    // With the error code, a missing folder gives a not-found status instead of an exception, and
    // the creation below follows.
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        throw DataFolderError(name, "it is not a folder");
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(folder, error);
        if (error) throw DataFolderError(name, "it cannot be created (" + error.message() + ")");
    }
    // Creating a file in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw DataFolderError(name, std::string("it is not writable (") + std::strerror(errno) + ")");
    std::string reason;
    std::unique_ptr<DataFolderLock> lock = Acquire(folder, reason);
    if (!lock) throw DataFolderError(name, reason);
    return lock;
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_); // releases the lock
}

} // namespace engine
