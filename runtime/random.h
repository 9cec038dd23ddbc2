#pragma once

#include <cstdint>

// The program's one pseudo-random generator, a 32-bit Mersenne Twister.

// Seeds the generator from the system tick count; the program calls it once, at start-up.
void Randomize();

// Seeds the generator as std::mt19937(seed) does, so that a run can be replayed.
void RandSeed(std::uint32_t seed);

// A whole number from 0 to n - 1: the next 32-bit output times n, upper 32 bits of the product.
std::int32_t Random(std::int32_t n);
