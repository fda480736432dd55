#include "engine/process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::detail {

namespace {
std::vector<char*> c_args(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}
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
            _exit(127);
        }
        _exit(worker < 0 ? 1 : 0);
    }
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    char failed = 0;
    ssize_t n = read(fds[0], &failed, 1);
    close(fds[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

std::optional<std::string> run_capture(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    auto args = c_args(argv);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        quiet_stdio(true);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

}  // namespace engine::detail
