// The tests show pages without the game's start-up scene too: the folders are wired as the app wires
// them, once for the whole binary.
#include "app/wiring.hpp"

namespace {
const bool 接好了 = (接上各层(), true);
}  // namespace
