#include "platform/random.h"

#include <cstdint>
#include <utility>

namespace {

// splitmix64: small, fast and fully defined by its seed.
std::uint64_t g_state = 0x853C49E6748FEA9BULL;

std::uint64_t Next() {
    std::uint64_t z = (g_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double Unit() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace

void SeedRnd(int seed) {
    g_state = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
}

int Rand(int a, int b) {
    if (a > b) std::swap(a, b);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<std::int64_t>(Next() % span));
}

int Rand(int upper) {
    return Rand(1, upper);
}

double Rnd(double a, double b) {
    return a + (b - a) * Unit();
}

double Rnd(double upper) {
    return Rnd(0.0, upper);
}
