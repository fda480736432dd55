// Hooks of the command line that other parts of the game fill in.
#include <iostream>

#include "app/start_scene.hpp"
#include "data/validator.hpp"

int check_data(const std::filesystem::path& assets_root) { return 运行数据检查(assets_root.string(), std::cout); }
