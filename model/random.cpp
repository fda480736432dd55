/*
 * Supplies the rules' random draws, either from a Mersenne Twister or from a scripted queue of
 * values. random_source() follows one shared pointer, which starts at the game's own generator and
 * is swapped for the lifetime of a ScopedRandomSource. The scripted source checks each value
 * against the draw asked for, so a test stops at the first mismatch.
 */
#include "model/random.hpp"

#include <stdexcept>

namespace {

// A float holds every integer up to 2^24 exactly, so no step is rounded in the conversion.
constexpr uint32_t kUnitSteps = 1u << 24;

int32_t draw_range(std::mt19937& engine, int32_t low, int32_t high_exclusive) {
    if (high_exclusive <= low)
        throw std::invalid_argument("随机整数的范围为空: [" + std::to_string(low) + ", " +
                                    std::to_string(high_exclusive) + ")");
    // The distribution includes both bounds, hence the minus 1: [0, 2) yields 0 or 1.
    std::uniform_int_distribution<int64_t> dist(low, int64_t{high_exclusive} - 1);
    return static_cast<int32_t>(dist(engine));
}

MtRandom& game_source() {
    static MtRandom source;
    return source;
}

// Returns the pointer by reference so that ScopedRandomSource can replace it. The static inside a
// function is set at first use, whatever the order of static initialization.
RandomSource*& current() {
    static RandomSource* source = &game_source();
    return source;
}

}  // namespace

MtRandom::MtRandom() : engine_(std::random_device{}()) {}
MtRandom::MtRandom(uint32_t seed) : engine_(seed) {}

int32_t MtRandom::range(int32_t low, int32_t high_exclusive) {
    return draw_range(engine_, low, high_exclusive);
}

float MtRandom::unit() {
    std::uniform_int_distribution<uint32_t> dist(0, kUnitSteps);
    return static_cast<float>(dist(engine_)) / static_cast<float>(kUnitSteps);
}

std::string describe(const ScriptedRandom::Draw& d) {
    if (d.kind == ScriptedRandom::Kind::Float) return "float [0, 1]";
    return "int [" + std::to_string(d.low) + ", " + std::to_string(d.high_exclusive) + ")";
}

ScriptedRandom::Value ScriptedRandom::next(const Draw& d) {
    // Recorded before the queue is checked, so the size is the 1-based number of the failing draw;
    // clear_draws() restarts that count.
    draws_.push_back(d);
    if (values_.empty())
        throw std::logic_error("scripted random source ran out at draw #" + std::to_string(draws_.size()) +
                               " (" + describe(d) + ")");
    Value v = values_.front();
    values_.pop_front();
    return v;
}

int32_t ScriptedRandom::range(int32_t low, int32_t high_exclusive) {
    Draw d = int_draw(low, high_exclusive);
    Value v = next(d);
    const int32_t* i = std::get_if<int32_t>(&v);
    if (!i)
        throw std::logic_error("scripted random source: draw #" + std::to_string(draws_.size()) + " is " +
                               describe(d) + " but the scripted value is a float");
    if (*i < low || *i >= high_exclusive)
        throw std::logic_error("scripted random source: value " + std::to_string(*i) + " is outside draw #" +
                               std::to_string(draws_.size()) + " " + describe(d));
    return *i;
}

float ScriptedRandom::unit() {
    Draw d = float_draw();
    Value v = next(d);
    const float* f = std::get_if<float>(&v);
    if (!f)
        throw std::logic_error("scripted random source: draw #" + std::to_string(draws_.size()) +
                               " is a float but the scripted value is an int");
    // Written as a negated test so that NaN is refused too.
    if (!(*f >= 0.0f && *f <= 1.0f))
        throw std::logic_error("scripted random source: float " + std::to_string(*f) + " is outside [0, 1]");
    return *f;
}

RandomSource& random_source() {
    return *current();
}

void seed_random_source(uint32_t seed) {
    // Assigns in place, so pointers to the game's source stay valid. A scoped replacement stays
    // installed and unaffected.
    game_source() = MtRandom(seed);
}

// The source must outlive this object. Nested scopes have to end in reverse order, since each
// restores the pointer it found.
ScopedRandomSource::ScopedRandomSource(RandomSource& source) : previous_(current()) {
    current() = &source;
}
ScopedRandomSource::~ScopedRandomSource() {
    current() = previous_;
}
