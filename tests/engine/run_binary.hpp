#pragma once
// Runs the built xianlu binary (beside the test binary) with arguments and stdin, for the tests of
// the whole program (tests/engine/app_test.cpp, tests/e2e/).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace xianlu_test {
namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
};

inline fs::path binary() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "xianlu";
}

// One folder per test process: runs from other checkouts share the temp folder.
inline fs::path scratch_dir() {
    return fs::path(::testing::TempDir()) / ("xianlu-app-test-" + std::to_string(getpid()));
}

// A shell command given the input on stdin; its output and errors together.
inline Outcome run_command(const std::string& command, const std::string& input) {
    fs::path dir = scratch_dir();
    fs::create_directories(dir);
    fs::path in = dir / "input.txt";
    std::ofstream(in) << input;
    std::string cmd = command + " < '" + in.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The data dir is scratch_dir()/data unless another is given. `shell` goes before the binary in
// the shell command (limits, traps: "ulimit -f 0; exec").
inline Outcome run(const std::string& args, const std::string& input, fs::path data = {},
                   const std::string& shell = {}) {
    // The test target depends on the game binary, so a missing one is a broken build, not a skip.
    if (!fs::exists(binary())) {
        ADD_FAILURE() << "no xianlu binary beside the tests: " << binary();
        return {-1, {}};
    }
    fs::path dir = scratch_dir();
    fs::create_directories(dir);
    if (data.empty()) data = dir / "data";
    return run_command(shell + " '" + binary().string() + "' --data-dir '" + data.string() + "' " + args,
                       input);
}
}  // namespace xianlu_test
