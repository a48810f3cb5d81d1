/*
 * Runs the real executable as a child process, with its standard output and error on two pipes,
 * and returns both texts with one result code. The constructor forks, Wait drains the pipes and
 * then reaps the child, and the destructor kills a child nobody waited for. A positive pid_ means
 * the child is still to be reaped, so Wait is meant to be called once.
 */
#include "tests/app/PrimevalProcess.h"

#include "engine/core/BuildPaths.h"

#include <cerrno>
#include <grp.h>
#include <csignal>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace primeval::testing {

std::filesystem::path PrimevalExecutable() {
    return std::filesystem::path(engine::BuildPaths::BinaryFolder()) / "app" / "primeval";
}

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

void GiveToUnprivileged(const std::filesystem::path& path) {
    if (!RunningAsRoot()) return;
    // lchown changes a symbolic link itself, so a link never passes the new owner on to a target
    // outside the folder.
    if (::lchown(path.c_str(), NobodyId, NobodyId) != 0) throw std::runtime_error("chown " + path.string());
    if (std::filesystem::is_directory(path) && !std::filesystem::is_symlink(path))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (::lchown(entry.path().c_str(), NobodyId, NobodyId) != 0)
                throw std::runtime_error("chown " + entry.path().string());
}

PrimevalProcess::PrimevalProcess(const std::vector<std::string>& args, RunAs as) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
    const std::string exe = PrimevalExecutable().string();
    // The array is built before the fork, so the child allocates nothing before execv. Its
    // pointers stay valid because exe and args outlive the call.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
        // Groups and gid go first, since the process loses the right to change them once setuid
        // succeeds.
        if (as == RunAs::Unprivileged && RunningAsRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0))
            ::_exit(120);
        ::alarm(120);
        ::execv(exe.c_str(), argv.data());
        ::_exit(121);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends are closed by now; one left open would keep Wait from ever seeing
    // end of file.
    out_ = out[0];
    err_ = err[0];
}

PrimevalProcess::~PrimevalProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
}

void PrimevalProcess::Signal(int signal) {
    // After Wait pid_ is -1, and kill with -1 would signal every process the user may reach.
    if (pid_ > 0) ::kill(pid_, signal);
}

PrimevalProcess::Result PrimevalProcess::Wait() {
    Result result;
    // Both pipes are watched together: reading one to its end first could hang once the child
    // fills the other and blocks.
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    std::string* texts[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe can keep its slot.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    out_ = err_ = -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // A child ended by SIGTERM, signal 15, gives 128 + 15 = 143.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return result;
}

PrimevalProcess::Result PrimevalProcess::Run(const std::vector<std::string>& args, RunAs as) {
    return PrimevalProcess(args, as).Wait();
}

} // namespace primeval::testing
