#include "triangle/exercise.h"

#include "triangle/exercise_types.h"
#include "triangle/ratios.h"

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

Exercise makeExercise(int type)
{
    Exercise exercise;
    exercise.type = type;
    const ExerciseType &kind = ExerciseTypes[type];
    for (int c = 0; c < 3; ++c) {
        exercise.shown[0][c] = true;
        exercise.captions[0][c] = QStringLiteral("Side ") + utf8(SideNames[0][c]);
        switch (kind.secondRow) {
        case SecondRow::SimilarSides:
            exercise.shown[1][c] = true;
            exercise.captions[1][c] = QStringLiteral("Side ") + utf8(SideNames[1][c]);
            break;
        case SecondRow::Angles:
            exercise.shown[1][c] = true;
            exercise.captions[1][c] = QStringLiteral("Angle ") + utf8(AngleNames[0][c]);
            break;
        case SecondRow::None:
            break;
        }
    }
    if (kind.extraColumns == ExtraColumns::FootDistance) {
        exercise.shown[0][3] = true;
        exercise.captions[0][3] = QStringLiteral("Length AD");
    }

    kind.generate(exercise);

    if (kind.extraColumns == ExtraColumns::Ratios) {
        for (int i = 0; i < 3; ++i) {
            exercise.shown[0][3 + i] = true;
            exercise.captions[0][3 + i] =
                utf8(Functions[exercise.ratioFunctions[i]]) + QStringLiteral("(α)");
        }
    }
    return exercise;
}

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
    const bool two = ExerciseTypes[type].secondRow == SecondRow::SimilarSides;
    if (row == 0) {
        return two ? QStringLiteral("Triangle 1") : QStringLiteral("Triangle");
    }
    return two ? QStringLiteral("Triangle 2") : QString();
}

QString Exercise::figureDescription() const
{
    // A right triangle whose leg BC is 0 is drawn as the line AC, with B at C.
    if (ExerciseTypes[type].figure == FigureShape::RightTriangle && values[0][1] == 0.0) {
        return QStringLiteral("Flat triangle ABC: the line AC, with B at C");
    }
    return utf8(ExerciseTypes[type].description);
}
