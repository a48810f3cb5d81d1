#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace primeval::testing {

// The primeval executable of this build tree.
std::filesystem::path PrimevalExecutable();

// True when the tests run as root; folder permissions then mean nothing to a run, so
// RunAs::Unprivileged runs it as the user "nobody" (uid and gid 65534) instead.
bool RunningAsRoot();
constexpr uid_t NobodyId = 65534;

// Gives `path` (and everything below it) to the user an unprivileged run uses; nothing
// when the tests do not run as root.
void GiveToUnprivileged(const std::filesystem::path& path);

// A running primeval with its standard output and error captured.
class PrimevalProcess {
public:
    enum class RunAs { Self, Unprivileged };
    struct Result {
        int code = -1; // the exit code, or 128 + the signal that ended it
        std::string out;
        std::string err;
    };

    explicit PrimevalProcess(const std::vector<std::string>& args, RunAs as = RunAs::Self);
    ~PrimevalProcess();
    PrimevalProcess(const PrimevalProcess&) = delete;
    PrimevalProcess& operator=(const PrimevalProcess&) = delete;

    pid_t Pid() const { return pid_; }
    void Signal(int signal);
    // Reads both outputs to their end and waits for the process.
    Result Wait();

    // Runs to the end.
    static Result Run(const std::vector<std::string>& args, RunAs as = RunAs::Self);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

} // namespace primeval::testing
