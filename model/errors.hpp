#pragma once
#include <stdexcept>

// A game rule could not be applied: a broken range text, a missing table row, no slot chosen.
struct 规则错误 : std::runtime_error {
    using std::runtime_error::runtime_error;
};
