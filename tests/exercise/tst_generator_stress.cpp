// A reduced run of the generator stress program: every generated exercise keeps its invariants,
// every draw comes in the order the drawing rules give (a replay from the same seed produces the
// same values), and every redraw loop ends. kestrin1_generator_stress runs the same checks over
// ten million exercises.

#include "builder_checks.h"
#include "test_support.h"

#include "app/kestrin1.h"

#include <QtTest>

#include <cmath>

using namespace generator_checks;

class GeneratorStressTest : public QObject
{
    Q_OBJECT

private slots:
    void pureGeneratorsKeepTheirInvariants();
    void ratioOracleOnThreeFourFive_data();
    void ratioOracleOnThreeFourFive();
    void buildersMatchTheirReplay_data();
    void buildersMatchTheirReplay();
};

void GeneratorStressTest::pureGeneratorsKeepTheirInvariants()
{
    Tally tally;
    for (std::uint32_t seed :
         {1u, 2u, 42u, 20261221u, 0x7FFFFFFFu, 0xFFFFFFFFu, 123456789u, 987654321u}) {
        runGeneratorExercises(seed, 50000, tally);
    }
    QCOMPARE(tally.exercises, std::uint64_t{400000});
    QVERIFY2(tally.failures == 0, tally.firstFailure);
    // Every loop of the pure generators was exercised, redraws included.
    for (int loop = RightLegs; loop <= GammaObtuse; ++loop) {
        QVERIFY2(tally.redrawsMax[loop] > 0, LoopNames[loop]);
    }
    // Type 0, kind 1 can round AB down to AC: the flat triangle with BC = 0 does occur.
    QVERIFY(tally.flatRightTriangles > 0);
}

void GeneratorStressTest::ratioOracleOnThreeFourFive_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<double>("value"); // worked out by hand for AC 4, BC 3, AB 5
    QTest::newRow("cos") << 0 << 0.8;
    QTest::newRow("sin") << 1 << 0.6;
    QTest::newRow("tan") << 2 << 0.75;
    QTest::newRow("cot") << 3 << 4.0 / 3.0;
    QTest::newRow("sec") << 4 << 1.25;
    QTest::newRow("csc") << 5 << 5.0 / 3.0;
}

// The oracle the builder checks judge the ratio columns by.
void GeneratorStressTest::ratioOracleOnThreeFourFive()
{
    QFETCH(int, function);
    QFETCH(double, value);
    ValueTable triangle{};
    triangle[0] = {4, 3, 5, 0, 0, 0};
    const double oracle = ratioValue(function, triangle);
    QVERIFY2(nearlyEqual(oracle, value, 1e-15), qPrintable(QString::number(oracle, 'g', 17)));
    QVERIFY(isQuotientOfSides(value, triangle));
    QVERIFY(!isQuotientOfSides(std::nextafter(value, 2.0), triangle));
}

void GeneratorStressTest::buildersMatchTheirReplay_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("loop"); // a loop of this builder that must have redrawn
    QTest::newRow("Pythagorean theorem") << 0 << int(RightLegs);
    QTest::newRow("similar right triangles") << 1 << int(SimilarPair);
    QTest::newRow("trigonometric ratios") << 2 << int(RatioColumn5);
    QTest::newRow("oblique triangles") << 3 << int(GammaAcute);
    QTest::newRow("law of sines") << 4 << int(GammaObtuse);
}

void GeneratorStressTest::buildersMatchTheirReplay()
{
    QFETCH(int, type);
    QFETCH(int, loop);
    auto window = makeWindow();
    Tally tally;
    for (std::uint32_t seed : {7u, 20261222u}) {
        runBuilderExercises(*window, type, seed, 1000, tally);
    }
    QCOMPARE(tally.exercises, std::uint64_t{2000});
    QVERIFY2(tally.failures == 0, tally.firstFailure);
    QVERIFY2(tally.redrawsMax[loop] > 0, LoopNames[loop]);
}

QTEST_MAIN(GeneratorStressTest)
#include "tst_generator_stress.moc"
