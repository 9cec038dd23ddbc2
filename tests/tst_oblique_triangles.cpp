/*
 * Tests NewObliqueTriangle, first on its own and then through the two form builders that show its
 * triangles. Each triangle starts from RandSeed, because the generator takes its numbers from a
 * shared random state; several tests seed again with the same number and either replay the draws
 * by hand or generate a second time. Bounds and geometry are checked over many seeds, the given
 * cells by case number, and three triangles against worked figures. A draw slipped in between
 * seeding and generating would shift all that follow.
 */
#include "exercise/exercise_builders.h"
#include "generator_checks.h"
#include "test_support.h"

#include "app/kestrin1.h"
#include "figure/figure.h"
#include "figure/image_view.h"
#include "runtime/format_value.h"
#include "runtime/random.h"
#include "runtime/trigonometry.h"
#include "triangle/exercise_types.h"
#include "triangle/oblique_triangles.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Values reached through sines, arc tangents and square roots agree to this relative error.
constexpr double RelativeError = 1e-9;

// True when `value` shows `shown` as its first three decimals (22.921... for 22.921).
bool startsWith(double value, double shown)
{
    // The range is half-open because the expected figure is cut, not rounded: 22.921 accepts
    // 22.9219 but not 22.922.
    return value >= shown && value < shown + 0.001;
}

// The oblique exercises' cells: the sides and AD in row 0, the angles in row 1.
constexpr CellNames ObliqueCells{{
    {"AC", "BC", "AB", "AD", "[0][4]", "[0][5]"},
    {"α", "β", "γ", "[1][3]", "[1][4]", "[1][5]"},
}};

// The draws of the legs and of gamma, as the generator makes them for a variant.
const generator_checks::ObliqueRanges &rangesOf(int variant)
{
    // Index 0 holds the acute ranges and 1 the obtuse ones. Any non-zero variant maps to 1, the
    // same rule that anyNonZeroVariantIsObtuse() checks in the generator.
    return generator_checks::ObliqueDrawRanges[variant == 0 ? 0 : 1];
}

} // namespace

class ObliqueTrianglesTest : public QObject
{
    Q_OBJECT

private slots:
    void generatorProperties_data();
    void generatorProperties();
    void givenFlags_data();
    void givenFlags();
    void anyNonZeroVariantIsObtuse();
    void seededTriangles_data();
    void seededTriangles();
    void builders_data();
    void builders();
};

// The whole-number limits are exact extremes, not loose bounds: generatorProperties() fails when a
// triangle leaves them and also when none of its seeds reaches them.
void ObliqueTrianglesTest::generatorProperties_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("gammaMin");
    QTest::addColumn<int>("gammaMax");
    QTest::addColumn<int>("betaMin");
    QTest::addColumn<int>("betaMax");
    QTest::addColumn<int>("alphaMin");
    QTest::addColumn<int>("alphaMax");
    QTest::addColumn<int>("abMin");
    QTest::addColumn<int>("abMax");
    // The ends of AC over every auxiliary triangle and gamma, cut to two decimals.
    QTest::addColumn<double>("acMin");
    QTest::addColumn<double>("acMax");
    QTest::newRow("acute gamma") << 0 << 18 << 76 << 42 << 151 << 11 << 63 << 11 << 32 << 14.83
                                 << 40.15;
    QTest::newRow("obtuse gamma") << 1 << 120 << 147 << 7 << 46 << 14 << 42 << 22 << 45 << 4.79
                                  << 34.05;
}

void ObliqueTrianglesTest::generatorProperties()
{
    QFETCH(int, variant);
    QFETCH(int, gammaMin);
    QFETCH(int, gammaMax);
    QFETCH(int, betaMin);
    QFETCH(int, betaMax);
    QFETCH(int, alphaMin);
    QFETCH(int, alphaMax);
    QFETCH(int, abMin);
    QFETCH(int, abMax);
    QFETCH(double, acMin);
    QFETCH(double, acMax);

    constexpr double inf = std::numeric_limits<double>::infinity();
    // Each range starts out empty, minimum above maximum, so the first triangle sets both ends.
    double seenGamma[2] = {inf, -inf};
    double seenBeta[2] = {inf, -inf};
    double seenAlpha[2] = {inf, -inf};
    double seenAB[2] = {inf, -inf};
    double seenAC[2] = {inf, -inf};
    auto widen = [](double(&seen)[2], double x) {
        seen[0] = std::min(seen[0], x);
        seen[1] = std::max(seen[1], x);
    };

    // The number of seeds matters to the checks after the loop: with fewer of them a rare extreme
    // might never be drawn.
    for (std::uint32_t seed = 0; seed < 60000; ++seed) {
        RandSeed(seed);
        // Prefilled with the Untouched marker, so that a write to a cell this exercise does not
        // use is noticed below.
        ValueTable values = untouchedValues();
        GivenTable given{};
        NewObliqueTriangle(4, variant, 0, values, given);
        const QByteArray where = describe(seed, values);
        const char *message = where.constData();

        const double ac = values[0][0];
        const double bc = values[0][1];
        const double ab = values[0][2];
        const double ad = values[0][3];
        const double alpha = values[1][0];
        const double beta = values[1][1];
        const double gamma = values[1][2];

        QVERIFY2(values[0][4] == Untouched && values[0][5] == Untouched, message);
        QVERIFY2(values[1][3] == Untouched && values[1][4] == Untouched &&
                     values[1][5] == Untouched,
                 message);

        QVERIFY2(isWhole(ab) && isWhole(alpha) && isWhole(beta) && isWhole(gamma), message);
        // Exact comparison works here because whole numbers of this size are held and added by a
        // double without rounding.
        QVERIFY2(alpha + beta + gamma == 180.0, message);
        QVERIFY2(gamma >= gammaMin && gamma <= gammaMax, message);
        QVERIFY2(beta >= betaMin && beta <= betaMax, message);
        QVERIFY2(alpha >= alphaMin && alpha <= alphaMax, message);
        QVERIFY2(ab >= abMin && ab <= abMax, message);
        // acMax is cut to two decimals, so the true end may lie up to 0.01 above it. acMin is cut
        // the same way and is therefore already at or below the true minimum.
        QVERIFY2(ac > 0.0 && ac >= acMin && ac <= acMax + 0.01, message);

        // D lies between A and C for an acute gamma, beyond C for an obtuse one.
        QVERIFY2(variant == 0 ? ac > ad : ac < ad, message);
        // DC is the difference of AC and AD, as A, C and D lie on one line. In the acute example
        // of seededTriangles_data() it is 22.921 - 15.972 = 6.949, in the obtuse one 30.294 -
        // 17.342 = 12.952.
        const double dc = std::abs(ac - ad);
        // Both limits are inclusive; the small allowance covers rounding when DC lands right on
        // one of them.
        QVERIFY2(dc >= 5.0 - 1e-9 && dc <= 15.0 + 1e-9, message);
        QVERIFY2(ad > 0.0 && ab >= ad, message);
        // BD is the height from B onto the line AC, taken from the right triangle ABD. The check
        // above that AB is at least AD keeps the root real. BC must then be the hypotenuse of the
        // second right triangle, BDC.
        const double bd = std::sqrt(ab * ab - ad * ad);
        QVERIFY2(nearlyEqual(bc * bc, dc * dc + bd * bd, RelativeError), message);

        // The stored angles are those of the triangle the sides make.
        QVERIFY2(nearlyEqual(std::atan(bd / ad) * RadToDeg, alpha, RelativeError), message);
        // The arc tangent yields the acute angle at C inside triangle BDC. When D lies beyond C,
        // gamma is its supplement: 50 degrees here stands for a gamma of 130.
        const double angleAtC = std::atan(bd / dc) * RadToDeg;
        QVERIFY2(nearlyEqual(variant == 0 ? angleAtC : 180.0 - angleAtC, gamma, RelativeError),
                 message);
        // By the law of sines each side over the sine of its opposite angle gives the diameter of
        // the circumscribed circle. AB 20 with gamma 60 gives 23.094, and so does BC 13.898 with
        // alpha 37, up to the cut decimals.
        const double diameter = bc / std::sin(alpha * DegToRad);
        QVERIFY2(nearlyEqual(ac / std::sin(beta * DegToRad), diameter, RelativeError), message);
        QVERIFY2(nearlyEqual(ab / std::sin(gamma * DegToRad), diameter, RelativeError), message);

        widen(seenGamma, gamma);
        widen(seenBeta, beta);
        widen(seenAlpha, alpha);
        widen(seenAB, ab);
        widen(seenAC, ac);
    }

    // Too narrow a generator would stay inside the bounds and still pass the loop above.
    QCOMPARE(seenGamma[0], double(gammaMin));
    QCOMPARE(seenGamma[1], double(gammaMax));
    QCOMPARE(seenBeta[0], double(betaMin));
    QCOMPARE(seenBeta[1], double(betaMax));
    QCOMPARE(seenAlpha[0], double(alphaMin));
    QCOMPARE(seenAlpha[1], double(alphaMax));
    QCOMPARE(seenAB[0], double(abMin));
    QCOMPARE(seenAB[1], double(abMax));
    // The true minimum is less than 0.01 above the cut acMin, so in the acute row some AC has to
    // fall below 14.84, and the largest has to reach 40.15.
    QVERIFY2(seenAC[0] < acMin + 0.01, QByteArray::number(seenAC[0]).constData());
    QVERIFY2(seenAC[1] >= acMax, QByteArray::number(seenAC[1]).constData());
}

void ObliqueTrianglesTest::givenFlags_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<QStringList>("given");

    QTest::newRow("3/0") << 3 << 0 << QStringList{"AB", "α", "β"};
    QTest::newRow("3/1") << 3 << 1 << QStringList{"AB", "β", "γ"};
    // Cases other than 0 and 1 share one triple. The values -1 and 5 show that numbers outside 0
    // to 4 end up there too, unlike type 4, which then gives nothing.
    for (int caseNumber : {2, 3, 4, -1, 5}) {
        QTest::addRow("3/%d", caseNumber) << 3 << caseNumber << QStringList{"AB", "α", "γ"};
    }

    // The position in the list is the case number. The first six triples give two sides and the
    // angle opposite one of them, the other nine one side and two angles.
    const std::array<QStringList, 15> lawOfSines{{
        {"AC", "BC", "α"},
        {"AC", "BC", "β"},
        {"AC", "AB", "β"},
        {"AC", "AB", "γ"},
        {"BC", "AB", "α"},
        {"BC", "AB", "γ"},
        {"AC", "α", "β"},
        {"AC", "β", "γ"},
        {"AC", "α", "γ"},
        {"BC", "α", "β"},
        {"BC", "α", "γ"},
        {"BC", "β", "γ"},
        {"AB", "α", "γ"},
        {"AB", "β", "γ"},
        {"AB", "α", "β"},
    }};
    // Cases 15 to 20 repeat the first six triples: 20 % 15 is 5, which gives BC, AB and γ.
    for (int caseNumber = 0; caseNumber <= 20; ++caseNumber) {
        QTest::addRow("4/%d", caseNumber) << 4 << caseNumber << lawOfSines[caseNumber % 15];
    }
    // Outside 0 to 20 no flag may be set, so the expected list is empty; these numbers must not be
    // wrapped into the range.
    for (int caseNumber : {-1, 21, 1000, std::numeric_limits<int>::min()}) {
        QTest::addRow("4/%d", caseNumber) << 4 << caseNumber << QStringList{};
    }
}

void ObliqueTrianglesTest::givenFlags()
{
    QFETCH(int, type);
    QFETCH(int, caseNumber);
    QFETCH(QStringList, given);
    // The given cells depend on type and case alone, so both variants must yield the same list.
    for (int variant : {0, 1}) {
        RandSeed(12345);
        ValueTable values{};
        GivenTable flags{};
        NewObliqueTriangle(type, variant, caseNumber, values, flags);
        QCOMPARE(givenNames(flags, ObliqueCells), given);
    }
}

// From one seed, variants 2 and -1 must produce exactly the value table of variant 1; only 0
// stands for an acute gamma.
void ObliqueTrianglesTest::anyNonZeroVariantIsObtuse()
{
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        RandSeed(seed);
        ValueTable obtuse{};
        GivenTable given{};
        NewObliqueTriangle(3, 1, 2, obtuse, given);
        for (int variant : {2, -1}) {
            RandSeed(seed);
            ValueTable values{};
            NewObliqueTriangle(3, variant, 2, values, given);
            QVERIFY2(values == obtuse, describe(seed, values).constData());
        }
    }
}

void ObliqueTrianglesTest::seededTriangles_data()
{
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<int>("variant");
    // p and q are the legs of an auxiliary right triangle. Legs 16 and 12 have the hypotenuse 20,
    // which is AB, and the angle 36.87, which becomes alpha 37; with gamma 60, beta is what
    // remains to 180, 83.
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("q");
    // Only gamma is drawn again when DC falls outside 5 to 15. p and q are kept, so one of each is
    // followed by one or more gammas.
    QTest::addColumn<QList<int>>("gammaDraws"); // the last one is taken
    QTest::addColumn<double>("ab");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("beta");
    QTest::addColumn<double>("gamma");
    QTest::addColumn<double>("ac"); // first three decimals
    QTest::addColumn<double>("bc");
    QTest::addColumn<double>("ad");

    // The seeds are the smallest whose first outputs give these draws, found by seeding
    // std::mt19937 with every seed from 0 upwards and replaying Random(n) on it.
    // 738859: p 16, q 12; gamma 30 (DC 20.847, too far), then 60 (DC 6.949).
    QTest::newRow("acute") << std::uint32_t{738859} << 0 << 16 << 12 << QList<int>{30, 60} << 20.0
                           << 37.0 << 83.0 << 60.0 << 22.921 << 13.898 << 15.972;
    // 687719: p 30, q 15; gamma 150 (DC 26.735, too far), then 130 (DC 12.952).
    QTest::newRow("obtuse") << std::uint32_t{687719} << 1 << 30 << 15 << QList<int>{150, 130}
                            << 34.0 << 27.0 << 23.0 << 130.0 << 17.342 << 20.149 << 30.294;
    // 38402: p 26, q 15 give AB 30 and alpha 30, so BD is 15; gamma 135 makes DC exactly 15.0,
    // which the closed bound takes at the first draw.
    QTest::newRow("DC exactly 15") << std::uint32_t{38402} << 1 << 26 << 15 << QList<int>{135}
                                   << 30.0 << 30.0 << 15.0 << 135.0 << 10.980 << 21.213 << 25.980;
}

void ObliqueTrianglesTest::seededTriangles()
{
    QFETCH(std::uint32_t, seed);
    QFETCH(int, variant);
    QFETCH(int, p);
    QFETCH(int, q);
    QFETCH(QList<int>, gammaDraws);
    QFETCH(double, ab);
    QFETCH(double, alpha);
    QFETCH(double, beta);
    QFETCH(double, gamma);
    QFETCH(double, ac);
    QFETCH(double, bc);
    QFETCH(double, ad);

    // This seed still gives the draws the example is about.
    RandSeed(seed);
    // The draws must be replayed in the generator's order, p, q and then gamma, because each one
    // advances the shared random state.
    QCOMPARE(rangesOf(variant).p(Random), p);
    QCOMPARE(rangesOf(variant).q(Random), q);
    for (int draw : gammaDraws) {
        QCOMPARE(rangesOf(variant).gamma(Random), draw);
    }
    // Marks the position in the random sequence just after the last gamma. The generator must
    // leave the state at the same place, which the final comparison of this test checks.
    const std::int32_t following = nextDraw();

    RandSeed(seed);
    ValueTable values{};
    GivenTable given{};
    NewObliqueTriangle(3, variant, 0, values, given);
    // AB and the angles are whole and compared as they are. The other sides come out of sines and
    // tangents, so only their first three decimals are compared.
    QCOMPARE(values[0][2], ab);
    QCOMPARE(values[1][0], alpha);
    QCOMPARE(values[1][1], beta);
    QCOMPARE(values[1][2], gamma);
    QVERIFY2(startsWith(values[0][0], ac), QByteArray::number(values[0][0], 'g', 17).constData());
    QVERIFY2(startsWith(values[0][1], bc), QByteArray::number(values[0][1], 'g', 17).constData());
    QVERIFY2(startsWith(values[0][3], ad), QByteArray::number(values[0][3], 'g', 17).constData());
    // No draw more and none fewer than these.
    QCOMPARE(nextDraw(), following);
}

void ObliqueTrianglesTest::builders_data()
{
    QTest::addColumn<int>("type");
    // One character per cell, row 0 and then row 1, six each: x for a shown field, a dot for a
    // hidden one, a dash where there is no field. A question mark, which no mask contains, means
    // that a field and its label disagree.
    QTest::addColumn<QString>("mask");
    QTest::newRow("oblique triangles") << 3 << "xxxx..xxx---";
    QTest::newRow("law of sines") << 4 << "xxx...xxx---";
}

void ObliqueTrianglesTest::builders()
{
    QFETCH(int, type);
    QFETCH(QString, mask);
    QVERIFY(ExerciseTypes[type].generate == (type == 3 ? &generateOblique : &generateLawOfSines));
    const auto builder = type == 3 ? &ExerciseOblique : &ExerciseLawOfSines;

    auto w = makeWindow();
    // Start from the panel that the other oblique type left, with its own fields locked.
    RandSeed(1);
    ValueTable localValues{};
    BuildExercise(type == 3 ? 4 : 3, localValues, w->labels(), w->edits());

    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        RandSeed(seed);
        localValues = untouchedValues();
        builder(localValues, w->labels(), w->edits());
        // A deep copy, because the same picture is drawn again at the end of this pass and then
        // compared with this one.
        const QImage figure = w->imExercise->picture().copy();

        // Replay the builder's draws: type 3 draws the case before the variant, type 4 after.
        RandSeed(seed);
        int caseNumber = 0;
        int variant = 0;
        if (type == 3) {
            caseNumber = Random(5);
            variant = Random(2);
        } else {
            variant = Random(2);
            caseNumber = Random(21);
        }
        ValueTable expected = untouchedValues();
        GivenTable given{};
        NewObliqueTriangle(type, variant, caseNumber, expected, given);
        const QByteArray where = describe(seed, localValues) + ", variant " +
                                 QByteArray::number(variant) + ", case " +
                                 QByteArray::number(caseNumber);
        const char *message = where.constData();
        // Both tables started out filled with Untouched, so this also proves that the builder left
        // the unused cells alone.
        QVERIFY2(localValues == expected, message);

        QString shown;
        int givenCount = 0;
        int askedCount = 0;
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 6; ++c) {
                QLineEdit *edit = w->edits()[r][c];
                QLabel *label = w->labels()[r][c];
                // The last three columns of row 1 have no field, so the pointer must be tested
                // before anything is asked of it.
                if (!edit) {
                    shown += '-';
                    continue;
                }
                // isHidden() reports whether the widget itself was hidden, while isVisible() would
                // also be false as long as its window is not shown.
                shown += edit->isHidden() != label->isHidden() ? '?' : edit->isHidden() ? '.' : 'x';
                if (edit->isHidden()) {
                    continue;
                }
                if (given[r][c]) {
                    ++givenCount;
                    QVERIFY2(edit->text() == FormatValue(localValues[r][c]), message);
                    QVERIFY2(edit->isReadOnly(), message);
                    // A given field must be left out of the tab order, so that Tab moves only
                    // between the fields to be filled in.
                    QVERIFY2(!(edit->focusPolicy() & Qt::TabFocus), message);
                } else {
                    ++askedCount;
                    QVERIFY2(edit->text().isEmpty(), message);
                    QVERIFY2(!edit->isReadOnly(), message);
                    QVERIFY2(edit->focusPolicy() & Qt::TabFocus, message);
                }
            }
        }
        QCOMPARE(shown, mask);
        QCOMPARE(givenCount, 3);
        // Type 3 shows seven fields because it also asks for AD; type 4 shows six. Three are given
        // in both.
        QCOMPARE(askedCount, type == 3 ? 4 : 3);
        if (type == 3) {
            QCOMPARE(w->laFunc1->text(), QString("Length AD"));
        }

        // The figure is this exercise's triangle alone, drawn on a cleared picture.
        DrawTriangle(type, variant, 0, localValues, true);
        // The replayed drawing must match pixel for pixel, so anything left over from an earlier
        // seed or from the other type's figure would fail here.
        QVERIFY2(w->imExercise->picture() == figure, message);
    }
}

QTEST_MAIN(ObliqueTrianglesTest)
#include "tst_oblique_triangles.moc"
