#pragma once
// The game's one random source. Rules draw through random_source(); tests install a ScriptedRandom
// with ScopedRandomSource so every draw is given and recorded.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <string>
#include <variant>
#include <vector>

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform integer in [low, high_exclusive); throws std::invalid_argument when the range is empty.
    virtual int32_t range(int32_t low, int32_t high_exclusive) = 0;
    // Uniform float in [0, 1], both ends reachable: an integer in [0, 2^24] divided by 2^24.
    virtual float unit() = 0;
};

class MtRandom final : public RandomSource {
  public:
    MtRandom();  // seeded from the system
    explicit MtRandom(uint32_t seed);
    int32_t range(int32_t low, int32_t high_exclusive) override;
    float unit() override;

  private:
    std::mt19937 engine_;
};

// Returns the values it was given, in order, and records every draw. Running out of values,
// a float where an int is drawn (or the reverse) or an int outside the drawn bounds throws
// std::logic_error: the test is wrong about the rule's draws.
class ScriptedRandom final : public RandomSource {
  public:
    using Value = std::variant<int32_t, float>;
    enum class Kind { Int, Float };
    struct Draw {
        Kind kind;
        int32_t low = 0;             // ints only
        int32_t high_exclusive = 0;  // ints only
        bool operator==(const Draw&) const = default;
    };
    static Draw int_draw(int32_t low, int32_t high_exclusive) { return {Kind::Int, low, high_exclusive}; }
    static Draw float_draw() { return {Kind::Float, 0, 0}; }

    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<Value> values) : values_(values) {}

    ScriptedRandom& push(int32_t v) {
        values_.emplace_back(v);
        return *this;
    }
    ScriptedRandom& push(float v) {
        values_.emplace_back(v);
        return *this;
    }
    ScriptedRandom& push(const std::vector<Value>& vs) {
        values_.insert(values_.end(), vs.begin(), vs.end());
        return *this;
    }

    int32_t range(int32_t low, int32_t high_exclusive) override;
    float unit() override;

    std::size_t remaining() const { return values_.size(); }
    const std::vector<Draw>& draws() const { return draws_; }
    void clear_draws() { draws_.clear(); }

  private:
    Value next(const Draw& d);
    std::deque<Value> values_;
    std::vector<Draw> draws_;
};

std::string describe(const ScriptedRandom::Draw& d);

// The source the rules use: the game's MtRandom unless a ScopedRandomSource replaced it.
RandomSource& random_source();
// `--seed N`: reseeds the game's own source.
void seed_random_source(uint32_t seed);

class ScopedRandomSource {
  public:
    explicit ScopedRandomSource(RandomSource& source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

  private:
    RandomSource* previous_;
};
