#pragma once

// The five builders through the window's answer panel. Each builder's draws (its kind, variant or
// case number, the generator's, and for ratios the function choice that lives in the labels) are
// replayed from the same seed; the values, the panel and the labels are checked against the replay.

#include "generator_checks.h"

#include <cstdint>

class TfKestrin;

namespace generator_checks {

// Runs `count` exercises of one builder on the window's panel, from `seed`.
void runBuilderExercises(const TfKestrin &window, int type, std::uint32_t seed, std::uint64_t count,
                         Tally &tally);

} // namespace generator_checks
