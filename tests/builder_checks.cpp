/*
 * Runs an exercise builder again and again and, beside it, replays its random draws from a second
 * generator with the same seed. The replay yields the values, the given fields and the chosen
 * functions that the builder should have produced, and these are compared with the value table,
 * the fields and the labels of the window. Differences go to the tally and the run continues, so
 * one call can report several. The replay must draw in the builder's order and number, since one
 * draw more or less shifts every later value.
 */
#include "builder_checks.h"
#include "exercise/exercise_builders.h"

#include "test_support.h"

#include "app/kestrin1.h"
#include "runtime/format_value.h"
#include "runtime/random.h"
#include "triangle/oblique_triangles.h"
#include "triangle/ratios.h"
#include "triangle/right_triangles.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace generator_checks {

namespace {

// The angle's functions agree with the quotients of the sides to a few units of the last place.
constexpr double RatioError = 1e-13;

using Builder = void (*)(ValueTable &, const LabelGrid &, const EditGrid &);
// Indexed by the exercise type, so the order here must stay that of the types 0 to 4.
constexpr std::array<Builder, 5> Builders{ExercisePythagoras, ExerciseSimilar, ExerciseRatios,
                                          ExerciseOblique, ExerciseLawOfSines};

// The fields each type shows, row 0 columns 0 to 5 and row 1 columns 0 to 2.
bool shown(int type, int r, int c)
{
    // Type 2 fills all six columns; type 3 adds column 3 to the three sides; the other types stop
    // at column 2.
    if (r == 0) {
        return c < 3 || type == 2 || (type == 3 && c == 3);
    }
    return type == 1 || type == 3 || type == 4;
}

// What one replayed exercise settled besides its values. A field of `given` that no flag names
// stays false, meaning the pupil has to fill it in.
struct BuilderDraws
{
    GivenTable given{};
    int kind = 0; // or the variant
    int caseNumber = 0;
    RatioChoice choice;
};

// The builder's draws replayed, with the replayed values in `replayed`.
BuilderDraws replayBuilder(replayRandom &replay, int type, ValueTable &replayed, Tally &tally)
{
    BuilderDraws draws;
    RatioChoice &choice = draws.choice;
    Flags flags;
    if (type == 0) {
        draws.kind = replay(3);
        tally.loop(RightLegs, replayRightTriangle(replay, 0, draws.kind, 0, replayed) - 1);
        flags = rightTriangleFlags(0, draws.kind, 0);
    } else if (type == 1) {
        // Both triangles are drawn again while their first sides are less than 2 apart: 5 and 6.5
        // are rejected, 5 and 7 are kept.
        const int kind = draws.kind = replay(3);
        std::uint64_t pairs = 0;
        do {
            ++pairs;
            tally.loop(SimilarLegs, replayRightTriangle(replay, 1, kind, 0, replayed) - 1);
            tally.loop(SimilarScaled, replayRightTriangle(replay, 1, kind, 1, replayed) - 1);
        } while (std::fabs(replayed[0][0] - replayed[1][0]) < 2);
        // The kept pair is counted too, so a pair accepted at once logs 0 repeats.
        tally.loop(SimilarPair, pairs - 1);
        flags = rightTriangleFlags(1, kind, 0);
    } else if (type == 2) {
        tally.loop(RightLegs, replayRightTriangle(replay, 2, 0, 0, replayed) - 1);
        choice = replayRatioChoice(replay);
        for (int column = 0; column < 3; ++column) {
            replayed[0][3 + column] = ratioValue(choice.functions[column], replayed);
        }
        // Only the second and third function can clash with an earlier one, so a redraw of the
        // first means that the replay itself is wrong.
        tally.loop(RatioColumn4, choice.redraws[1]);
        tally.loop(RatioColumn5, choice.redraws[2]);
        if (choice.redraws[0] != 0) {
            tally.fail("the first ratio column was drawn again");
        }
        flags = rightTriangleFlags(2, 0, 0);
    } else {
        // The two builders draw case number and variant in opposite orders.
        if (type == 3) {
            draws.caseNumber = replay(5);
            draws.kind = replay(2);
        } else {
            draws.kind = replay(2);
            draws.caseNumber = replay(21);
        }
        const ObliqueDraws oblique = replayObliqueTriangle(replay, draws.kind, replayed);
        tally.loop(draws.kind == 0 ? ObliqueLegsAcute : ObliqueLegsObtuse, oblique.legs - 1);
        tally.loop(draws.kind == 0 ? GammaAcute : GammaObtuse, oblique.gammas - 1);
        flags = obliqueFlags(type, draws.caseNumber);
    }
    for (const auto &[r, c] : flags) {
        draws.given[r][c] = true;
    }
    return draws;
}

QString expectedCaption(int type, int r, int c, const RatioChoice &choice, const QString &design)
{
    // Type 1 must be tested first: its second row holds sides, while that of types 3 and 4 holds
    // angles.
    if (r == 1 && type == 1) {
        return QStringLiteral("Side ") + QString::fromUtf8(SideNames[1][c]);
    }
    if (r == 1) {
        return QStringLiteral("Angle ") + QString::fromUtf8(AngleNames[0][c]);
    }
    if (c >= 3 && type == 2) {
        return QString::fromLatin1(Functions[choice.functions[c - 3]]) + QStringLiteral("(α)");
    }
    if (c == 3 && type == 3) {
        return QStringLiteral("Length AD");
    }
    return design;
}

} // namespace

void runBuilderExercises(const TfKestrin &window, int type, std::uint32_t seed, std::uint64_t count,
                         Tally &tally)
{
    static const std::array<QString, 3> sideCaptions{"Side AC", "Side BC", "Side AB"};
    // Both generators start from the same seed and are then advanced separately, one by the
    // builder and one by the replay.
    RandSeed(seed);
    replayRandom replay(seed);
    ValueTable values{};
    ValueTable replayed{};
    const LabelGrid &labels = window.labels();
    const EditGrid &edits = window.edits();
    for (std::uint64_t i = 0; i < count; ++i) {
        const Where where{seed, i, type};
        Builders[type](values, labels, edits);
        const BuilderDraws draws = replayBuilder(replay, type, replayed, tally);
        const GivenTable &given = draws.given;
        const RatioChoice &choice = draws.choice;
        ++tally.exercises;

        // Only cells the type uses are compared; both tables live through the whole loop.
        const int columns = type == 2 ? 6 : type >= 3 ? 4 : 3;
        const bool sameValues = sameRow(values, replayed, 0, columns) &&
                                (type == 0 || type == 2 || sameRow(values, replayed, 1, 3));
        if (!sameValues) {
            tally.fail(where.text() + ": builder values differ from the replay " + rowText(values) +
                       " vs " + rowText(replayed));
            // After a difference the two generators may stand at different places, which would
            // make every later exercise fail as well. Both restart from a new common seed, such as
            // 12 for seed 7 and exercise 4, and the other checks of this exercise are skipped.
            const auto common = seed + 1 + static_cast<std::uint32_t>(i);
            RandSeed(common);
            replay.seed(common);
            continue;
        }
        if (type <= 2) {
            checkRightTriangle(type, draws.kind, 0, values, given, tally, where);
            if (type == 1) {
                checkRightTriangle(1, draws.kind, 1, values, given, tally, where);
                checkFigure(1, 1, values, tally, where);
            }
        } else {
            checkObliqueTriangle(type, draws.kind, draws.caseNumber, values, given, tally, where);
        }
        checkFigure(type, 0, values, tally, where);
        QStringList functions;
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < (r == 0 ? 6 : 3); ++c) {
                const QLineEdit *field = edits[r][c];
                const QLabel *label = labels[r][c];
                // isHidden() tells whether the field itself was hidden, so it also works while the
                // window is not on screen, where isVisible() would be false for every field.
                const bool visible = !field->isHidden();
                if (visible != shown(type, r, c) || label->isHidden() == visible) {
                    tally.fail(where.text() + ": field or label [" + std::to_string(r) + "][" +
                               std::to_string(c) + "] visibility");
                    continue;
                }
                if (!visible) {
                    continue;
                }
                const bool locked = field->isReadOnly();
                // A given field is locked and shows its formatted value; an open one is editable
                // and empty.
                const bool ok = given[r][c] ? locked && field->text() == FormatValue(values[r][c])
                                            : !locked && field->text().isEmpty();
                if (!ok) {
                    tally.fail(where.text() + ": field [" + std::to_string(r) + "][" +
                               std::to_string(c) + "] shows \"" + field->text().toStdString() +
                               (locked ? "\" locked" : "\" open"));
                }
                // Beyond the side captions the label's own text is passed, but for each such field
                // that is shown expectedCaption returns before it reaches `design`, so no label is
                // compared with itself.
                const QString design = r == 0 && c < 3 ? sideCaptions[c] : label->text();
                if (label->text() != expectedCaption(type, r, c, choice, design)) {
                    tally.fail(where.text() + ": label [" + std::to_string(r) + "][" +
                               std::to_string(c) + "] reads " + label->text().toStdString());
                }
                if (type == 2 && c >= 3) {
                    functions << label->text().left(3);
                    // The function's value, and exactly one division of the stored sides.
                    if (!nearlyEqual(values[0][c], ratioValue(choice.functions[c - 3], values),
                                     RatioError) ||
                        !isQuotientOfSides(values[0][c], values)) {
                        tally.fail(where.text() + ": ratio value of column " + std::to_string(c));
                    }
                }
            }
        }
        // Three different functions must remain; a ratio column skipped above for its visibility
        // also leaves fewer.
        functions.removeDuplicates();
        if (type == 2 && functions.size() != 3) {
            tally.fail(where.text() + ": a function shows twice");
        }
    }
    // Surplus or missing draws at the end of the last exercise leave no trace in its values, but
    // they make the next numbers of the two generators differ.
    for (int k = 0; k < 2; ++k) {
        if (Random(0x7FFFFFFF) != replay(0x7FFFFFFF)) {
            tally.fail("builder " + std::to_string(type) + " seed " + std::to_string(seed) +
                       ": drew a different number of times than the replay");
            break;
        }
    }
}

} // namespace generator_checks
