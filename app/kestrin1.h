#pragma once

#include "app/window_check.h"
#include "exercise/exercise_record.h"
#include "triangle/exercise_sequence.h"

#include "ui_kestrin1.h"

#include <QMainWindow>

#include <array>
#include <cstdint>

class Announcer;
class TfKestrin;

// The main window; set before its layout is read.
extern TfKestrin *fKestrin;

// The main window: its stored layout, the test cycle's handlers and the state of a test.
class TfKestrin : public QMainWindow, public Ui::TfKestrin
{
    Q_OBJECT

public:
    explicit TfKestrin(QWidget *parent = nullptr);
    ~TfKestrin() override;

    // Read-only views of the state, for tests and probes.
    std::int32_t exercises() const { return iExercises; }
    std::int32_t correctCount() const { return iCorrect; }
    std::int32_t exerciseType() const { return iExerciseType; }
    const TypeSelection &exerciseTypes() const { return aExerciseTypes; }
    const ValueTable &values() const { return aValues; }
    // Lets tests and probes set up an exercise by hand.
    ValueTable &values() { return aValues; }
    const LabelGrid &labels() const { return aLabels; }
    const EditGrid &edits() const { return aEdits; }

    // Speaks the verdict of a check to a screen reader; shows nothing.
    Announcer *verdictNotice = nullptr;
    // Tells a screen reader each new exercise; made on its first use.
    Announcer *exerciseNotice = nullptr;

    void FormCreate(QObject *sender);
    void mTestNewClick(QObject *sender);
    void mTestExitClick(QObject *sender);
    void mExercises1Click(QObject *sender);
    void mExercises2Click(QObject *sender);
    void mExercises3Click(QObject *sender);
    void mExercises4Click(QObject *sender);
    void mExercises5Click(QObject *sender);
    void mHelpAboutClick(QObject *sender);
    void btTestClick(QObject *sender);

protected:
    void changeEvent(QEvent *event) override;

private:
    // The hint line keeps its colour where it reads on the window's background, and is lightened
    // or darkened just enough where it does not.
    void keepHintReadable();

    void toggleExerciseType(QAction *item, int type);
    void newExercise();
    // Takes the last verdict off the window: its picture, its description and its notice.
    void clearVerdict();
    void check();

    std::int32_t iExerciseType = 0;
    std::int32_t iExercises = 0;
    std::int32_t iCorrect = 0;
    TypeSelection aExerciseTypes{};
    ValueTable aValues{};
    LabelGrid aLabels{};
    EditGrid aEdits{};
    // The hint's colour as the form gives it.
    QColor hintColour;
};
