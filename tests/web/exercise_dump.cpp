// Writes the exercises of a range of seeds, one a line: for each seed and each of the five types,
// the generator seeded so and that type's exercises drawn in a row as its builder draws them, with
// every value's bit pattern and the text the pupil sees of it. Two builds (the desktop's, the
// Windows one under Wine and the browser's under node, whose maths libraries differ) are compared
// byte for byte.
//
//   exercise_dump <output file> <first seed> <seeds> <exercises per seed and type>

#include "exercise/exercise_record.h"
#include "runtime/format_value.h"
#include "runtime/random.h"
#include "triangle/oblique_triangles.h"
#include "triangle/ratios.h"
#include "triangle/right_triangles.h"

#include <QString>

#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::uint64_t bits(double x)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// The draws of each builder (exercise/*.cpp), without its window: the same random numbers in the
// same order, so that exercise n of a seed is the one the window shows.
void draw(int type, ValueTable &values, GivenTable &given)
{
    switch (type) {
    case 0:
        NewRightTriangle(0, Random(3), 0, values, given);
        break;
    case 1: {
        const int kind = Random(3);
        do {
            NewRightTriangle(1, kind, 0, values, given);
            NewRightTriangle(1, kind, 1, values, given);
        } while (std::abs(values[0][0] - values[1][0]) < 2);
        break;
    }
    case 2: {
        NewRightTriangle(2, 0, 0, values, given);
        // Three different functions, each drawn again while it is already shown.
        std::array<int, 3> chosen{-1, -1, -1};
        for (int i = 0; i < 3; ++i) {
            int function = 0;
            do {
                function = Random(6);
            } while (function == chosen[0] || function == chosen[1]);
            chosen[i] = function;
            values[0][3 + i] = Ratio(function, values[0][0], values[0][1], values[0][2]);
        }
        break;
    }
    case 3: {
        const int caseNumber = Random(5);
        const int variant = Random(2);
        NewObliqueTriangle(3, variant, caseNumber, values, given);
        break;
    }
    default: {
        const int variant = Random(2);
        const int caseNumber = Random(21);
        NewObliqueTriangle(4, variant, caseNumber, values, given);
        break;
    }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <output file> <first seed> <seeds> <exercises>\n", argv[0]);
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const auto first = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const long seeds = std::strtol(argv[3], nullptr, 10);
    const long exercises = std::strtol(argv[4], nullptr, 10);
    for (long s = 0; s < seeds; ++s) {
        const std::uint32_t seed = first + static_cast<std::uint32_t>(s);
        for (int type = 0; type < 5; ++type) {
            RandSeed(seed);
            for (long n = 0; n < exercises; ++n) {
                ValueTable values{};
                GivenTable given{};
                draw(type, values, given);
                std::fprintf(out, "seed %" PRIu32 " type %d exercise %ld:", seed, type, n);
                for (int r = 0; r < 2; ++r) {
                    for (int c = 0; c < 6; ++c) {
                        std::fprintf(out, " %c%016" PRIx64 " %s", given[r][c] ? 'g' : 'v',
                                     bits(values[r][c]), qPrintable(FormatValue(values[r][c])));
                    }
                }
                std::fputc('\n', out);
            }
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
