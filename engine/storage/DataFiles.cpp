/*
 * Reads, writes and deletes whole files in one folder. A name first goes through Resolve, whose
 * empty path tells the caller to stop before touching the disk. File-system failures come back as
 * false or nothing, mostly with a log entry, because the calls use error codes instead of
 * exceptions. ReadLines only splits what ReadAllText returns.
 */
#include "engine/storage/DataFiles.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// Not owned: Bind stores the bare pointer, so the bound object must outlive its use through
// Current. Null until the first Bind.
DataFiles* bound = nullptr;

std::string Describe(const std::filesystem::path& path) {
    return "data file " + path.string();
}

// Writes every byte and flushes the file to disk; false with errno set on failure.
bool WriteAndSync(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked: of 10 bytes with 4 written, the next turn sends
        // the 6 from data + 4.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return ::fsync(fd) == 0;
}

} // namespace

DataFiles::DataFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool DataFiles::IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 puts the zero byte in the set; without it the literal would end after
    // the backslash.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path DataFiles::Resolve(std::string_view name, std::string_view operation) const {
    if (IsValidName(name)) return folder_ / std::filesystem::path(std::string(name));
    Log::Error("data files: " + std::string(operation) + " refused the name \"" + std::string(name) +
               "\": not a file name inside " + folder_.string());
    return {};
}

std::filesystem::path DataFiles::PathOf(std::string_view name) const {
    return Resolve(name, "path of");
}

bool DataFiles::Exists(std::string_view name) const {
    std::filesystem::path path = Resolve(name, "exists");
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool DataFiles::WriteAllText(std::string_view name, std::string_view text) {
    std::filesystem::path path = Resolve(name, "write");
    if (path.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        Log::Error(Describe(path) + ": cannot create the folder (" + error.message() + ")");
        return false;
    }
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep temporary names apart: the first write of "a.txt" in process 812
    // uses ".a.txt.tmp-812-1". O_EXCL below makes an existing file of that name an error instead
    // of overwriting it.
    std::filesystem::path temporary =
        folder_ /
        ("." + std::string(name) + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(Describe(path) + ": cannot create " + temporary.string() + " (" + std::strerror(errno) +
                   ")");
        return false;
    }
    bool written = WriteAndSync(fd, text);
    // Taken before close, which may change errno.
    std::string reason = written ? "" : std::strerror(errno);
    // A close error is reported only when the write succeeded, so an earlier reason is kept.
    if (::close(fd) != 0 && written) {
        written = false;
        reason = std::strerror(errno);
    }
    if (written) {
        std::filesystem::rename(temporary, path, error);
        // After the rename the temporary name is gone; the removal below serves the failure paths.
        if (!error) return true;
        reason = error.message();
    }
    std::filesystem::remove(temporary, error);
    Log::Error(Describe(path) + ": cannot write (" + reason + "); the old file is unchanged");
    return false;
}

std::optional<std::string> DataFiles::ReadAllText(std::string_view name) const {
    std::filesystem::path path = Resolve(name, "read");
    if (path.empty()) return std::nullopt;
    std::error_code error;
    // A missing file is an ordinary answer and is not logged.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Error(Describe(path) + ": cannot read (not a regular file)");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The test is on the input stream: inserting an empty buffer marks only the output stream as
    // failed, so an empty file still reads as an empty string.
    if (!in || in.bad()) {
        Log::Error(Describe(path) + ": cannot read (" + std::strerror(errno) + ")");
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<std::vector<std::string>> DataFiles::ReadLines(std::string_view name) const {
    std::optional<std::string> text = ReadAllText(name);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::string& all = *text;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] != '\n' && all[i] != '\r') continue;
        lines.emplace_back(all, start, i - start);
        // "\r\n" counts as one ending: in "a\r\nb" the index moves from 1 to 2 and the next line
        // starts at 3.
        if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < all.size()) lines.emplace_back(all, start, all.size() - start);
    return lines;
}

bool DataFiles::Delete(std::string_view name) {
    std::filesystem::path path = Resolve(name, "delete");
    if (path.empty()) return false;
    std::error_code error;
    // Removing a missing file gives false without an error, so that case is not logged.
    bool removed = std::filesystem::remove(path, error);
    if (error) Log::Error(Describe(path) + ": cannot delete (" + error.message() + ")");
    return removed && !error;
}

void DataFiles::Bind(DataFiles* files) {
    bound = files;
}

DataFiles* DataFiles::Current() {
    return bound;
}

} // namespace engine
