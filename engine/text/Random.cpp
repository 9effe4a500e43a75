/*
 * Produces repeatable pseudo-random numbers: a 64-bit state advances by a multiply and an add, and
 * each output is scrambled from the state as it was before that step. The integer and float ranges
 * are built on these raw 32-bit draws, so the order of calls on a stream decides what each one
 * gets. The static functions at the end forward to one stream shared by the whole process.
 */
#include "engine/text/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomStream::InitState(uint64_t seed) {
    // Spread the seed so that neighbouring seeds give unrelated streams.
    uint64_t x = seed;
    state_ = 0;
    // The increment must be odd for the state to run through all 2^64 values before repeating.
    inc_ = (SplitMix64(x) << 1) | 1u;
    NextUInt();
    state_ += SplitMix64(x);
    NextUInt();
}

uint32_t RandomStream::NextUInt() {
    // PCG-XSH-RR 64/32.
    uint64_t old = state_;
    state_ = old * 6364136223846793005ull + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the shift below 32 when rot is 0, where a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without a draw, so the stream doesn't move.
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);  // 1..2^32-1
    // Lemire's multiply-and-reject: unbiased for every span.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6. It is less than span, so the division is
        // skipped whenever low is already large enough.
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float RandomStream::UnitFromBits(uint32_t bits) {
    // 24 bits, divided by their maximum, so that both 0 and 1 come out.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float RandomStream::Value() { return UnitFromBits(NextUInt()); }

float RandomStream::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    if (t >= 1.0f) return maxInclusive;
    const float lo = std::min(minInclusive, maxInclusive), hi = std::max(minInclusive, maxInclusive);
    // Weighted sum rather than min + (max - min) * t: no overflow for ranges wider than FLT_MAX.
    const float v = minInclusive * (1.0f - t) + maxInclusive * t;
    // Rounding in the sum can land just outside the two ends.
    return std::clamp(v, lo, hi);
}

RandomStream& Random::Shared() {
    static RandomStream stream([] {
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 32) ^ rd();
    }());
    return stream;
}

void Random::InitState(uint64_t seed) { Shared().InitState(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
float Random::Value() { return Shared().Value(); }

}  // namespace engine
