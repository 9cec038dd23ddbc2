/*
 * Fills a ratio exercise: a right triangle is drawn first, then three different functions of
 * alpha, whose values go into columns 3 to 5 beside its sides.
 */
#include "triangle/ratios.h"

#include "runtime/random.h"
#include "triangle/exercise_types.h"
#include "triangle/right_triangles.h"

namespace {

// True when one of the first `count` columns already asks for the function.
bool chosenBefore(const std::array<int, 3> &functions, int count, int function)
{
    for (int j = 0; j < count; ++j) {
        if (functions[j] == function) {
            return true;
        }
    }
    return false;
}

} // namespace

double Ratio(int function, double ac, double bc, double ab)
{
    // With AC 20, BC 15 and AB 25, cos is 0.8, tan 0.75 and sec 1.25.
    switch (function) {
    case 0:
        return ac / ab;
    case 1:
        return bc / ab;
    case 2:
        return bc / ac;
    case 3:
        return ac / bc;
    case 4:
        return ab / ac;
    default:
        return ab / bc;
    }
}

void generateRatios(Exercise &exercise)
{
    ValueTable &values = exercise.values;
    NewRightTriangle(TrigonometricRatios, 0, 0, values, exercise.given);

    for (int i = 0; i < 3; ++i) {
        int function = 0;
        // Only the i columns filled so far are compared: the rest still hold 0, which would rule
        // out cos.
        do {
            function = Random(6);
        } while (chosenBefore(exercise.ratioFunctions, i, function));
        exercise.ratioFunctions[i] = function;
        values[0][3 + i] = Ratio(function, values[0][0], values[0][1], values[0][2]);
    }
}
