#include "triangle/right_triangles.h"

#include "runtime/random.h"
#include "runtime/rounding.h"
#include "triangle/exercise_types.h"

#include <cmath>

void NewRightTriangle(int type, int kind, int row, ValueTable &values, GivenTable &given)
{
    double &ac = values[row][0];
    double &bc = values[row][1];
    double &ab = values[row][2];

    // Every attempt is written to the table, rejected ones too; a leg difference of exactly 2
    // is accepted.
    do {
        if (type == SimilarTriangles) {
            do {
                ac = Random(6) + 10;
                if (row == 0) {
                    bc = Random(16) + 5;
                } else {
                    // Scaled from triangle 1 by A'C' / AC, so the two are similar.
                    bc = values[1][0] / values[0][0] * values[0][1];
                }
            } while (bc > 20);
        } else {
            ac = Random(21) + 20;
            bc = Random(16) + 5;
        }
    } while (std::abs(ac - bc) < 2);

    ab = std::sqrt(ac * ac + bc * bc);

    switch (type) {
    case Pythagoras:
        if (kind == 0) {
            given[row][0] = true;
            given[row][1] = true;
        } else if (kind == 1) {
            // A whole hypotenuse is given, so the asked leg is the one recomputed from it.
            ab = static_cast<double>(Round(ab));
            bc = std::sqrt(ab * ab - ac * ac);
            given[row][0] = true;
            given[row][2] = true;
        } else if (kind == 2) {
            ab = static_cast<double>(Round(ab));
            ac = std::sqrt(ab * ab - bc * bc);
            given[row][1] = true;
            given[row][2] = true;
        }
        break;
    case SimilarTriangles:
        // Both calls of one exercise set the same flags: triangle 1 whole and one side of 2.
        given[0][0] = true;
        given[0][1] = true;
        given[0][2] = true;
        if (kind >= 0 && kind <= 2) {
            given[1][kind] = true;
        }
        break;
    case TrigonometricRatios:
        given[0][0] = true;
        given[0][1] = true;
        given[0][2] = true;
        break;
    default:
        break;
    }
}

void generatePythagoras(Exercise &exercise)
{
    exercise.kind = Random(3);
    NewRightTriangle(Pythagoras, exercise.kind, 0, exercise.values, exercise.given);
}

void generateSimilar(Exercise &exercise)
{
    ValueTable &values = exercise.values;
    // One kind for the whole exercise: a rejected pair is drawn again with the same asked sides.
    exercise.kind = Random(3);
    // The whole pair is drawn again, not only triangle 2: some first triangles admit no second
    // one whose A'C' differs from AC by at least 2.
    do {
        NewRightTriangle(SimilarTriangles, exercise.kind, 0, values, exercise.given);
        NewRightTriangle(SimilarTriangles, exercise.kind, 1, values, exercise.given);
    } while (std::abs(values[0][0] - values[1][0]) < 2);
}
