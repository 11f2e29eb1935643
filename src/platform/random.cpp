/*
 * Sends every random call to one generator: a test's replacement while SetRandomSource has
 * installed one, else a splitmix64 kept in a function-local static, whose sequence resumes where
 * it stopped once the replacement goes.
 */
#include "platform/random.h"

#include <cstdint>
#include <utility>

namespace {

// splitmix64: small, fast and fully defined by its seed.
class SplitMix final : public RandomSource {
  public:
    void Seed(int seed) override {
        // Seeds pass through uint32, so -1 becomes state 0xFFFFFFFF and equal seeds give equal
        // sequences.
        state_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    }

    int Rand(int a, int b) override {
        if (a > b) std::swap(a, b);
        // The span is worked out in 64 bits: Rand(1, 6) gives span 6 and 1 + Next() % 6, and the
        // full int range gives 2^32 without overflow.
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
        return static_cast<int>(a + static_cast<std::int64_t>(Next() % span));
    }

    double Rnd(double a, double b) override { return a + (b - a) * Unit(); }

  private:
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // The top 53 bits scaled by 2^-53 fall in [0, 1), so Rnd never returns b when a < b.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    std::uint64_t state_ = 0x853C49E6748FEA9BULL;
};

SplitMix& Own() {
    static SplitMix generator;
    return generator;
}

std::unique_ptr<RandomSource>& Replacement() {
    static std::unique_ptr<RandomSource> source;
    return source;
}

RandomSource& Source() {
    return Replacement() ? *Replacement() : Own();
}

}  // namespace

void SetRandomSource(std::unique_ptr<RandomSource> source) {
    Replacement() = std::move(source);
}

void SeedRnd(int seed) {
    Source().Seed(seed);
}

int Rand(int a, int b) {
    return Source().Rand(a, b);
}

int Rand(int upper) {
    return Rand(1, upper);
}

double Rnd(double a, double b) {
    return Source().Rnd(a, b);
}

double Rnd(double upper) {
    return Rnd(0.0, upper);
}
