#pragma once
// Runs another program (the game binary, a peer) the way the benchmarks measure it: wall time from
// fork to exit, the child's own peak RSS and CPU time (wait4), and its output in a file.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

struct ChildRun {
    bool ok = false;         // exited with status 0 (and not stopped by the timeout)
    bool timed_out = false;  // killed after the timeout
    int status = -1;
    double wall_ms = 0;
    double cpu_ms = 0;    // user + system of the child
    double peak_mib = 0;  // ru_maxrss of the child
};

struct ChildOptions {
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env{};  // set in the child only ("" value: unset)
    std::filesystem::path stdin_file{};                      // empty: /dev/null
    std::filesystem::path stdout_file{};  // empty: /dev/null (stderr goes beside it as .err)
    std::filesystem::path cwd{};
    double timeout_s = 0;  // 0: none
    // Called in the parent while the child runs, with its pid (for /proc readings); the child is
    // killed when it returns false.
    std::function<bool(pid_t)> while_running{};
};

inline ChildRun run_child(const ChildOptions& o) {
    ChildRun r;
    std::vector<char*> args;
    for (auto& a : o.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        for (auto& [k, v] : o.env) v.empty() ? unsetenv(k.c_str()) : setenv(k.c_str(), v.c_str(), 1);
        if (!o.cwd.empty() && chdir(o.cwd.c_str()) != 0) _exit(126);
        const int in = open(o.stdin_file.empty() ? "/dev/null" : o.stdin_file.c_str(), O_RDONLY);
        const std::string err = o.stdout_file.empty() ? "/dev/null" : o.stdout_file.string() + ".err";
        const int out = open(o.stdout_file.empty() ? "/dev/null" : o.stdout_file.c_str(),
                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errfd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || errfd < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(errfd, 2);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool go_on = o.while_running ? o.while_running(pid) : true;
        if (!go_on || (o.timeout_s > 0 && s > o.timeout_s)) {
            r.timed_out = go_on;
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(o.while_running ? 50 : 2));
    }
    r.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.cpu_ms = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    r.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.ok = !r.timed_out && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// CPU time (user + system) a running process has used so far, from /proc/PID/stat, in ms; with
// main_thread, its main thread's alone (/proc/PID/task/PID/stat: the frame loop, not the audio's).
inline double proc_cpu_ms(pid_t pid, bool main_thread = false) {
    const std::string id = std::to_string(pid);
    std::ifstream f("/proc/" + id + (main_thread ? "/task/" + id : std::string()) + "/stat");
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

inline std::string read_text(const std::filesystem::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Where tools/bench wants the proofs (shots, scripts, outputs): XIANLU_BENCH_OUT, else beside the build.
inline std::filesystem::path results_dir() {
    const char* env = std::getenv("XIANLU_BENCH_OUT");
    std::filesystem::path d = env && *env ? std::filesystem::path(env)
                                          : std::filesystem::path(XIANLU_BUILD_DIR) / "bench" / "results";
    std::filesystem::create_directories(d);
    return d;
}

// A fresh data folder under the build (on the real disk: a tmpfs would hide fsync).
inline std::filesystem::path fresh_data_dir(const std::string& name) {
    std::filesystem::path d = std::filesystem::path(XIANLU_BUILD_DIR) / "bench-data" / name;
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

// The same in memory (/dev/shm; the build folder where there is none), for a row that compares
// work, not the disk: the disk's time is the save rows'.
inline std::filesystem::path fresh_memory_dir(const std::string& name) {
    std::error_code ec;
    if (!std::filesystem::is_directory("/dev/shm", ec)) return fresh_data_dir(name);
    std::filesystem::path d =
        std::filesystem::path("/dev/shm") / ("xianlu-bench-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

inline std::string game_binary() {
    return std::string(XIANLU_BUILD_DIR) + "/xianlu";
}
inline std::string bare_sdl_binary() {
    return std::string(XIANLU_BUILD_DIR) + "/bench/bench_peer_bare_sdl";
}

}  // namespace bench
