#include "triangle/oblique_triangles.h"

#include "runtime/random.h"
#include "runtime/rounding.h"
#include "runtime/trigonometry.h"
#include "triangle/exercise_types.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

struct Cell
{
    int row;
    int column;
};

constexpr Cell SideAC{0, 0};
constexpr Cell SideBC{0, 1};
constexpr Cell SideAB{0, 2};
constexpr Cell Alpha{1, 0};
constexpr Cell Beta{1, 1};
constexpr Cell Gamma{1, 2};

// Law of sines: cases 0 to 5 give two sides and an angle opposite one of them, 6 to 14 one side
// and two angles. Case numbers 15 to 20 repeat 0 to 5, so those come twice as often.
constexpr std::array<std::array<Cell, 3>, 15> LawOfSinesCases{{
    {SideAC, SideBC, Alpha},
    {SideAC, SideBC, Beta},
    {SideAC, SideAB, Beta},
    {SideAC, SideAB, Gamma},
    {SideBC, SideAB, Alpha},
    {SideBC, SideAB, Gamma},
    {SideAC, Alpha, Beta},
    {SideAC, Beta, Gamma},
    {SideAC, Alpha, Gamma},
    {SideBC, Alpha, Beta},
    {SideBC, Alpha, Gamma},
    {SideBC, Beta, Gamma},
    {SideAB, Alpha, Gamma},
    {SideAB, Beta, Gamma},
    {SideAB, Alpha, Beta},
}};

void give(GivenTable &given, Cell cell)
{
    given[cell.row][cell.column] = true;
}

void markGiven(int type, int caseNumber, GivenTable &given)
{
    if (type == ObliqueTriangles) {
        give(given, SideAB);
        switch (caseNumber) {
        case 0:
            give(given, Alpha);
            give(given, Beta);
            break;
        case 1:
            give(given, Beta);
            give(given, Gamma);
            break;
        default:
            // Three of the five case numbers, so AB, alpha and gamma is the common exercise.
            give(given, Alpha);
            give(given, Gamma);
            break;
        }
        return;
    }
    if (caseNumber < 0 || caseNumber > 20) {
        return;
    }
    for (Cell cell : LawOfSinesCases[caseNumber % 15]) {
        give(given, cell);
    }
}

} // namespace

void NewObliqueTriangle(int type, int variant, int caseNumber, ValueTable &values,
                        GivenTable &given)
{
    const bool obtuse = variant != 0;

    // The auxiliary right triangle ABD: p along AC, q across it; legs less than 2 apart are
    // drawn again.
    int p = 0;
    int q = 0;
    do {
        if (obtuse) {
            p = Random(21) + 20;
            q = Random(11) + 10;
        } else {
            p = Random(16) + 10;
            q = Random(16) + 5;
        }
    } while (std::abs(p - q) < 2);

    const double hypotenuse = std::sqrt(static_cast<double>(p * p + q * q));
    const double angle = ArcTangent(static_cast<double>(q) / p) * RadToDeg;
    const double ab = static_cast<double>(Round(hypotenuse));
    const double alpha = static_cast<double>(Round(angle));
    // Taken from the rounded AB and alpha, so that ABD is exactly right-angled at D.
    const double bd = Sine(alpha * DegToRad) * ab;
    const double ad = Cosine(alpha * DegToRad) * ab;

    // Gamma places C at 5 to 15 units from the foot D: beyond D for an acute gamma, between A
    // and D for an obtuse one, where the angle of the right triangle BDC is its supplement.
    int gamma = 0;
    double dc = 0.0;
    do {
        if (obtuse) {
            gamma = Random(41) + 120;
            dc = bd / Tangent(Pi - gamma * DegToRad);
        } else {
            gamma = Random(71) + 10;
            dc = bd / Tangent(gamma * DegToRad);
        }
    } while (dc < 5.0 || dc > 15.0);

    const double ac = obtuse ? ad - dc : ad + dc;
    const double bc = std::sqrt(dc * dc + bd * bd);

    values[0][0] = ac;
    values[0][1] = bc;
    values[0][2] = ab;
    // Law of sines never shows AD, but the figure needs it to place B and D.
    values[0][3] = ad;
    values[1][0] = alpha;
    values[1][1] = 180.0 - alpha - gamma;
    values[1][2] = gamma;

    markGiven(type, caseNumber, given);
}

void generateOblique(Exercise &exercise)
{
    exercise.kind = Random(5);
    exercise.variant = Random(2);
    NewObliqueTriangle(ObliqueTriangles, exercise.variant, exercise.kind, exercise.values,
                       exercise.given);
}

void generateLawOfSines(Exercise &exercise)
{
    // The variant is drawn before the case here, the other way round from the oblique exercise.
    exercise.variant = Random(2);
    exercise.kind = Random(21);
    NewObliqueTriangle(LawOfSines, exercise.variant, exercise.kind, exercise.values,
                       exercise.given);
}
