/*
 * Keeps one function-local engine that Randomize and RandSeed restart and Random advances by one
 * output a call, so the same seed followed by the same calls gives the same numbers.
 */
#include "runtime/random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937 &generator()
{
    static std::mt19937 engine;
    return engine;
}

} // namespace

void Randomize()
{
#ifdef KESTRIN1_FIXED_SEED
    // A build made to compare its screens with another's draws the same exercises.
    RandSeed(KESTRIN1_FIXED_SEED);
#else
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    RandSeed(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(ticks).count()));
#endif
}

void RandSeed(std::uint32_t seed)
{
    generator().seed(seed);
}

std::int32_t Random(std::int32_t n)
{
    // With n = 10, the output 3221225472, three quarters of 2^32, gives 7.
    const std::uint64_t product = std::uint64_t{generator()()} * static_cast<std::uint64_t>(n);
    return static_cast<std::int32_t>(product >> 32);
}
