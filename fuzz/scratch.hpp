#pragma once
// A harness's own temp folder, one per process (several fuzzers run side by side), removed when the
// fuzzer exits. tools/fuzz also gives every run a TMPDIR of its own and removes it afterwards, so
// nothing is left behind even after a crash.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/file_read.hpp"

namespace fuzz {

#ifdef XIANLU_FUZZ_READ_LIMIT
// Files the harness reads are held to a lowered limit; its -max_len sits just above it, so inputs on
// both sides of the limit are tried.
inline const bool read_limit_lowered = (engine::set_file_size_limit(XIANLU_FUZZ_READ_LIMIT), true);
#endif

class Scratch {
  public:
    explicit Scratch(const std::string& kind)
        : dir_(std::filesystem::temp_directory_path() /
               ("xianlu-fuzz-" + kind + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

    // Empties the folder for the next input.
    void clear() const {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace fuzz
