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

}  // namespace engine::detail
