#pragma once

#include "exercise/exercise_record.h"

#include <QByteArray>
#include <QList>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

class QLineEdit;
class TfKestrin;

// What a modal message box showed before the test closed it.
struct SeenMessageBox
{
    bool shown = false;
    QString title;
    QString text;
    int icon = 0;       // QMessageBox::Icon
    int textFormat = 0; // Qt::TextFormat
    QRect frame;        // the box's frame on the screen
    QRect available;    // the available area of the box's screen
    // The widest line of the text, wrapped at word boundaries at the width of the box's label,
    // and that width: a wider line is cut off at the label's edge.
    int widestLine = 0;
    int labelWidth = 0;
};

// Runs `action`, which may open a modal message box; the box is closed with its OK button as soon
// as it shows, and what it showed is returned. No box is left blocking the test.
SeenMessageBox runClosingMessageBox(const std::function<void()> &action);

// Whether a box showed `message`: as it is, or, when it is too long for the box, as a start of it
// and an end of at least 31 characters with "…" between them.
bool showsMessage(const QString &shown, const QString &message);

// A working folder holding the result pictures (or not), made current for the life of the object.
class pictureFolder
{
public:
    explicit pictureFolder(bool withCorrect = true, bool withFalse = true);
    ~pictureFolder();
    QString path() const { return folder.path(); }

private:
    QTemporaryDir folder;
    QString previous;
};

// Skips the test function for something the machine lacks; where KESTRIN1_NO_SKIP is set (CI,
// whose scripts install it), fails it instead.
#define SKIP_MISSING(message)                                                                      \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("KESTRIN1_NO_SKIP")) {                                       \
            QFAIL(message);                                                                        \
        }                                                                                          \
        QSKIP(message);                                                                            \
    } while (false)

// The generator's next draw over its whole range; equal draws after two calls show that they
// drew the same number of times.
int nextDraw();

// The seed and every value of the table, to 17 digits, for a failure's message.
QByteArray describe(std::uint32_t seed, const ValueTable &values);

// Names for the cells of a given table, row 0 then row 1.
using CellNames = std::array<std::array<const char *, 6>, 2>;
// The sides by their names, the other cells as [row][column].
inline constexpr CellNames SideCells{{
    {"AC", "BC", "AB", "[0][3]", "[0][4]", "[0][5]"},
    {"A'C'", "B'C'", "A'B'", "[1][3]", "[1][4]", "[1][5]"},
}};

// The names of the flagged cells, row 0 then row 1.
QStringList givenNames(const GivenTable &given, const CellNames &names = SideCells);

// A dark palette, as a desktop's dark theme gives it.
QPalette darkPalette();

// A fresh main window, as the program makes it at start-up (not shown).
std::unique_ptr<TfKestrin> makeWindow();

// A fresh main window, shown and active, so that the focused control shows its focus as on a
// desktop; null when the window never became active.
std::unique_ptr<TfKestrin> shownWindow();

// Makes the offscreen platform offer the screens of its JSON configuration `screens`, written to
// `config`; call before the application is made.
bool useOffscreenScreens(QTemporaryFile &config, const QByteArray &screens);

// Makes the offscreen platform offer one screen of the given size, by a configuration written to
// `config`; call before the application is made.
bool useOffscreenScreen(QTemporaryFile &config, const QString &name, int width, int height);

// Makes the named style the application's, with the program's own style over it as main()
// installs it at start-up.
void useStyle(const QString &name);

// The name of the application style, under the program's own style when that is installed.
QString styleInUse();

// Selects exactly the given exercise types through the menu, as the pupil would.
void selectTypes(TfKestrin &window, const QList<int> &types);

// An answer field the pupil can type into, and the cell of the record it answers.
struct OpenField
{
    QLineEdit *edit = nullptr;
    int row = 0;
    int column = 0;
};

// The visible fields that are not locked, row 0 then row 1, each from left to right.
QList<OpenField> openFields(const TfKestrin &window);

// Types into every open field its value as the pupil sees it shown (FormatValue of the record's
// value), so that a check judges the exercise right; returns those fields, in order.
QList<OpenField> answerOpenFields(TfKestrin &window);

// Presses the window's one button and returns the message box it opened, if any.
SeenMessageBox pressButton(TfKestrin &window);

// Opens a Pythagorean exercise of sides 3, 4 and 5 by hand, unless one is open: AB given, AC and
// BC open with the pupil's entries typed in.
void openThreeFourFive(TfKestrin &window, const QString &entryAC, const QString &entryBC);

// The folder that holds the project's assets (correct.png, false.png, icons).
QString assetsFolder();

// Written into every cell before a generator runs, to see which cells it leaves alone.
inline constexpr double Untouched = -7.25;

// A value table with every cell Untouched.
inline ValueTable untouchedValues()
{
    ValueTable values;
    for (auto &row : values) {
        row.fill(Untouched);
    }
    return values;
}

// Whether x equals its integral part, as the program's own whole tests read it (so an infinity
// counts as whole: callers that care test finiteness first).
inline bool isWhole(double x)
{
    return std::trunc(x) == x;
}

// Whether a and b agree up to `relative` times the larger of |a|, |b| and `scale`. With the
// default scale of 0 the error is purely relative; a scale of 1 holds values below 1 to an
// absolute error of `relative` instead.
inline bool nearlyEqual(double a, double b, double relative, double scale = 0)
{
    return std::abs(a - b) <= relative * std::max({scale, std::abs(a), std::abs(b)});
}
