/*
 * Builds an exercise that gives a right triangle's sides and asks for three different ratios. The
 * panel is set up first, which resets the captions and the given marks; then the triangle is made,
 * three functions are picked and their values stored, and last the given values and the figure are
 * shown.
 */
#include "exercise/ratios.h"

#include "exercise/answer_panel.h"
#include "exercise/right_triangles.h"
#include "figure/figure.h"
#include "runtime/random.h"

#include <QLabel>

namespace {

// True when a label left of `column` already begins with the function's name.
bool shownToTheLeft(const LabelGrid &labels, int column, int function)
{
    const QLatin1String name(Functions[function]);
    for (int j = 0; j < column; ++j) {
        // Every name in Functions has three letters, so three characters settle the match.
        if (labels[0][j]->text().left(3) == name) {
            return true;
        }
    }
    return false;
}

} // namespace

double Ratio(int function, double ac, double bc, double ab)
{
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

void ExerciseRatios(ValueTable &values, const LabelGrid &labels, const EditGrid &edits)
{
    GivenTable given{};
    SetupAnswerPanel(2, labels, edits, given);
    NewRightTriangle(2, 0, 0, values, given);

    // The captions are the only record of the functions already chosen.
    for (int i = 3; i < 6; ++i) {
        int function = 0;
        // At most two of the six functions are taken by now, so a free one is left.
        do {
            function = Random(6);
        } while (shownToTheLeft(labels, i, function));

        QString caption = labels[0][i]->text();
        const qsizetype at = caption.indexOf(QLatin1String("cos"));
        if (at >= 0) {
            caption.replace(at, 3, QLatin1String(Functions[function]));
        }
        setCaption(labels[0][i], caption);

        // With AC = 4, BC = 3 and AB = 5, function 2 (tan) gives 3 / 4 = 0.75.
        values[0][i] = Ratio(function, values[0][0], values[0][1], values[0][2]);
    }

    ShowGivenValues(values, given, edits);
    DrawTriangle(2, 0, 0, values, true);
}
