#pragma once
// Running helper programs without a shell: the arguments go to exec as they are.
#include <optional>
#include <string>
#include <vector>

namespace engine::detail {

// Starts the program and does not wait for it (xdg-open); false when it could not be started.
bool spawn_detached(const std::vector<std::string>& argv);
// Runs the program and returns its standard output, or nullopt when it could not run or failed.
std::optional<std::string> run_capture(const std::vector<std::string>& argv);

// A program started now whose output is collected later, so the caller can do other work while it
// runs (the font search at start-up). Destroying it unfinished waits for the program.
class Capture {
  public:
    explicit Capture(const std::vector<std::string>& argv);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    // Waits for the program: its standard output, or nullopt when it could not run or failed.
    // Once only; later calls return nullopt.
    std::optional<std::string> finish();

  private:
    int pid_ = -1;
    int out_ = -1;
};

}  // namespace engine::detail
