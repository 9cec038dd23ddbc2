// Whole exercises through the window, as a pupil takes them: read what is shown, work the
// answers out from it, type them, check, and read the evaluation table.

#include "test_support.h"

#include "app/kestrin1.h"
#include "evaluation/check_answers.h"
#include "evaluation/evaluation_table.h"
#include "runtime/format_value.h"
#include "runtime/number_text.h"
#include "runtime/random.h"

#include <QtTest>

#include <cmath>
#include <optional>

namespace {

// Degrees in one radian: dividing by it prepares an angle for std::sin or std::cos, multiplying
// turns the result of std::asin back into degrees.
constexpr double degrees = 57.29577951308232;

// What the pupil sees: the shown value of each cell (locked fields only), or nothing.
using Shown = std::array<std::array<std::optional<double>, 6>, 2>;

// Reads the displayed text instead of window.values(), so solve() works from the same rounded
// numbers as the pupil. Open and hidden fields stay empty, as do cells without a field.
Shown shownValues(const TfKestrin &window)
{
    Shown shown;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            QLineEdit *edit = window.edits()[r][c];
            if (edit && !edit->isHidden() && edit->isReadOnly()) {
                shown[r][c] = StrToFloat(edit->text());
            }
        }
    }
    return shown;
}

double sinDeg(double angle)
{
    return std::sin(angle / degrees);
}

// The pupil's own solution from the shown values, one candidate set of answers per reading
// (two sides and the angle opposite one of them may fit two triangles).
QList<ValueTable> solve(int type, const Shown &shown, const TfKestrin &window)
{
    ValueTable answer{};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            // An unknown starts as NaN. If a formula below used a cell that was not shown, the NaN
            // would spread to its result and fail the comparison with the window's value, where a
            // zero might give a plausible number.
            answer[r][c] = shown[r][c].value_or(NAN);
        }
    }
    auto &side = answer[0];
    auto &angle = answer[1];
    switch (type) {
    case 0:
        // side[2] is the hypotenuse. Sides 3 and 4 give 5, while 5 and 3 give back 4 by
        // subtracting the squares.
        if (!shown[0][2]) {
            side[2] = std::hypot(side[0], side[1]);
        } else if (!shown[0][1]) {
            side[1] = std::sqrt(side[2] * side[2] - side[0] * side[0]);
        } else {
            side[0] = std::sqrt(side[2] * side[2] - side[1] * side[1]);
        }
        return {answer};
    case 1: {
        // Row 1 holds the second triangle's sides here. With 3, 4, 5 in row 0 and 8 shown in
        // column 1 of row 1, the scale is 8 / 4 = 2 and row 1 becomes 6, 8, 10. The search has no
        // bound, so it relies on one given side in row 1.
        int known = 0;
        while (!shown[1][known]) {
            ++known;
        }
        const double scale = answer[1][known] / side[known];
        for (int c = 0; c < 3; ++c) {
            answer[1][c] = scale * side[c];
        }
        return {answer};
    }
    case 2:
        for (int c = 3; c < 6; ++c) {
            // Which ratio a column asks for varies, so it is taken from the first three letters of
            // the caption. A caption that matches none of the five names is worked out as AB / BC.
            const QString function = window.labels()[0][c]->text().left(3);
            const double ac = side[0], bc = side[1], ab = side[2];
            side[c] = function == "cos"   ? ac / ab
                      : function == "sin" ? bc / ab
                      : function == "tan" ? bc / ac
                      : function == "cot" ? ac / bc
                      : function == "sec" ? ab / ac
                                          : ab / bc;
        }
        return {answer};
    default:
        break;
    }

    // Oblique triangles: sides AC, BC, AB face beta, alpha, gamma.
    const std::array<int, 3> opposite{1, 0, 2};
    QList<ValueTable> readings;
    int anglesShown = 0;
    for (int c = 0; c < 3; ++c) {
        anglesShown += shown[1][c] ? 1 : 0;
    }
    // Two angles and a side fix one triangle: the third angle completes 180 degrees, then the law
    // of sines gives the sides.
    if (anglesShown == 2) {
        for (int c = 0; c < 3; ++c) {
            if (!shown[1][c]) {
                angle[c] = 180 - angle[(c + 1) % 3] - angle[(c + 2) % 3];
            }
        }
        int known = 0;
        while (!shown[0][known]) {
            ++known;
        }
        // A side divided by the sine of the angle facing it is the same for all three sides. A
        // side of 5 facing 30 degrees gives 10, so the side facing 90 degrees is 10.
        const double diameter = side[known] / sinDeg(angle[opposite[known]]);
        for (int c = 0; c < 3; ++c) {
            side[c] = diameter * sinDeg(angle[opposite[c]]);
        }
        readings << answer;
    } else {
        // Two sides and the angle facing one of them.
        int knownAngle = 0;
        while (!shown[1][knownAngle]) {
            ++knownAngle;
        }
        int facing = 0;
        // Looks up the table backwards, from an angle to the side facing it: angle column 0
        // (alpha) is found at side column 1 (BC).
        while (opposite[facing] != knownAngle) {
            ++facing;
        }
        int other = 0;
        while (other == facing || !shown[0][other]) {
            ++other;
        }
        const double diameter = side[facing] / sinDeg(angle[knownAngle]);
        // The shown values are rounded, which can push the quotient just above 1 when the angle is
        // close to 90 degrees; without the cap std::asin would return NaN.
        const double first = std::asin(std::min(1.0, side[other] / diameter)) * degrees;
        // std::asin gives the acute angle, but its supplement has the same sine, so both are
        // tried.
        for (double otherAngle : {first, 180 - first}) {
            ValueTable reading = answer;
            reading[1][opposite[other]] = otherAngle;
            // The angle columns 0, 1 and 2 add up to 3, so subtracting the two in use leaves the
            // third.
            const int third = 3 - knownAngle - opposite[other];
            reading[1][third] = 180 - angle[knownAngle] - otherAngle;
            // The obtuse reading may leave no room for a third angle. With 30 degrees facing a
            // side of 10 and another side of 5, the other angle is about 14.5 or 165.5 degrees;
            // the second leaves -15.5 and is dropped.
            if (reading[1][third] <= 0) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                reading[0][c] = diameter * sinDeg(reading[1][opposite[c]]);
            }
            readings << reading;
        }
    }
    for (ValueTable &reading : readings) {
        reading[0][3] = reading[0][2] * std::cos(reading[1][0] / degrees); // AD
    }
    return readings;
}

// Visible fields per type, row 0 then row 1, and how many of them are given.
const std::array<QString, 5> panelMask{"xxx......", "xxx...xxx", "xxxxxx...", "xxxx..xxx",
                                       "xxx...xxx"};
// The visible fields less these are the ones to fill in: type 3 shows seven and gives three, which
// leaves four open.
const std::array<int, 5> givenCount{2, 4, 3, 3, 3};

// Builds the nine characters in the order panelMask uses: six for row 0, then three for row 1.
QString visibleMask(const TfKestrin &window)
{
    QString mask;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < (r == 0 ? 6 : 3); ++c) {
            mask += window.edits()[r][c]->isHidden() ? '.' : 'x';
        }
    }
    return mask;
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void pupilTakesATest_data();
    void pupilTakesATest();
};

void EndToEndTest::pupilTakesATest_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("right triangles") << QList<int>{0, 1} << 7u;
    QTest::newRow("all five") << QList<int>{0, 1, 2, 3, 4} << 2026u;
    QTest::newRow("all five, other seed") << QList<int>{0, 1, 2, 3, 4} << 99991u;
}

void EndToEndTest::pupilTakesATest()
{
    QFETCH(QList<int>, types);
    QFETCH(quint32, seed);
    pictureFolder pictures;
    auto window = makeWindow();
    selectTypes(*window, types);
    // Seeded after the setup, so that the seed alone decides the exercises and a failure can be
    // repeated.
    RandSeed(seed);

    int exercises = 0;
    int correct = 0;
    for (int i = 0; i < 150; ++i) {
        QVERIFY(!pressButton(*window).shown);
        ++exercises;
        const int type = window->exerciseType();
        const QString where = QString("exercise %1 of type %2, seed %3").arg(i).arg(type).arg(seed);
        QVERIFY2(types.contains(type), qPrintable(where));
        QCOMPARE(visibleMask(*window), panelMask[type]);
        const QList<OpenField> open = openFields(*window);
        QCOMPARE(open.size(), int(panelMask[type].count('x')) - givenCount[type]);

        // The answers can be worked out from what is shown, to the hundredth.
        const QList<ValueTable> readings = solve(type, shownValues(*window), *window);
        bool solvable = false;
        for (const ValueTable &reading : readings) {
            // One reading has to match in all the open fields together; a match put together from
            // two triangles does not count.
            bool fits = true;
            for (const OpenField &field : open) {
                const double value = window->values()[field.row][field.column];
                fits = fits && std::abs(reading[field.row][field.column] - value) < 0.01;
            }
            solvable = solvable || fits;
        }
        QVERIFY2(solvable, qPrintable(where));

        // Now and then the pupil first types something that is not a number.
        if (i % 7 == 3) {
            // A rejected entry must leave the exercise open: the button still says Check, and the
            // count compared below has not gone up. The bad text is then replaced by
            // answerOpenFields().
            open.front().edit->setText("12..5");
            const SeenMessageBox box = pressButton(*window);
            QCOMPARE(box.text, QString("\"12..5\" is an invalid float"));
            QCOMPARE(window->btTest->text(), QString("Check"));
        }
        const bool answerRight = i % 3 != 1;
        QCOMPARE(answerOpenFields(*window).size(), open.size());
        if (!answerRight) {
            // One wrong field must spoil the whole exercise. The index moves with i, so the error
            // does not stay in the first field.
            const OpenField &wrong = open[i % open.size()];
            wrong.edit->setText(FormatValue(window->values()[wrong.row][wrong.column] + 0.02));
        }
        QVERIFY(!pressButton(*window).shown);
        correct += answerRight ? 1 : 0;
        QCOMPARE(window->btTest->text(), QString("Next"));
        QCOMPARE(window->imEval->picture(),
                 QImage(assetsFolder() + (answerRight ? "/correct.png" : "/false.png")));
        QCOMPARE(window->sgEval->item(0, 1)->text(), FormatCount(exercises, QString()));
        QCOMPARE(window->sgEval->item(1, 1)->text(), FormatCount(correct, QString()));
        QCOMPARE(window->sgEval->item(2, 1)->text(), FormatCount(exercises - correct, QString()));
        // Halves go to the even number in the default rounding mode: after eight exercises five
        // are correct, and 62.5 is expected as 62, where std::round would give 63.
        const int rate = int(std::nearbyint(100.0 * correct / exercises));
        QCOMPARE(window->sgEval->item(3, 1)->text(), FormatCount(rate, "%"));
    }
    QCOMPARE(window->correctCount(), correct);
    QCOMPARE(window->exercises(), exercises);
}

QTEST_MAIN(EndToEndTest)
#include "tst_end_to_end.moc"
