#pragma once
// SHA-256 of a text, as lowercase hex: what the site build records of the files it checked, so that
// start-up can tell those exact files from any other.
#include <string>
#include <string_view>

namespace engine {

std::string sha256_hex(std::string_view data);

}  // namespace engine
