// The test cycle: a new test, the type selection, About, Exit and the one button whose caption
// holds the state of the test ("Start", "Check", "Next").

#include "app/kestrin1.h"
#include "exercise/exercise_types.h"
#include "widgets/message_box.h"

#include "evaluation/check_answers.h"
#include "evaluation/evaluation_table.h"
#include "exercise/answer_panel.h"
#include "figure/figure.h"
#include "runtime/random.h"
#include "widgets/announcer.h"
#include "widgets/answer_field.h"

#include <QMessageBox>

#include <algorithm>

void TfKestrin::mTestNewClick(QObject *)
{
    setCaption(laQuestion, QStringLiteral("Exercise."));
    ClearFigure(imExercise);
    imExercise->setAccessibleName(QStringLiteral("Figure"));
    imExercise->setAccessibleDescription(QStringLiteral("Empty figure"));
    for (const auto &row : aEdits) {
        for (QLineEdit *edit : row) {
            if (edit) {
                edit->setText(QString());
            }
        }
    }
    clearFieldMarks(aEdits);
    imEval->clearPicture();
    imEval->setAccessibleName(QString());
    btTest->setAccessibleDescription(QString());
    verdictNotice->withdraw();
    clearEvaluationTable(sgEval);
    iExercises = 0;
    iCorrect = 0;
    btTest->setText(QStringLiteral("Start"));
    // As at start-up: Space starts the test, and nothing types a blank into a field.
    btTest->setFocus();
}

void TfKestrin::mTestExitClick(QObject *)
{
    close();
}

void TfKestrin::toggleExerciseType(QAction *item, int type)
{
    item->setChecked(!item->isChecked());
    aExerciseTypes[type] = item->isChecked();
}

void TfKestrin::mExercises1Click(QObject *)
{
    toggleExerciseType(mExercises1, 0);
}

void TfKestrin::mExercises2Click(QObject *)
{
    toggleExerciseType(mExercises2, 1);
}

void TfKestrin::mExercises3Click(QObject *)
{
    toggleExerciseType(mExercises3, 2);
}

void TfKestrin::mExercises4Click(QObject *)
{
    toggleExerciseType(mExercises4, 3);
}

void TfKestrin::mExercises5Click(QObject *)
{
    toggleExerciseType(mExercises5, 4);
}

void TfKestrin::mHelpAboutClick(QObject *)
{
    showMessageBox(this, QMessageBox::Information, QStringLiteral("About \"Kestrin1\""),
                   QStringLiteral("Numerical trigonometry: Triangles.\r\n"
                                  "Freeware mathematics exercise generator.\r\n\r\n"
                                  "Version 1.0, by the Kestrin1 developers, 2026."));
}

void TfKestrin::btTestClick(QObject *)
{
    if (btTest->text() == QLatin1String("Start") || btTest->text() == QLatin1String("Next")) {
        newExercise();
    } else {
        check();
    }
}

void TfKestrin::newExercise()
{
    if (std::find(aExerciseTypes.begin(), aExerciseTypes.end(), true) == aExerciseTypes.end()) {
        showMessageBox(this, QMessageBox::Critical, QStringLiteral("Trigonometry test"),
                       QStringLiteral("You must select at least one exercise type!"));
        return;
    }
    ++iExercises;
    do {
        iExerciseType = Random(5);
    } while (!aExerciseTypes[iExerciseType]);
    setCaption(laQuestion, QStringLiteral("Exercice %1: %2.")
                               .arg(iExercises)
                               .arg(QString::fromUtf8(ExerciseNames[iExerciseType])));

    clearFieldMarks(aEdits);
    if (ExerciseBuilders[iExerciseType]) {
        try {
            ExerciseBuilders[iExerciseType](aValues, aLabels, aEdits);
        } catch (...) {
            // An exercise that could not be made (a library missing) is not counted.
            --iExercises;
            throw;
        }
        imExercise->setAccessibleDescription(
            QString::fromUtf8(figureDescription(iExerciseType, aValues)));
    }

    // Giving the focus to every open field in turn, backwards, would leave it on the first open
    // one in grid order; it goes there at once, so that a screen reader hears one field, not
    // each on the way.
    if (AnswerField *first = firstOpenField(aEdits)) {
        first->setFocus();
    }
    imEval->clearPicture();
    imEval->setAccessibleName(QString());
    btTest->setAccessibleDescription(QString());
    verdictNotice->withdraw();
    btTest->setText(QStringLiteral("Check"));
}

void TfKestrin::check()
{
    CheckAnswers(*this);
    btTest->setText(QStringLiteral("Next"));
    // The focus stays on the button, which describes the verdict; the notice speaks it after
    // the new caption, so that a screen reader ends on it.
    btTest->setAccessibleDescription(imEval->accessibleName());
    verdictNotice->announce(imEval->accessibleName());
}
