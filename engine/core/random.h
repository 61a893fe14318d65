#pragma once
// The one random source (rule 9). `--seed` makes a run repeatable.
#include <cstdint>
#include <random>
#include <vector>

namespace vx {

class Random {
public:
    void seed(uint64_t s) { gen_.seed(s); }
    // Integers: [lo, hi) like the engine's usual form, or [lo, hi] where a Part says so.
    int rangeExclusive(int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi - 1)(gen_);
    }
    int rangeInclusive(int lo, int hi) {
        if (hi < lo) std::swap(lo, hi);
        return std::uniform_int_distribution<int>(lo, hi)(gen_);
    }
    // Floats: [lo, hi], both ends included.
    float range(float lo, float hi) {
        if (hi < lo) std::swap(lo, hi);
        return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.f))(gen_);
    }
    float value() { return range(0.f, 1.f); }
    template <class T> const T& pick(const std::vector<T>& v) { return v[rangeExclusive(0, (int)v.size())]; }

private:
    std::mt19937_64 gen_{0x5eed};
};

}  // namespace vx
