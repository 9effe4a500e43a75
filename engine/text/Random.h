#pragma once
#include <cstdint>

namespace engine {

// A seedable pseudo-random stream (PCG32). The same seed gives the same numbers on every build
// and machine. Not for secrets: use the system's random source for those.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { InitState(seed); }
    void InitState(uint64_t seed);

    // The next raw 32 bits.
    uint32_t NextUInt();
    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform between the two, both ends reachable (either order).
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends reachable.
    float Value();

    // The mapping Value uses from 32 random bits to [0, 1]: 0 -> 0, 0xFFFFFFFF -> 1.
    static float UnitFromBits(uint32_t bits);

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

// The game's shared stream (main thread). Seeded from the system's random source at first use
// unless InitState is called first.
class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
    static RandomStream& Shared();
};

}  // namespace engine
