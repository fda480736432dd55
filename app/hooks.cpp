// Hooks of the command line that other parts of the game fill in.
#include <iostream>

#include "app/start_scene.hpp"

int check_data(const std::filesystem::path& assets_root) {
  // The table validator goes here; until then there is nothing to check against.
  std::cout << "check-data: no table validator yet (assets at " << assets_root.string() << ")\n";
  return 1;
}
