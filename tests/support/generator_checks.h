#pragma once

// What every generated triangle must satisfy, and a replay of the generators' random draws from
// the same seed. The replay is written from the drawing rules alone; it counts the redraws of every
// loop and, by producing the same values from the same stream, confirms the order of the draws.
// Shared by the generator stress program and its reduced test.

#include "exercise/exercise_record.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace generator_checks {

// The program's draw, replayed on a stream of its own: the next 32-bit output times n, upper half.
class replayRandom
{
public:
    explicit replayRandom(std::uint32_t seed) : engine(seed) {}
    void seed(std::uint32_t seed) { engine.seed(seed); }
    std::int32_t operator()(std::int32_t n)
    {
        return static_cast<std::int32_t>(
            (std::uint64_t{engine()} * static_cast<std::uint64_t>(n)) >> 32);
    }

private:
    std::mt19937 engine;
};

// Every redraw loop of the generators (and of the similar-triangles builder's pair loop).
enum Loop {
    RightLegs,        // types 0 and 2: |AC - BC| >= 2
    SimilarLegs,      // type 1, triangle 1: |AC - BC| >= 2
    SimilarScaled,    // type 1, triangle 2: A'C' drawn until B'C' <= 20 and |A'C' - B'C'| >= 2
    SimilarPair,      // type 1: |AC - A'C'| >= 2, the pair drawn again
    ObliqueLegsAcute, // types 3 and 4, variant 0: |p - q| >= 2
    ObliqueLegsObtuse,
    GammaAcute, // variant 0: 5 <= DC <= 15
    GammaObtuse,
    RatioColumn4, // type 2: a function not yet shown
    RatioColumn5,
    LoopCount
};

inline constexpr std::array<const char *, LoopCount> LoopNames{
    "right legs |AC-BC|>=2 (types 0, 2)",
    "similar, triangle 1 legs",
    "similar, triangle 2 A'C' (B'C'<=20, |A'C'-B'C'|>=2)",
    "similar, pair |AC-A'C'|>=2",
    "oblique legs |p-q|>=2, variant 0",
    "oblique legs |p-q|>=2, variant 1",
    "oblique gamma 5<=DC<=15, variant 0",
    "oblique gamma 5<=DC<=15, variant 1",
    "ratio column 4 (new function)",
    "ratio column 5 (new function)",
};

struct Range
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double x)
    {
        low = std::min(low, x);
        high = std::max(high, x);
    }
    void merge(const Range &other)
    {
        low = std::min(low, other.low);
        high = std::max(high, other.high);
    }
};

// What a run saw. Plain data, so that worker processes can send it through a pipe.
struct Tally
{
    std::uint64_t exercises = 0;
    std::uint64_t failures = 0;
    std::array<std::uint64_t, LoopCount> loopRuns{};
    std::array<std::uint64_t, LoopCount> redrawsTotal{};
    std::array<std::uint64_t, LoopCount> redrawsMax{};
    std::uint64_t flatRightTriangles = 0; // type 0 kind 1 with BC = 0
    Range alpha[2], beta[2], gamma[2], hypotenuse[2], base[2];
    Range figureX, figureY;
    char firstFailure[512] = {};

    void loop(Loop which, std::uint64_t redraws)
    {
        ++loopRuns[which];
        redrawsTotal[which] += redraws;
        redrawsMax[which] = std::max(redrawsMax[which], redraws);
    }
    void fail(const std::string &what);
    void merge(const Tally &other);
};

// Names an exercise so that a failure can be replayed; the text is only made on failure.
struct Where
{
    std::uint32_t seed = 0;
    std::uint64_t exercise = 0;
    int type = 0;
    int kind = -1; // kind (types 0 to 2) or variant (types 3, 4)
    int caseNumber = -1;
    int row = -1;

    std::string text() const;
};

// --- Replays, written from the drawing rules -------------------------------------------------

// NewRightTriangle replayed into row `row` of `values`; returns the number of AC draws.
int replayRightTriangle(replayRandom &random, int type, int kind, int row, ValueTable &values);

// One of the oblique generator's draws: Random(span) + low.
struct DrawRange
{
    int span;
    int low;
    template <typename Draw> int operator()(Draw &&random) const { return random(span) + low; }
};
// Its draws for variants 0 and 1: the legs P and Q of the auxiliary right triangle, and gamma.
struct ObliqueRanges
{
    DrawRange p, q, gamma;
};
inline constexpr std::array<ObliqueRanges, 2> ObliqueDrawRanges{{
    {{16, 10}, {16, 5}, {71, 10}},
    {{21, 20}, {11, 10}, {41, 120}},
}};

struct ObliqueDraws
{
    int legs = 0;
    int gammas = 0;
};

// NewObliqueTriangle replayed into `values`.
ObliqueDraws replayObliqueTriangle(replayRandom &random, int variant, ValueTable &values);

// The function indices of the three ratio columns, replayed after the triangle's draws.
struct RatioChoice
{
    std::array<int, 3> functions{};
    std::array<int, 3> redraws{};
};

RatioChoice replayRatioChoice(replayRandom &random);

// The value of function f (cos, sin, tan, cot, sec, csc) of alpha, worked out from the angle
// the legs AC and BC make at A; agrees with a quotient of the sides to the last bits.
double ratioValue(int f, const ValueTable &values);

// Whether x is exactly one of the six quotients of two different sides AC, BC, AB.
bool isQuotientOfSides(double x, const ValueTable &values);

// --- Invariants -------------------------------------------------------------------------------

using Flags = std::vector<std::pair<int, int>>;

// The given values of a right triangle of this type and kind, and of an oblique triangle's case.
Flags rightTriangleFlags(int type, int kind, int row);
Flags obliqueFlags(int type, int caseNumber);

// The vertices as the figure places them: A, B, C (and D on the base for oblique triangles).
void checkFigure(int type, int row, const ValueTable &values, Tally &tally, const Where &where);

void checkRightTriangle(int type, int kind, int row, const ValueTable &v, const GivenTable &given,
                        Tally &tally, const Where &where);
void checkObliqueTriangle(int type, int variant, int caseNumber, const ValueTable &v,
                          const GivenTable &given, Tally &tally, const Where &where);

// Whether the first `columns` values of a row agree, up to the last bits of a double.
bool sameRow(const ValueTable &a, const ValueTable &b, int row, int columns);

// Every value of the table, in full precision, for a failure message.
std::string rowText(const ValueTable &values);

// Runs `count` exercises of the pure generators from `seed`: each generator call is replayed from
// the same stream and checked. Kinds, variants and case numbers come from a stream of their own.
void runGeneratorExercises(std::uint32_t seed, std::uint64_t count, Tally &tally);

} // namespace generator_checks
