// Writes the first exercises of one form of a set, as the model makes them without a window, in
// JSON: each exercise's type, its rows' headings, its figure's description and each shown cell
// with its caption, whether it is given and the text the pupil sees of its value (the answer,
// for an asked cell). The page opened from the set's class link must show the same.
//
//   form_dump <types, as 0,3,4> <set code> <form letter> <exercises>

#include "runtime/format_value.h"
#include "triangle/exercise_set.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool counted = false;
    const int count = arguments.size() == 5 ? arguments[4].toInt(&counted) : 0;
    const auto ticked = arguments.size() == 5 ? parseTypeList(arguments[1]) : std::nullopt;
    const auto code = arguments.size() == 5 ? parseSetCode(arguments[2]) : std::nullopt;
    const auto form = arguments.size() == 5 ? parseFormLetter(arguments[3]) : std::nullopt;
    if (!ticked || !code || !form || !counted || count < 1) {
        std::fprintf(stderr, "usage: %s <types, as 0,3,4> <set code> <form letter> <exercises>\n",
                     argv[0]);
        return 2;
    }

    QJsonArray exercises;
    for (const Exercise &exercise : formExercises(*ticked, *code, *form, count)) {
        QJsonArray cells;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 6; ++column) {
                if (exercise.shown[row][column]) {
                    cells.append(QJsonObject{{"row", row},
                                             {"column", column},
                                             {"caption", exercise.captions[row][column]},
                                             {"given", exercise.given[row][column]},
                                             {"text", FormatValue(exercise.values[row][column])}});
                }
            }
        }
        exercises.append(
            QJsonObject{{"type", exercise.type},
                        {"name", QString::fromUtf8(ExerciseNames[exercise.type])},
                        {"headings", QJsonArray{exercise.heading(0), exercise.heading(1)}},
                        {"figure", exercise.figureDescription()},
                        {"cells", cells}});
    }
    const QByteArray json = QJsonDocument(exercises).toJson(QJsonDocument::Indented);
    return std::fwrite(json.constData(), 1, size_t(json.size()), stdout) == size_t(json.size()) ? 0
                                                                                                : 1;
}
