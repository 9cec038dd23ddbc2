/*
 * Runs the program's exercise generator beside an independent replay and reports where they
 * disagree or where a triangle breaks its rules. Each exercise is picked by a separate random
 * engine, generated by the program, then replayed from a second stream that started from the same
 * seed. The values pass through the flag, geometry and figure checks, and a row-by-row comparison
 * with the replay. Because both streams advance together, one extra or missing draw on either side
 * shifts what follows, so each generator call needs its matching replay call. Failures, redraw
 * counts and observed ranges collect in a Tally, and tallies of separate runs can be merged.
 */
#include "generator_checks.h"

#include "test_support.h"

#include "runtime/random.h"
#include "runtime/trigonometry.h"
#include "triangle/oblique_triangles.h"
#include "triangle/right_triangles.h"

#include <cmath>
#include <cstdio>

namespace generator_checks {

namespace {

// Values below 1 are held to an absolute error rather than a relative one.
constexpr double UnitScale = 1.0;

// Both ends are included, and a NaN is in no range because both comparisons are then false.
bool inRange(double x, double low, double high)
{
    return x >= low && x <= high;
}

// Halves to the even neighbour, as the program rounds.
double roundEven(double x)
{
    // Halves go to the even neighbour only while the floating-point rounding mode is the default
    // one: 22.5 becomes 22 and 23.5 becomes 24.
    return std::nearbyint(x);
}

std::string flagsText(const GivenTable &given)
{
    // Lists the set cells in row order, for example "[0][0][0][2]", so that a failure shows what
    // was given rather than only that it was wrong.
    std::string text;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (given[r][c]) {
                char cell[16];
                std::snprintf(cell, sizeof cell, "[%d][%d]", r, c);
                text += cell;
            }
        }
    }
    return text.empty() ? "none" : text;
}

bool flagsAre(const GivenTable &given, const Flags &expected)
{
    // Starts from an all-false table and compares whole tables, so a flag too many fails just as a
    // missing one does.
    GivenTable wanted{};
    for (const auto &[r, c] : expected) {
        wanted[r][c] = true;
    }
    return given == wanted;
}

} // namespace

void Tally::fail(const std::string &what)
{
    // Only the first failure keeps its text; later ones just raise the count.
    if (failures++ == 0) {
        // Longer text is cut so that one byte remains for the terminator.
        const std::size_t n = std::min(what.size(), sizeof firstFailure - 1);
        std::copy_n(what.data(), n, firstFailure);
        firstFailure[n] = '\0';
    }
}

void Tally::merge(const Tally &other)
{
    // This must come before the counts are added: once failures has grown, a tally that had none
    // could no longer be told apart and the other's message would be lost.
    if (failures == 0 && other.failures != 0) {
        std::copy(std::begin(other.firstFailure), std::end(other.firstFailure),
                  std::begin(firstFailure));
    }
    exercises += other.exercises;
    failures += other.failures;
    for (int i = 0; i < LoopCount; ++i) {
        loopRuns[i] += other.loopRuns[i];
        redrawsTotal[i] += other.redrawsTotal[i];
        // Run and redraw totals add up, but the worst single case is the larger of the two, not
        // their sum.
        redrawsMax[i] = std::max(redrawsMax[i], other.redrawsMax[i]);
    }
    flatRightTriangles += other.flatRightTriangles;
    for (int v = 0; v < 2; ++v) {
        alpha[v].merge(other.alpha[v]);
        beta[v].merge(other.beta[v]);
        gamma[v].merge(other.gamma[v]);
        hypotenuse[v].merge(other.hypotenuse[v]);
        base[v].merge(other.base[v]);
    }
    figureX.merge(other.figureX);
    figureY.merge(other.figureY);
}

std::string Where::text() const
{
    std::string t = "seed " + std::to_string(seed) + " exercise " + std::to_string(exercise) +
                    " type " + std::to_string(type);
    // Negative numbers mean "does not apply" and are left out. The second number reads as a
    // variant for types 3 and up, and as a kind below that.
    if (kind >= 0) {
        t += (type >= 3 ? " variant " : " kind ") + std::to_string(kind);
    }
    if (caseNumber >= 0) {
        t += " case " + std::to_string(caseNumber);
    }
    if (row >= 0) {
        t += " row " + std::to_string(row);
    }
    return t;
}

// --- Replays, written from the drawing rules -------------------------------------------------

int replayRightTriangle(replayRandom &random, int type, int kind, int row, ValueTable &values)
{
    // These are references into the table, so each later step overwrites the stored side. For type
    // 1, row 0 must already be filled before row 1 is replayed, because the second triangle is
    // scaled from the first.
    double &ac = values[row][0];
    double &bc = values[row][1];
    double &ab = values[row][2];
    int draws = 0;
    do {
        if (type == 1) {
            do {
                // Counts every attempt, whether it is rejected here for BC or by the outer loop
                // for legs that are too close.
                ++draws;
                ac = random(6) + 10;
                // The second triangle's BC follows from its AC. With a first triangle of 10 and
                // 16, a new AC of 13 gives 20.8 and is drawn again, while 12 gives 19.2 and
                // passes. BC takes a draw only in row 0.
                bc = row == 0 ? random(16) + 5 : values[1][0] / values[0][0] * values[0][1];
            } while (bc > 20);
        } else {
            ++draws;
            ac = random(21) + 20;
            bc = random(16) + 5;
        }
    } while (std::fabs(ac - bc) < 2);
    ab = std::sqrt(ac * ac + bc * bc);
    // The hypotenuse is made whole and the leg to be found is recomputed from it. Legs 20 and 10
    // give 22.36, so AB becomes 22 and BC about 9.17. Legs 40 and 5 give 40.31, so AB becomes 40
    // and BC 0, a flat triangle.
    if (type == 0 && kind == 1) {
        ab = roundEven(ab);
        bc = std::sqrt(ab * ab - ac * ac);
    } else if (type == 0 && kind == 2) {
        ab = roundEven(ab);
        ac = std::sqrt(ab * ab - bc * bc);
    }
    return draws;
}

// Draws two legs for the right triangle ABD, rounds its hypotenuse and angle, then draws gamma
// until the distance DC fits. D is the foot of the height from B on the line AC.
ObliqueDraws replayObliqueTriangle(replayRandom &random, int variant, ValueTable &values)
{
    ObliqueDraws draws;
    int p = 0;
    int q = 0;
    const ObliqueRanges &ranges = ObliqueDrawRanges[variant == 0 ? 0 : 1];
    do {
        ++draws.legs;
        p = ranges.p(random);
        q = ranges.q(random);
    } while (std::abs(p - q) < 2);
    const double h = std::sqrt(double(p) * p + double(q) * q);
    // The cast prevents integer division, which would drop the fraction of q / p.
    const double a = std::atan(double(q) / p) * RadToDeg;
    // AB and alpha are rounded before BD and AD are derived, so the remaining sides agree with the
    // whole numbers. Legs 16 and 12 give AB 20 and 36.87 degrees, rounded to 37, hence BD about
    // 12.04 and AD about 15.97.
    const double ab = roundEven(h);
    const double alpha = roundEven(a);
    const double bd = std::sin(alpha * DegToRad) * ab;
    const double ad = std::cos(alpha * DegToRad) * ab;
    double gamma = 0;
    double dc = 0;
    // Only gamma is drawn again; the legs stay. With BD 12.04, a gamma of 60 gives DC about 6.95,
    // which is accepted.
    do {
        ++draws.gammas;
        gamma = ranges.gamma(random);
        if (variant == 0) {
            dc = bd / std::tan(gamma * DegToRad);
        } else {
            // With an obtuse gamma, D lies beyond C, so the right triangle BDC has the supplement
            // of gamma at C.
            dc = bd / std::tan(Pi - gamma * DegToRad);
        }
    } while (!(dc >= 5 && dc <= 15));
    // D lies between A and C in variant 0, so the parts add up; in the other variant it lies
    // beyond C, so DC is taken off AD.
    values[0][0] = variant == 0 ? ad + dc : ad - dc;
    values[0][1] = std::sqrt(dc * dc + bd * bd);
    values[0][2] = ab;
    values[0][3] = ad;
    values[1][0] = alpha;
    values[1][1] = 180 - alpha - gamma;
    values[1][2] = gamma;
    return draws;
}

RatioChoice replayRatioChoice(replayRandom &random)
{
    // Picks three different functions numbered 0 to 5, counting the rejected draws for each column
    // separately.
    RatioChoice choice;
    for (int column = 0; column < 3; ++column) {
        int f = 0;
        for (;;) {
            f = random(6);
            // Only the columns already filled are searched. The range is empty for column 0, so
            // its first draw is always accepted; drawing 4, 4, 1 fills 4 and 1 with one redraw in
            // column 1.
            if (std::find(choice.functions.begin(), choice.functions.begin() + column, f) ==
                choice.functions.begin() + column) {
                break;
            }
            ++choice.redraws[column];
        }
        choice.functions[column] = f;
    }
    return choice;
}

double ratioValue(int f, const ValueTable &values)
{
    // From the angle the legs make at A, not from quotients of the sides.
    const double alpha = std::atan2(values[0][1], values[0][0]);
    // The numbers stand for cosine, sine, tangent, cotangent, secant and cosecant in that order;
    // any number outside 0 to 4 is taken as cosecant.
    switch (f) {
    case 0:
        return std::cos(alpha);
    case 1:
        return std::sin(alpha);
    case 2:
        return std::tan(alpha);
    case 3:
        return 1 / std::tan(alpha);
    case 4:
        return 1 / std::cos(alpha);
    default:
        return 1 / std::sin(alpha);
    }
}

bool isQuotientOfSides(double x, const ValueTable &values)
{
    // Tries the six ratios of two different sides in row 0. The comparison is exact, so a value
    // that is right to within rounding but was reached by another route does not count.
    for (int numerator = 0; numerator < 3; ++numerator) {
        for (int denominator = 0; denominator < 3; ++denominator) {
            if (numerator != denominator && x == values[0][numerator] / values[0][denominator]) {
                return true;
            }
        }
    }
    return false;
}

// --- Invariants -------------------------------------------------------------------------------

Flags rightTriangleFlags(int type, int kind, int row)
{
    // Type 1 gives the whole first triangle and one side of the second, chosen by kind, and
    // expects that for either row.
    if (type == 1) {
        return {{0, 0}, {0, 1}, {0, 2}, {1, kind}};
    }
    if (type == 2) {
        return {{0, 0}, {0, 1}, {0, 2}};
    }
    // In type 0 two sides are given and the third is asked: kind 1 asks BC, kind 2 asks AC, and
    // otherwise AB is asked.
    if (kind == 1) {
        return {{row, 0}, {row, 2}};
    }
    if (kind == 2) {
        return {{row, 1}, {row, 2}};
    }
    return {{row, 0}, {row, 1}};
}

Flags obliqueFlags(int type, int caseNumber)
{
    if (type == 3) {
        if (caseNumber == 0) {
            return {{0, 2}, {1, 0}, {1, 1}};
        }
        if (caseNumber == 1) {
            return {{0, 2}, {1, 1}, {1, 2}};
        }
        // Every case number other than 0 and 1 ends here, so the five numbers the runner draws for
        // type 3 cover three sets of flags.
        return {{0, 2}, {1, 0}, {1, 2}};
    }
    constexpr int AC = 0, BC = 1, AB = 2, alpha = 0, beta = 1, gamma = 2;
    static const std::array<Flags, 15> cases{{
        {{0, AC}, {0, BC}, {1, alpha}},
        {{0, AC}, {0, BC}, {1, beta}},
        {{0, AC}, {0, AB}, {1, beta}},
        {{0, AC}, {0, AB}, {1, gamma}},
        {{0, BC}, {0, AB}, {1, alpha}},
        {{0, BC}, {0, AB}, {1, gamma}},
        {{0, AC}, {1, alpha}, {1, beta}},
        {{0, AC}, {1, beta}, {1, gamma}},
        {{0, AC}, {1, alpha}, {1, gamma}},
        {{0, BC}, {1, alpha}, {1, beta}},
        {{0, BC}, {1, alpha}, {1, gamma}},
        {{0, BC}, {1, beta}, {1, gamma}},
        {{0, AB}, {1, alpha}, {1, gamma}},
        {{0, AB}, {1, beta}, {1, gamma}},
        {{0, AB}, {1, alpha}, {1, beta}},
    }};
    // Keeps the index below within the fifteen entries: 20 is the largest number accepted and maps
    // to 5.
    if (caseNumber < 0 || caseNumber > 20) {
        return {};
    }
    // Numbers 15 to 20 repeat the first six entries, those with two sides and one angle, so 17
    // expects the same flags as 2: AC, AB and beta.
    return cases[caseNumber >= 15 ? caseNumber - 15 : caseNumber];
}

void checkFigure(int type, int row, const ValueTable &values, Tally &tally, const Where &where)
{
    // A sits at 35, or at 460 for the second similar triangle, which is drawn to the right of the
    // first. Lengths are scaled by 20, so an AC of 15 there puts C at 760.
    const double x0 = 35 + (type == 1 && row == 1 ? 425 : 0);
    const double y0 = 450;
    const double xC = x0 + roundEven(20 * values[row][0]);
    double xB = xC;
    double yB = 0;
    // In a right triangle B stands straight above C. In an oblique one it stands above D, so its
    // position comes from AD and its height from AB and AD by Pythagoras.
    if (type <= 2) {
        yB = roundEven(y0 - 20 * values[row][1]);
    } else {
        xB = x0 + roundEven(20 * values[row][3]);
        yB = roundEven(
            y0 - 20 * std::sqrt(values[row][2] * values[row][2] - values[row][3] * values[row][3]));
    }
    for (const double x : {x0, xB, xC}) {
        tally.figureX.add(x);
    }
    tally.figureY.add(yB);
    if (!(std::max({x0, xB, xC}) <= 843 && std::min(x0, std::min(xB, xC)) >= 0 && yB >= 34 &&
          yB <= y0)) {
        tally.fail(where.text() + ": figure vertex outside the bitmap (xC " + std::to_string(xC) +
                   ", xB " + std::to_string(xB) + ", yB " + std::to_string(yB) + ")");
    }
}

std::string rowText(const ValueTable &values)
{
    std::string text;
    for (const auto &row : values) {
        text += "[";
        for (const double x : row) {
            char number[32];
            // Seventeen significant digits tell any two different doubles apart, so differences in
            // the last bits stay visible in a failure.
            std::snprintf(number, sizeof number, " %.17g", x);
            text += number;
        }
        text += " ]";
    }
    return text;
}

void checkRightTriangle(int type, int kind, int row, const ValueTable &v, const GivenTable &given,
                        Tally &tally, const Where &where)
{
    const double ac = v[row][0];
    const double bc = v[row][1];
    const double ab = v[row][2];
    auto fail = [&](const char *what) {
        tally.fail(where.text() + ": " + what + " " + rowText(v));
    };
    if (!flagsAre(given, rightTriangleFlags(type, kind, row))) {
        tally.fail(where.text() + ": given flags " + flagsText(given));
    }
    // Stops here because the comparisons that follow mean nothing for infinite or undefined sides.
    // The other checks do not return, so one triangle can report several failures.
    if (!(std::isfinite(ac) && std::isfinite(bc) && std::isfinite(ab) && ac >= 0 && bc >= 0)) {
        return fail("side not a finite non-negative number");
    }
    if (!nearlyEqual(ab * ab, ac * ac + bc * bc, 1e-12, UnitScale)) {
        fail("AB^2 != AC^2 + BC^2");
    }
    if (type == 1) {
        if (!isWhole(ac) || !inRange(ac, 10, 15)) {
            fail("AC not whole in 10..15");
        }
        if (row == 0 && (!isWhole(bc) || !inRange(bc, 5, 20))) {
            fail("BC not whole in 5..20");
        }
        // The scaled BC is seldom whole, so similarity is tested through the ratio BC / AC against
        // row 0, which must hold the first triangle by now.
        if (row == 1) {
            if (!(bc <= 20) || !nearlyEqual(bc / ac, v[0][1] / v[0][0], 1e-12, UnitScale)) {
                fail("triangle 2 not similar to triangle 1 with B'C' <= 20");
            }
        }
        if (std::fabs(ac - bc) < 2) {
            fail("|AC - BC| < 2");
        }
        return;
    }
    // Type 2 gives all three sides and its legs stay as drawn, whatever the kind, so it is held to
    // the whole-leg rules of kind 0.
    const int askedKind = type == 2 ? 0 : kind;
    if (askedKind == 0) {
        if (!isWhole(ac) || !inRange(ac, 20, 40) || !isWhole(bc) || !inRange(bc, 5, 20)) {
            fail("legs not whole in 20..40 and 5..20");
        }
        if (std::fabs(ac - bc) < 2) {
            fail("|AC - BC| < 2");
        }
    } else if (askedKind == 1) {
        if (!isWhole(ac) || !inRange(ac, 20, 40) || !isWhole(ab) || ab < ac) {
            fail("AC not whole in 20..40 or AB not whole and >= AC");
        }
        // A BC of exactly 0 is counted, not failed, because rounding AB down to AC can produce it.
        if (bc == 0) {
            ++tally.flatRightTriangles;
        }
    } else {
        // Here AB stays clear of BC, since AC is at least 20 before rounding: legs 22 and 20 give
        // 29.73, so AB becomes 30.
        if (!isWhole(bc) || !inRange(bc, 5, 20) || !isWhole(ab) || ab < bc) {
            fail("BC not whole in 5..20 or AB not whole and >= BC");
        }
    }
}

void checkObliqueTriangle(int type, int variant, int caseNumber, const ValueTable &v,
                          const GivenTable &given, Tally &tally, const Where &where)
{
    const double ac = v[0][0];
    const double bc = v[0][1];
    const double ab = v[0][2];
    const double ad = v[0][3];
    const double alpha = v[1][0];
    const double beta = v[1][1];
    const double gamma = v[1][2];
    auto fail = [&](const char *what) {
        tally.fail(where.text() + ": " + what + " " + rowText(v));
    };
    if (!flagsAre(given, obliqueFlags(type, caseNumber))) {
        tally.fail(where.text() + ": given flags " + flagsText(given));
    }
    // Values that are not finite leave before the ranges are recorded, so they cannot spoil the
    // observed minimum and maximum.
    for (const double x : {ac, bc, ab, ad, alpha, beta, gamma}) {
        if (!std::isfinite(x)) {
            return fail("value not finite");
        }
    }
    const int w = variant == 0 ? 0 : 1;
    tally.alpha[w].add(alpha);
    tally.beta[w].add(beta);
    tally.gamma[w].add(gamma);
    tally.hypotenuse[w].add(ab);
    tally.base[w].add(ac);
    // Beta can be compared exactly because alpha and gamma are whole, which makes the subtraction
    // free of rounding.
    if (!isWhole(ab) || !isWhole(alpha) || !isWhole(gamma) || beta != 180 - alpha - gamma) {
        fail("AB, alpha or gamma not whole, or beta != 180 - alpha - gamma");
    }
    if (!(beta > 0 && alpha > 0 && ac > 0 && ad > 0 && ab >= ad)) {
        fail("angle, AC or AD not positive, or AD > AB");
    }
    // Ranges as drawn, and as the drawing rules make them in the end.
    if (w == 0 && !(inRange(gamma, 18, 76) && inRange(beta, 42, 151) && inRange(alpha, 11, 63) &&
                    inRange(ab, 11, 32) && ac < 40.2)) {
        fail("variant 0 outside gamma 18..76, beta 42..151, alpha 11..63, AB 11..32, AC < 40.2");
    }
    if (w == 1 && !(inRange(gamma, 120, 147) && inRange(beta, 7, 46) && inRange(alpha, 14, 42) &&
                    inRange(ab, 22, 45) && ac > 4.7)) {
        fail("variant 1 outside gamma 120..147, beta 7..46, alpha 14..42, AB 22..45, AC > 4.7");
    }
    const double bd = std::sqrt(ab * ab - ad * ad);
    // Undoes the sum or difference that made AC, with D inside the base in variant 0 and beyond C
    // otherwise.
    const double dc = w == 0 ? ac - ad : ad - ac;
    // The small slack absorbs the rounding of adding DC to AD and taking it off again, which could
    // push a DC of exactly 5 just below the limit.
    if (!(dc >= 5 - 1e-9 && dc <= 15 + 1e-9)) {
        fail("DC outside 5..15");
    }
    if (!nearlyEqual(std::atan2(bd, ad) * RadToDeg, alpha, 1e-9, UnitScale)) {
        fail("AD and AB do not make the angle alpha at A");
    }
    if (!nearlyEqual(bc * bc, dc * dc + bd * bd, 1e-9, UnitScale)) {
        fail("BC^2 != DC^2 + BD^2");
    }
    // The three quotients of side and opposite sine must agree. This ties beta and AC to the rest,
    // which the two checks on the right triangles do not do.
    const double sa = bc / std::sin(alpha * DegToRad);
    const double sb = ac / std::sin(beta * DegToRad);
    const double sc = ab / std::sin(gamma * DegToRad);
    if (!nearlyEqual(sa, sb, 1e-9, UnitScale) || !nearlyEqual(sa, sc, 1e-9, UnitScale)) {
        fail("law of sines broken");
    }
}

bool sameRow(const ValueTable &a, const ValueTable &b, int row, int columns)
{
    for (int c = 0; c < columns; ++c) {
        // Equal values pass at once; otherwise a difference in the last few digits is tolerated.
        if (!(a[row][c] == b[row][c] || nearlyEqual(a[row][c], b[row][c], 1e-13, UnitScale))) {
            return false;
        }
    }
    return true;
}

void runGeneratorExercises(std::uint32_t seed, std::uint64_t count, Tally &tally)
{
    // Seeds the program's shared random stream and the replay alike, so from here each generator
    // call must be matched by one replay call with the same arguments.
    RandSeed(seed);
    replayRandom replay(seed);
    // Types, kinds and cases come from an engine of their own, so choosing an exercise uses up no
    // draw of the two compared streams.
    std::mt19937_64 choices(seed ^ 0x9E3779B97F4A7C15ull);
    ValueTable values{};
    ValueTable replayed{};
    // After a difference both streams start again from a common seed, so one fault is one failure.
    auto differs = [&](const Where &where) {
        tally.fail(where.text() + ": differs from the replay " + rowText(values) + " vs " +
                   rowText(replayed));
        // The new seed mixes in the exercise number, so the run goes on with fresh values; the
        // arithmetic wraps and is cut to 32 bits.
        const auto common = static_cast<std::uint32_t>(seed * 2654435761u + where.exercise);
        RandSeed(common);
        replay.seed(common);
    };
    for (std::uint64_t i = 0; i < count; ++i) {
        Where where{seed, i, static_cast<int>(choices() % 5)};
        GivenTable given{};
        if (where.type == 0 || where.type == 2) {
            where.kind = static_cast<int>(choices() % 3);
            NewRightTriangle(where.type, where.kind, 0, values, given);
            const int draws = replayRightTriangle(replay, where.type, where.kind, 0, replayed);
            // The first attempt is not a redraw, hence one less than the number of draws.
            tally.loop(RightLegs, draws - 1);
            checkRightTriangle(where.type, where.kind, 0, values, given, tally, where);
            if (!sameRow(values, replayed, 0, 3)) {
                differs(where);
            }
            checkFigure(where.type, 0, values, tally, where);
        } else if (where.type == 1) {
            where.kind = static_cast<int>(choices() % 3);
            std::uint64_t pairs = 0;
            // Both triangles are made again until their AC sides differ by at least 2: 12 and 13
            // are rejected, 12 and 14 kept. The program's values decide for both streams, which is
            // sound as long as they match the replay.
            do {
                ++pairs;
                NewRightTriangle(1, where.kind, 0, values, given);
                tally.loop(SimilarLegs,
                           replayRightTriangle(replay, 1, where.kind, 0, replayed) - 1);
                NewRightTriangle(1, where.kind, 1, values, given);
                tally.loop(SimilarScaled,
                           replayRightTriangle(replay, 1, where.kind, 1, replayed) - 1);
                where.row = 0;
                // The checks wait until both rows are made, because the flags expected for this
                // type span both triangles.
                checkRightTriangle(1, where.kind, 0, values, given, tally, where);
                where.row = 1;
                checkRightTriangle(1, where.kind, 1, values, given, tally, where);
                if (!sameRow(values, replayed, 0, 3) || !sameRow(values, replayed, 1, 3)) {
                    differs(where);
                    // The streams have just been reseeded, so the pair is given up rather than
                    // drawn again.
                    break;
                }
            } while (std::fabs(values[0][0] - values[1][0]) < 2);
            tally.loop(SimilarPair, pairs - 1);
            where.row = -1;
            checkFigure(1, 0, values, tally, where);
            checkFigure(1, 1, values, tally, where);
        } else {
            where.kind = static_cast<int>(choices() % 2);
            where.caseNumber = static_cast<int>(choices() % (where.type == 3 ? 5 : 21));
            NewObliqueTriangle(where.type, where.kind, where.caseNumber, values, given);
            const ObliqueDraws draws = replayObliqueTriangle(replay, where.kind, replayed);
            // The two variants draw from different ranges, so their redraws are counted under
            // separate loops.
            tally.loop(where.kind == 0 ? ObliqueLegsAcute : ObliqueLegsObtuse, draws.legs - 1);
            tally.loop(where.kind == 0 ? GammaAcute : GammaObtuse, draws.gammas - 1);
            checkObliqueTriangle(where.type, where.kind, where.caseNumber, values, given, tally,
                                 where);
            // Row 0 holds four lengths, AD included, and row 1 the three angles.
            if (!sameRow(values, replayed, 0, 4) || !sameRow(values, replayed, 1, 3)) {
                differs(where);
            }
            checkFigure(where.type, 0, values, tally, where);
        }
        ++tally.exercises;
    }
    // Both streams must have consumed the same number of draws.
    for (int k = 0; k < 2; ++k) {
        // Draws that left no trace in the values would still put one stream ahead, and its next
        // numbers would then differ. Two draws from a wide range make a chance match very
        // unlikely.
        if (Random(0x7FFFFFFF) != replay(0x7FFFFFFF)) {
            tally.fail("seed " + std::to_string(seed) +
                       ": the generators drew a different number of times than the replay");
            break;
        }
    }
}

} // namespace generator_checks
