/*
 * Links living readers into a stack through previous_, and gives each told line to the innermost.
 */
#include "engine/text_lines.hpp"

#include <utility>

namespace engine {

namespace {
TextReader* current_reader = nullptr;  // the innermost; one thread runs the game
}

TextReader::TextReader() : previous_(current_reader) {
    current_reader = this;
}

TextReader::~TextReader() {
    // Readers must die in reverse order of construction, or this could restore a dead one.
    current_reader = previous_;
}

std::vector<std::string> TextReader::take() {
    // Leaves lines_ empty, so no line is handed out twice.
    return std::exchange(lines_, {});
}

void tell_text_reader(std::string line) {
    if (current_reader) current_reader->lines_.push_back(std::move(line));
}

}  // namespace engine
