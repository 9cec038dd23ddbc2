#include "exercise/exercise_builders.h"
#include "test_support.h"

#include "app/kestrin1.h"
#include "figure/figure.h"
#include "figure/image_view.h"
#include "runtime/format_value.h"
#include "runtime/random.h"
#include "triangle/exercise_types.h"
#include "triangle/right_triangles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace {

// Products and squares of the sides agree to the last bits of a double.
constexpr double RelativeError = 1e-12;

bool isHypotenuse(const std::array<double, 6> &row)
{
    return nearlyEqual(row[2] * row[2], row[0] * row[0] + row[1] * row[1], RelativeError);
}

// The legs as types 0 and 2 draw them, independent of the generator under test.
std::pair<int, int> drawLegs()
{
    int ac = 0;
    int bc = 0;
    do {
        ac = Random(21) + 20;
        bc = Random(16) + 5;
    } while (std::abs(ac - bc) < 2);
    return {ac, bc};
}

// Describes what the answer panel shows in row r: the text of each field, "_" for an open empty
// one, "?" for anything else (hidden, or locked without text, or open with text).
QString panelRow(const TfKestrin &window, int r)
{
    QStringList cells;
    for (int c = 0; c < 3; ++c) {
        const QLineEdit *edit = window.edits()[r][c];
        const bool locked = edit->isReadOnly() && !(edit->focusPolicy() & Qt::TabFocus);
        const bool open = !edit->isReadOnly() && (edit->focusPolicy() & Qt::TabFocus);
        if (edit->isHidden()) {
            cells << "?";
        } else if (open && edit->text().isEmpty()) {
            cells << "_";
        } else if (locked && !edit->text().isEmpty()) {
            cells << edit->text();
        } else {
            cells << "?";
        }
    }
    return cells.join(' ');
}

} // namespace

class RightTrianglesTest : public QObject
{
    Q_OBJECT

private slots:
    void buildersAreRegistered();
    void wholeLegGenerator_data();
    void wholeLegGenerator();
    void flatTriangleOfKindOne();
    void givenFlags_data();
    void givenFlags();
    void similarTriangles();
    void pythagorasBuilder();
    void similarBuilder();
    void pythagorasExample_data();
    void pythagorasExample();
    void similarExample_data();
    void similarExample();
    void focusAndAnswersThroughTheButton();
};

void RightTrianglesTest::buildersAreRegistered()
{
    QVERIFY(ExerciseTypes[0].generate == &generatePythagoras);
    QVERIFY(ExerciseTypes[1].generate == &generateSimilar);
}

void RightTrianglesTest::wholeLegGenerator_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::newRow("Pythagoras, AB asked") << 0 << 0;
    QTest::newRow("Pythagoras, BC asked") << 0 << 1;
    QTest::newRow("Pythagoras, AC asked") << 0 << 2;
    QTest::newRow("ratios") << 2 << 0;
    QTest::newRow("ratios, kind ignored") << 2 << 1;
}

// Types 0 and 2: the legs as drawn, the corrections of kinds 1 and 2, and which sides are whole.
void RightTrianglesTest::wholeLegGenerator()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    const bool keepsLegs = type == 2 || kind == 0;

    std::set<std::pair<int, int>> seenLegs;
    for (std::uint32_t seed = 0; seed < 20000; ++seed) {
        RandSeed(seed);
        const auto [drawnAC, drawnBC] = drawLegs();
        const int following = nextDraw();

        RandSeed(seed);
        ValueTable values = untouchedValues();
        GivenTable given{};
        NewRightTriangle(type, kind, 0, values, given);
        const QByteArray where = describe(seed, values) + " drawn " + QByteArray::number(drawnAC) +
                                 ", " + QByteArray::number(drawnBC);
        const char *message = where.constData();
        QVERIFY2(nextDraw() == following, message);

        const auto &row = values[0];
        QVERIFY2(row[3] == Untouched && row[4] == Untouched && row[5] == Untouched, message);
        for (double cell : values[1]) {
            QVERIFY2(cell == Untouched, message);
        }

        QVERIFY2(isHypotenuse(row), message);
        // The stored legs are the drawn ones, except the one that kinds 1 and 2 compute again.
        const double drawnHypotenuse = std::hypot(drawnAC, drawnBC);
        if (keepsLegs) {
            QVERIFY2(row[0] == drawnAC && row[1] == drawnBC, message);
            QVERIFY2(nearlyEqual(row[2], drawnHypotenuse, RelativeError), message);
        } else {
            // The hypotenuse is rounded to the nearest whole number and the asked leg follows.
            QVERIFY2(isWhole(row[2]) && std::abs(row[2] - drawnHypotenuse) < 0.5, message);
            QVERIFY2(kind == 1 ? row[0] == drawnAC : row[1] == drawnBC, message);
            QVERIFY2(row[0] >= 0.0 && row[1] >= 0.0, message);
        }

        // The legs as first drawn: as stored, or replayed for the one computed again.
        const double keptAC = kind == 2 && !keepsLegs ? drawnAC : row[0];
        const double keptBC = kind == 1 && !keepsLegs ? drawnBC : row[1];
        QVERIFY2(isWhole(keptAC) && keptAC >= 20 && keptAC <= 40, message);
        QVERIFY2(isWhole(keptBC) && keptBC >= 5 && keptBC <= 20, message);
        QVERIFY2(std::abs(keptAC - keptBC) >= 2, message);
        seenLegs.emplace(int(keptAC), int(keptBC));
    }
    // Every pair of the ranges but (20, 19), (20, 20) and (21, 20) comes up.
    QCOMPARE(seenLegs.size(), std::size_t{333});
    QVERIFY(!seenLegs.count({20, 19}) && !seenLegs.count({20, 20}) && !seenLegs.count({21, 20}));
    QVERIFY(seenLegs.count({20, 18}) && seenLegs.count({22, 20}) && seenLegs.count({40, 5}));
}

// With BC^2 <= AC the hypotenuse rounds down to AC and the asked leg BC becomes 0.
void RightTrianglesTest::flatTriangleOfKindOne()
{
    std::set<std::pair<int, int>> flatLegs;
    for (std::uint32_t seed = 0; seed < 20000; ++seed) {
        RandSeed(seed);
        const auto [drawnAC, drawnBC] = drawLegs();
        RandSeed(seed);
        ValueTable values = untouchedValues();
        GivenTable given{};
        NewRightTriangle(0, 1, 0, values, given);
        const QByteArray where = describe(seed, values);
        const char *message = where.constData();

        QVERIFY2(values[0][0] == drawnAC, message);
        if (values[0][1] == 0.0) {
            QVERIFY2(values[0][2] == values[0][0], message);
            QVERIFY2(!std::signbit(values[0][1]), message);
            flatLegs.emplace(drawnAC, drawnBC);
        }
    }
    std::set<std::pair<int, int>> expected;
    for (int ac = 25; ac <= 40; ++ac) {
        expected.emplace(ac, 5);
    }
    for (int ac = 36; ac <= 40; ++ac) {
        expected.emplace(ac, 6);
    }
    QVERIFY(flatLegs == expected);

    // The flat exercise is shown like any other: AC and AB given, 0 asked.
    // Seed 551 draws kind 1, then AC 25 and BC 5 (found by replaying Random on seeds 0 up).
    auto window = makeWindow();
    RandSeed(551);
    QCOMPARE(Random(3), 1);
    QCOMPARE(Random(21) + 20, 25);
    QCOMPARE(Random(16) + 5, 5);
    RandSeed(551);
    ValueTable values = untouchedValues();
    ExercisePythagoras(values, window->labels(), window->edits());
    QCOMPARE(values[0][0], 25.0);
    QCOMPARE(values[0][1], 0.0);
    QCOMPARE(values[0][2], 25.0);
    QCOMPARE(panelRow(*window, 0), QString("25 _ 25"));
}

void RightTrianglesTest::givenFlags_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("given");

    QTest::newRow("0/0") << 0 << 0 << 0 << QStringList{"AC", "BC"};
    QTest::newRow("0/1") << 0 << 1 << 0 << QStringList{"AC", "AB"};
    QTest::newRow("0/2") << 0 << 2 << 0 << QStringList{"BC", "AB"};
    const QStringList triangle1{"AC", "BC", "AB"};
    for (int kind = 0; kind < 3; ++kind) {
        for (int row = 0; row < 2; ++row) {
            QTest::addRow("1/%d row %d", kind, row)
                << 1 << kind << row
                << triangle1 + QStringList{QString::fromUtf8(SideNames[1][kind])};
        }
        QTest::addRow("2/%d", kind) << 2 << kind << 0 << triangle1;
    }
}

// The generator only sets flags: a flag set before the call stays.
void RightTrianglesTest::givenFlags()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(QStringList, given);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        RandSeed(seed);
        ValueTable values{};
        GivenTable flags{};
        if (row == 1) {
            NewRightTriangle(type, kind, 0, values, flags);
            flags = {};
        }
        flags[1][5] = true;
        NewRightTriangle(type, kind, row, values, flags);
        QCOMPARE(givenNames(flags), given + QStringList{"[1][5]"});
    }
}

// Both triangles of type 1 drawn directly, without the builder's pair test.
void RightTrianglesTest::similarTriangles()
{
    std::set<std::pair<int, int>> seenFirst;
    double smallestSecondBC = 100.0;
    double largestSecondBC = 0.0;
    for (std::uint32_t seed = 0; seed < 20000; ++seed) {
        RandSeed(seed);
        ValueTable values = untouchedValues();
        GivenTable given{};
        const int kind = static_cast<int>(seed % 3);
        NewRightTriangle(1, kind, 0, values, given);
        const ValueTable first = values;
        NewRightTriangle(1, kind, 1, values, given);
        const QByteArray where = describe(seed, values);
        const char *message = where.constData();

        for (int r = 0; r < 2; ++r) {
            QVERIFY2(values[r][3] == Untouched && values[r][4] == Untouched &&
                         values[r][5] == Untouched,
                     message);
            QVERIFY2(isHypotenuse(values[r]), message);
            QVERIFY2(std::abs(values[r][0] - values[r][1]) >= 2.0, message);
            QVERIFY2(values[r][0] >= 10 && values[r][0] <= 15 && isWhole(values[r][0]), message);
        }
        // Drawing triangle 2 leaves triangle 1 alone.
        QVERIFY2(values[0] == first[0], message);

        const double ac = values[0][0];
        const double bc = values[0][1];
        QVERIFY2(bc >= 5 && bc <= 20 && isWhole(bc), message);
        seenFirst.emplace(int(ac), int(bc));

        const double secondBC = values[1][1];
        QVERIFY2(secondBC <= 20.0, message);
        QVERIFY2(nearlyEqual(secondBC * ac, values[1][0] * bc, RelativeError), message);
        QVERIFY2(nearlyEqual(values[1][2] * ac, values[1][0] * values[0][2], RelativeError),
                 message);
        smallestSecondBC = std::min(smallestSecondBC, secondBC);
        largestSecondBC = std::max(largestSecondBC, secondBC);
    }
    // All 96 leg pairs of triangle 1 but the 18 whose legs differ by less than 2.
    QCOMPARE(seenFirst.size(), std::size_t{78});
    QVERIFY(!seenFirst.count({15, 14}) && seenFirst.count({15, 13}) && seenFirst.count({10, 20}));
    QCOMPARE(smallestSecondBC, 10.0 / 15.0 * 5.0);
    QCOMPARE(largestSecondBC, 20.0);
}

void RightTrianglesTest::pythagorasBuilder()
{
    auto window = makeWindow();
    for (std::uint32_t seed = 0; seed < 600; ++seed) {
        // Start from a figure and panel that another exercise left.
        RandSeed(seed + 100000);
        ValueTable values{};
        ExerciseSimilar(values, window->labels(), window->edits());

        RandSeed(seed);
        const int kind = Random(3);
        ValueTable expected = untouchedValues();
        GivenTable given{};
        NewRightTriangle(0, kind, 0, expected, given);
        const int following = nextDraw();

        RandSeed(seed);
        values = untouchedValues();
        ExercisePythagoras(values, window->labels(), window->edits());
        const QByteArray where = describe(seed, values) + " kind " + QByteArray::number(kind);
        const char *message = where.constData();
        QVERIFY2(nextDraw() == following, message);
        QVERIFY2(values == expected, message);

        QStringList shown;
        for (int c = 0; c < 3; ++c) {
            shown << (given[0][c] ? FormatValue(values[0][c]) : QStringLiteral("_"));
        }
        QVERIFY2(panelRow(*window, 0) == shown.join(' '), message);
        for (int c = 0; c < 3; ++c) {
            QVERIFY2(window->edits()[1][c]->isHidden(), message);
        }

        const QImage figure = window->imExercise->picture().copy();
        DrawTriangle(0, 0, 0, values, true);
        QVERIFY2(window->imExercise->picture() == figure, message);
    }
}

void RightTrianglesTest::similarBuilder()
{
    auto window = makeWindow();
    // First triangles for which no second one passes both its own test and the pair test.
    const std::set<std::pair<int, int>> hopeless{{10, 17}, {10, 18}, {10, 19}, {10, 20},
                                                 {11, 17}, {11, 18}, {11, 19}, {11, 20},
                                                 {14, 12}, {14, 16}, {15, 13}, {15, 17}};
    std::set<int> seenKinds;
    int closestPair = 100;
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        // Start from a figure and panel that another exercise left.
        RandSeed(seed + 100000);
        ValueTable values{};
        ExercisePythagoras(values, window->labels(), window->edits());

        RandSeed(seed);
        const int kind = Random(3);
        RandSeed(seed);
        values = untouchedValues();
        ExerciseSimilar(values, window->labels(), window->edits());
        const QByteArray where = describe(seed, values) + " kind " + QByteArray::number(kind);
        const char *message = where.constData();

        const int ac = int(values[0][0]);
        const int secondAC = int(values[1][0]);
        QVERIFY2(std::abs(ac - secondAC) >= 2, message);
        closestPair = std::min(closestPair, std::abs(ac - secondAC));
        QVERIFY2(!hopeless.count({ac, int(values[0][1])}), message);
        QVERIFY2(values[1][1] <= 20.0 && std::abs(values[1][0] - values[1][1]) >= 2.0, message);
        QVERIFY2(
            nearlyEqual(values[1][1] * values[0][0], values[1][0] * values[0][1], RelativeError),
            message);
        for (int r = 0; r < 2; ++r) {
            QVERIFY2(values[r][3] == Untouched && values[r][4] == Untouched &&
                         values[r][5] == Untouched,
                     message);
        }

        // Triangle 1 wholly given; of triangle 2 only the side of the drawn kind.
        QStringList first;
        QStringList second;
        for (int c = 0; c < 3; ++c) {
            first << FormatValue(values[0][c]);
            second << (c == kind ? FormatValue(values[1][c]) : QStringLiteral("_"));
        }
        QVERIFY2(panelRow(*window, 0) == first.join(' '), message);
        QVERIFY2(panelRow(*window, 1) == second.join(' '), message);
        seenKinds.insert(kind);

        // Both triangles on one cleared figure.
        const QImage figure = window->imExercise->picture().copy();
        DrawTriangle(1, 0, 0, values, true);
        DrawTriangle(1, 0, 1, values, false);
        QVERIFY2(window->imExercise->picture() == figure, message);
    }
    QCOMPARE(seenKinds.size(), std::size_t{3});
    QCOMPARE(closestPair, 2);
}

void RightTrianglesTest::pythagorasExample_data()
{
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("ac");
    QTest::addColumn<double>("bc");
    QTest::addColumn<double>("ab");
    QTest::addColumn<QString>("panel");

    // The smallest seeds whose first draws are the kind, then AC 32 and BC 12, found by seeding
    // std::mt19937 with every seed from 0 upwards and replaying Random(n) on it.
    QTest::newRow("AB asked") << std::uint32_t{2500} << 0 << 32.0 << 12.0 << std::sqrt(1168.0)
                              << "32 12 _";
    QTest::newRow("BC asked") << std::uint32_t{1389} << 1 << 32.0 << std::sqrt(132.0) << 34.0
                              << "32 _ 34";
    QTest::newRow("AC asked") << std::uint32_t{431} << 2 << std::sqrt(1012.0) << 12.0 << 34.0
                              << "_ 12 34";
}

void RightTrianglesTest::pythagorasExample()
{
    QFETCH(std::uint32_t, seed);
    QFETCH(int, kind);
    QFETCH(double, ac);
    QFETCH(double, bc);
    QFETCH(double, ab);
    QFETCH(QString, panel);

    // This seed still gives the draws the example is about; the kind comes first.
    RandSeed(seed);
    QCOMPARE(Random(3), kind);
    QCOMPARE(Random(21) + 20, 32);
    QCOMPARE(Random(16) + 5, 12);
    const int following = nextDraw();

    auto window = makeWindow();
    RandSeed(seed);
    ValueTable values = untouchedValues();
    ExercisePythagoras(values, window->labels(), window->edits());
    QCOMPARE(nextDraw(), following);
    QCOMPARE(values[0][0], ac);
    QCOMPARE(values[0][1], bc);
    QCOMPARE(values[0][2], ab);
    QCOMPARE(panelRow(*window, 0), panel);
    QCOMPARE(window->laT1->text(), QString("Triangle"));

    // What the check compares the pupil's entry with.
    const std::array<QString, 3> expected{"34.176", "11.489", "31.812"};
    QCOMPARE(FormatValue(values[0][kind == 0 ? 2 : kind == 1 ? 1 : 0]), expected[kind]);
}

void RightTrianglesTest::similarExample_data()
{
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("second");

    // The smallest seeds whose first draws are the kind, then AC 12, BC 9 and A'C' 14, found as
    // for the Pythagorean examples.
    QTest::newRow("A'C' given") << std::uint32_t{6614} << 0 << "14 _ _";
    QTest::newRow("B'C' given") << std::uint32_t{35} << 1 << "_ 10.5 _";
    QTest::newRow("A'B' given") << std::uint32_t{617} << 2 << "_ _ 17.5";
}

void RightTrianglesTest::similarExample()
{
    QFETCH(std::uint32_t, seed);
    QFETCH(int, kind);
    QFETCH(QString, second);

    RandSeed(seed);
    QCOMPARE(Random(3), kind);
    QCOMPARE(Random(6) + 10, 12);
    QCOMPARE(Random(16) + 5, 9);
    QCOMPARE(Random(6) + 10, 14);
    const int following = nextDraw();

    auto window = makeWindow();
    RandSeed(seed);
    ValueTable values = untouchedValues();
    ExerciseSimilar(values, window->labels(), window->edits());
    QCOMPARE(nextDraw(), following);
    QCOMPARE(values[0][0], 12.0);
    QCOMPARE(values[0][1], 9.0);
    QCOMPARE(values[0][2], 15.0);
    QCOMPARE(values[1][0], 14.0);
    QCOMPARE(values[1][1], 10.5);
    QCOMPARE(values[1][2], 17.5);
    QCOMPARE(panelRow(*window, 0), QString("12 9 15"));
    QCOMPARE(panelRow(*window, 1), second);
    QCOMPARE(window->laT1->text(), QString("Triangle 1"));
    QCOMPARE(window->laT2->text(), QString("Triangle 2"));
}

// Through the button, as the pupil works: the focus lands in the asked side, and the asked
// value typed as it would be shown is judged correct.
void RightTrianglesTest::focusAndAnswersThroughTheButton()
{
    pictureFolder pictures;
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(window->exerciseTypes(), (std::array<bool, 5>{true, false, false, false, false}));

    RandSeed(20261222);
    std::set<int> seenAsked;
    for (int exercise = 1; exercise <= 30; ++exercise) {
        QVERIFY(!pressButton(*window).shown);
        QCOMPARE(window->btTest->text(), QString("Check"));
        int asked = -1;
        for (int c = 0; c < 3; ++c) {
            if (!window->edits()[0][c]->isReadOnly()) {
                QCOMPARE(asked, -1);
                asked = c;
            }
        }
        QVERIFY(asked >= 0);
        QLineEdit *field = window->edits()[0][asked];
        QCOMPARE(QApplication::focusWidget(), field);
        seenAsked.insert(asked);

        QTest::keyClicks(field, FormatValue(window->values()[0][asked]));
        QVERIFY(!pressButton(*window).shown);
        QCOMPARE(window->btTest->text(), QString("Next"));
        QCOMPARE(window->correctCount(), exercise);
    }
    // AC and BC given put the focus in edT1ab; the two other kinds came up as well.
    QVERIFY(seenAsked.count(2));
    QCOMPARE(seenAsked.size(), std::size_t{3});
}

QTEST_MAIN(RightTrianglesTest)
#include "tst_right_triangles.moc"
