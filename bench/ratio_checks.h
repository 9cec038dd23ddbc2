/*
 * Runs the ratio builder on a window from a seed and compares the values, captions and fields it
 * leaves with a replay fed by its own random generator. Both generators start from one seed and
 * must draw equally often in the same order, the triangle first and then the functions.
 * Disagreements are recorded in the caller's tally, and two extra draws at the end show whether
 * the generators are still in step.
 */
#pragma once

// The ratio exercise through the window's answer panel: its function choice lives in the labels,
// so it is replayed and checked against what the labels and fields show.

#include "app/kestrin1.h"
#include "bench/generator_checks.h"
#include "exercise/answer_panel.h"
#include "exercise/ratios.h"

#include <QLabel>
#include <QLineEdit>

namespace generator_checks {

inline void RunRatioExercises(const TfKestrin &window, std::uint32_t seed, std::uint64_t count,
                              Tally &tally)
{
    RandSeed(seed);
    ReplayRandom replay(seed);
    ValueTable values{};
    ValueTable replayed{};
    const LabelGrid &labels = window.labels();
    const EditGrid &edits = window.edits();
    for (std::uint64_t i = 0; i < count; ++i) {
        const Where where{seed, i, 2};
        ExerciseRatios(values, labels, edits);
        // The replay has to follow the builder's order of draws; choosing the functions first
        // would use up the numbers meant for the triangle.
        replayRightTriangle(replay, 2, 0, 0, replayed);
        const RatioChoice choice = replayRatioChoice(replay);
        tally.loop(RatioColumn4, choice.redraws[1]);
        tally.loop(RatioColumn5, choice.redraws[2]);
        ++tally.exercises;

        GivenTable sides{};
        // The exercise gives the three sides and asks for the three ratios, hence this pattern of
        // flags.
        sides[0] = {true, true, true, false, false, false};
        checkRightTriangle(2, 0, 0, values, sides, tally, where);
        checkFigure(2, 0, values, tally, where);
        if (!sameRow(values, replayed, 0, 3)) {
            tally.fail(where.text() + ": sides differ from the replay " + rowText(values));
            // Once the sides differ, the two sequences can no longer be compared, so both restart
            // from one new seed: with seed 100 and i = 7 that is 108. The label checks are skipped
            // because the replayed choice belongs to another triangle.
            RandSeed(seed + 1 + static_cast<std::uint32_t>(i));
            replay.seed(seed + 1 + static_cast<std::uint32_t>(i));
            continue;
        }
        QStringList shown;
        for (int column = 0; column < 3; ++column) {
            const int f = choice.functions[column];
            // Columns 0 to 2 hold the sides and 3 to 5 the ratios, so function 0 of the choice
            // belongs to column 3.
            const QString caption = labels[0][3 + column]->text();
            shown << caption.left(3);
            // The values are compared exactly, without a tolerance, so ratioValue must give the
            // very same double as the builder.
            if (caption != QString::fromLatin1(Functions[f]) + QStringLiteral("(α)") ||
                values[0][3 + column] != ratioValue(f, values)) {
                tally.fail(where.text() + ": column " + std::to_string(3 + column) + " shows " +
                           caption.toStdString() + " = " + std::to_string(values[0][3 + column]) +
                           ", the replay chose " + Functions[f]);
            }
            const QLineEdit *field = edits[0][3 + column];
            if (field->isHidden() || field->isReadOnly() || !field->text().isEmpty()) {
                tally.fail(where.text() + ": ratio field not shown empty and open");
            }
            const QLineEdit *side = edits[0][column];
            if (!side->isReadOnly() || side->text() != FormatValue(values[0][column])) {
                tally.fail(where.text() + ": side field not locked with its value");
            }
        }
        // The list holds the first three letters of each caption, such as cos from cos(α), so
        // fewer than three left means a repeat.
        shown.removeDuplicates();
        if (shown.size() != 3) {
            tally.fail(where.text() + ": a function shows twice");
        }
    }
    for (int k = 0; k < 2; ++k) {
        if (Random(0x7FFFFFFF) != replay(0x7FFFFFFF)) {
            tally.fail("ratio seed " + std::to_string(seed) +
                       ": the builder drew a different number of times than the replay");
            break;
        }
    }
}

} // namespace generator_checks
