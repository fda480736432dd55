/*
 * Starts helper programs with fork and execvp, either detached or with their standard output
 * captured through a pipe. Both ways build the argument array before forking, so the child has
 * only system calls left to make. The detached start learns from its pipe whether exec worked. The
 * captured one holds a process id and a read end between construction and finish(), which drains
 * the pipe and then reaps the child.
 */
#include "engine/process.hpp"

#include <fcntl.h>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::detail {

namespace {
// The pointers refer to the strings inside argv, so argv must stay alive and unchanged while the
// result is used. execvp needs the closing null.
std::vector<char*> c_args(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}
// When /dev/null cannot be opened, the program keeps the streams it inherited.
void quiet_stdio(bool keep_stdout) {
    int null = open("/dev/null", O_RDWR);
    if (null < 0) return;
    dup2(null, STDIN_FILENO);
    if (!keep_stdout) dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(null);
}
}  // namespace

bool spawn_detached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    auto args = c_args(argv);
    // The grandchild writes to this pipe only when its exec fails; a successful exec closes it.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        // A grandchild does the work, so nothing is left for us to reap.
        pid_t worker = fork();
        if (worker == 0) {
            setsid();
            quiet_stdio(false);
            execvp(args[0], args.data());
            char failed = 1;
            (void)!write(fds[1], &failed, 1);
            // _exit, unlike exit, runs no exit handlers and flushes no stdio buffers copied from
            // the parent.
            _exit(127);
        }
        _exit(worker < 0 ? 1 : 0);
    }
    // The read below sees end of file only once no write end is open, so the parent's copy has to
    // go first.
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    char failed = 0;
    ssize_t n = read(fds[0], &failed, 1);
    close(fds[0]);
    // Success needs both forks and the exec: status 0 says the second fork worked, n == 0 that the
    // pipe closed without the failure byte.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

Capture::Capture(const std::vector<std::string>& argv) {
    if (argv.empty()) return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    auto args = c_args(argv);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);  // dup2 clears close-on-exec on the copy
        quiet_stdio(true);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    // Set only once the child exists; on the earlier returns pid_ stays -1, which finish() turns
    // into nullopt.
    pid_ = pid;
    out_ = fds[0];
}

Capture::~Capture() {
    finish();
}

std::optional<std::string> Capture::finish() {
    if (pid_ < 0) return std::nullopt;
    std::string out;
    char buf[4096];
    ssize_t n;
    // Reading to the end comes before waitpid: a program with more output than the pipe holds
    // would block on writing and never exit.
    while ((n = read(out_, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) out.append(buf, static_cast<size_t>(n));
    close(out_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = out_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

std::optional<std::string> run_capture(const std::vector<std::string>& argv) {
    return Capture(argv).finish();
}

}  // namespace engine::detail
