/*
 * Turns a row of the ExerciseTypes table into a filled Exercise and into the texts that name its
 * cells. Layout comes first: layoutCaption and layoutHeading need only the type number, and
 * makeExercise shows the cells whose caption is not empty. The type's generator then writes the
 * values, the given flags and any ratio functions, which cellName and figureDescription read back.
 * Type numbers index the table unchecked, so callers must pass 0 to 4.
 */
#include "triangle/exercise.h"

#include "triangle/exercise_types.h"
#include "triangle/ratios.h"

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

QString layoutCaption(int type, int row, int column)
{
    const ExerciseType &kind = ExerciseTypes[type];
    if (column < 3) {
        if (row == 0) {
            return QStringLiteral("Side ") + utf8(SideNames[0][column]);
        }
        switch (kind.secondRow) {
        case SecondRow::SimilarSides:
            return QStringLiteral("Side ") + utf8(SideNames[1][column]);
        case SecondRow::Angles:
            return QStringLiteral("Angle ") + utf8(AngleNames[0][column]);
        case SecondRow::None:
            return QString();
        }
    }
    if (row == 0 && kind.extraColumns == ExtraColumns::Ratios) {
        return QStringLiteral("cos(α)");
    }
    if (row == 0 && column == 3 && kind.extraColumns == ExtraColumns::FootDistance) {
        return QStringLiteral("Length AD");
    }
    return QString();
}

QString layoutHeading(int type, int row)
{
    const bool two = ExerciseTypes[type].secondRow == SecondRow::SimilarSides;
    if (row == 0) {
        return two ? QStringLiteral("Triangle 1") : QStringLiteral("Triangle");
    }
    return two ? QStringLiteral("Triangle 2") : QString();
}

Exercise makeExercise(int type)
{
    Exercise exercise;
    exercise.type = type;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            exercise.captions[r][c] = layoutCaption(type, r, c);
            // The ratio columns already carry their placeholder caption here, so they count as
            // shown before their functions are drawn.
            exercise.shown[r][c] = !exercise.captions[r][c].isEmpty();
        }
    }

    ExerciseTypes[type].generate(exercise);

    if (ExerciseTypes[type].extraColumns == ExtraColumns::Ratios) {
        for (int i = 0; i < 3; ++i) {
            exercise.captions[0][3 + i] =
                utf8(Functions[exercise.ratioFunctions[i]]) + QStringLiteral("(α)");
        }
    }
    return exercise;
}

// Expects a shown cell: unlike layoutCaption it does not return an empty text for a hidden one,
// which still gets some name.
QString Exercise::cellName(int row, int column) const
{
    const ExerciseType &kind = ExerciseTypes[type];
    if (column < 3) {
        if (row == 0) {
            return utf8(SideNames[0][column]);
        }
        return kind.secondRow == SecondRow::SimilarSides ? utf8(SideNames[1][column])
                                                         : utf8(AngleNames[0][column]);
    }
    if (kind.extraColumns == ExtraColumns::Ratios) {
        return utf8(Functions[ratioFunctions[column - 3]]) + QStringLiteral(" α");
    }
    return QStringLiteral("AD");
}

QString Exercise::heading(int row) const
{
    return layoutHeading(type, row);
}

QString Exercise::figureDescription() const
{
    // A right triangle whose leg BC is 0 is drawn as the line AC, with B at C.
    if (ExerciseTypes[type].figure == FigureShape::RightTriangle && values[0][1] == 0.0) {
        // Reached when the rounded hypotenuse equals AC: legs 40 and 5 give 40.31, rounded to 40,
        // and BC recomputed as the root of 1600 - 1600 is exactly 0.
        return QStringLiteral("Flat triangle ABC: the line AC, with B at C");
    }
    return utf8(ExerciseTypes[type].description);
}
