#include "exercise/exercise_builders.h"
#include "test_support.h"

#include "app/kestrin1.h"
#include "figure/figure.h"
#include "figure/image_view.h"
#include "runtime/format_value.h"
#include "runtime/random.h"
#include "triangle/exercise_types.h"
#include "triangle/ratios.h"
#include "triangle/right_triangles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

// The function whose label this is, or -1 when the caption is not a name followed by "(α)".
int functionOf(const QLabel *label)
{
    for (int f = 0; f < 6; ++f) {
        if (label->text() == QString::fromUtf8(Functions[f]) + QStringLiteral("(α)")) {
            return f;
        }
    }
    return -1;
}

// describe(), and the functions the labels name.
QByteArray describeRatios(std::uint32_t seed, const ValueTable &v, const TfKestrin &window)
{
    QByteArray text = describe(seed, v) + "; functions";
    for (int c = 3; c < 6; ++c) {
        text += ' ' + window.labels()[0][c]->text().toUtf8();
    }
    return text;
}

} // namespace

class RatiosTest : public QObject
{
    Q_OBJECT

private slots:
    void builderIsRegistered();
    void builderProperties();
    void workedExample();
    void answersThroughTheButton();
};

void RatiosTest::builderIsRegistered()
{
    QVERIFY(ExerciseTypes[2].generate == &generateRatios);
}

void RatiosTest::builderProperties()
{
    auto window = makeWindow();
    const LabelGrid &labels = window->labels();
    const EditGrid &edits = window->edits();

    std::set<std::array<int, 3>> seenTriples;
    std::set<QString> seenCaptions;
    for (std::uint32_t seed = 0; seed < 4000; ++seed) {
        // Start from the panel of a type 3 exercise, whose first function label reads
        // "Length AD".
        RandSeed(seed + 100000);
        ValueTable values{};
        BuildExercise(3, values, labels, edits);

        // The triangle comes first; the draw after it is the function of column 3.
        RandSeed(seed);
        ValueTable triangle = untouchedValues();
        GivenTable given{};
        NewRightTriangle(2, 0, 0, triangle, given);
        const int firstFunction = Random(6);

        RandSeed(seed);
        values = untouchedValues();
        ExerciseRatios(values, labels, edits);
        const QByteArray where = describeRatios(seed, values, *window);
        const char *message = where.constData();

        QVERIFY2(std::equal(values[0].begin(), values[0].begin() + 3, triangle[0].begin()),
                 message);
        for (double cell : values[1]) {
            QVERIFY2(cell == Untouched, message);
        }
        const double ac = values[0][0];
        const double bc = values[0][1];
        const double ab = values[0][2];
        // Each value is one division of the stored sides, the hypotenuse unrounded.
        const std::array<double, 6> expected{ac / ab, bc / ab, bc / ac, ac / bc, ab / ac, ab / bc};

        std::array<int, 3> triple{};
        for (int c = 3; c < 6; ++c) {
            const int f = functionOf(labels[0][c]);
            QVERIFY2(f >= 0, message);
            triple[c - 3] = f;
            seenCaptions.insert(labels[0][c]->text());
            QVERIFY2(values[0][c] == expected[f], message);
            QVERIFY2(!labels[0][c]->isHidden() && !edits[0][c]->isHidden(), message);
            QVERIFY2(edits[0][c]->text().isEmpty() && !edits[0][c]->isReadOnly(), message);
        }
        QVERIFY2(triple[0] == firstFunction, message);
        QVERIFY2(triple[0] != triple[1] && triple[0] != triple[2] && triple[1] != triple[2],
                 message);
        seenTriples.insert(triple);

        // The sides are shown locked.
        for (int c = 0; c < 3; ++c) {
            QVERIFY2(edits[0][c]->text() == FormatValue(values[0][c]), message);
            QVERIFY2(edits[0][c]->isReadOnly(), message);
            QVERIFY2(labels[0][c]->text() == QStringLiteral("Side ") + SideNames[0][c], message);
        }

        if (seed % 50 == 0) {
            const QImage figure = window->imExercise->picture().copy();
            DrawTriangle(2, 0, 0, values, true);
            QVERIFY2(window->imExercise->picture() == figure, message);
        }
    }

    // Every ordered choice of three different functions comes up, cos, sin, tan included.
    QCOMPARE(seenTriples.size(), std::size_t{6 * 5 * 4});
    QVERIFY(seenTriples.count({0, 1, 2}));
    const std::set<QString> captions{"cos(α)", "sin(α)", "tan(α)", "cot(α)", "sec(α)", "csc(α)"};
    QVERIFY(seenCaptions == captions);
}

void RatiosTest::workedExample()
{
    // The smallest seed whose draws give AC 24, BC 7, then the functions 2, 4, 2, 4, 5; found
    // by seeding std::mt19937 with every seed from 0 upwards and replaying Random(n) on it (a
    // few million seeds, too slow to search here).
    constexpr std::uint32_t seed = 2912048;
    RandSeed(seed);
    QCOMPARE(Random(21) + 20, 24);
    QCOMPARE(Random(16) + 5, 7);
    for (int f : {2, 4, 2, 4, 5}) {
        QCOMPARE(Random(6), f);
    }
    const int following = nextDraw();

    auto window = makeWindow();
    RandSeed(seed);
    ValueTable values = untouchedValues();
    ExerciseRatios(values, window->labels(), window->edits());
    QCOMPARE(nextDraw(), following);

    QCOMPARE(values[0][0], 24.0);
    QCOMPARE(values[0][1], 7.0);
    QCOMPARE(values[0][2], 25.0);
    QCOMPARE(window->laFunc1->text(), QString("tan(α)"));
    QCOMPARE(window->laFunc2->text(), QString("sec(α)"));
    QCOMPARE(window->laFunc3->text(), QString("csc(α)"));
    QCOMPARE(values[0][3], 7.0 / 24.0);
    QCOMPARE(values[0][4], 25.0 / 24.0);
    QCOMPARE(values[0][5], 25.0 / 7.0);
    QCOMPARE(window->edT1ac->text(), QString("24"));
    QCOMPARE(window->edT1bc->text(), QString("7"));
    QCOMPARE(window->edT1ab->text(), QString("25"));
    QCOMPARE(window->laT1->text(), QString("Triangle"));
}

// Through the button: the focus lands in the first function field, and the ratios typed as they
// would be shown are judged correct.
void RatiosTest::answersThroughTheButton()
{
    pictureFolder pictures;
    auto window = makeWindow();
    window->mExercises1->trigger();
    window->mExercises3->trigger();
    QCOMPARE(window->exerciseTypes(), (std::array<bool, 5>{false, false, true, false, false}));
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    RandSeed(20261223);
    for (int exercise = 1; exercise <= 20; ++exercise) {
        QVERIFY(!pressButton(*window).shown);
        QCOMPARE(QApplication::focusWidget(), window->edFunc1);
        for (int c = 3; c < 6; ++c) {
            QTest::keyClicks(window->edits()[0][c], FormatValue(window->values()[0][c]));
        }
        QVERIFY(!pressButton(*window).shown);
        QCOMPARE(window->btTest->text(), QString("Next"));
        QCOMPARE(window->correctCount(), exercise);
    }
}

QTEST_MAIN(RatiosTest)
#include "tst_ratios.moc"
