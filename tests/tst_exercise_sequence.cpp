// The exercises made without a window against the window's own, seed for seed: exercise k of a
// sequence is what the window shows after Start and k - 1 Nexts.

#include "test_support.h"

#include "app/kestrin1.h"
#include "runtime/format_value.h"
#include "runtime/random.h"
#include "triangle/exercise_sequence.h"
#include "widgets/answer_field.h"

#include <QLabel>
#include <QTest>

#include <cstring>

namespace {

constexpr int Seeds = 300;
constexpr int ExercisesPerTest = 5;

// Stricter than ==, which takes 0.0 and -0.0 as equal. The two sides must agree to the last bit,
// so a change in the order of the arithmetic can show up here.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class ExerciseSequenceTest : public QObject
{
    Q_OBJECT

private slots:
    void windowShowsTheSequence_data();
    void windowShowsTheSequence();
};

// Single types test how the numbers are made; the mixed rows also test that both sides pick the
// same type at each step.
void ExerciseSequenceTest::windowShowsTheSequence_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("Pythagorean theorem") << QList<int>{0};
    QTest::newRow("similar right triangles") << QList<int>{1};
    QTest::newRow("trigonometric ratios") << QList<int>{2};
    QTest::newRow("oblique triangles") << QList<int>{3};
    QTest::newRow("law of sines") << QList<int>{4};
    QTest::newRow("all five") << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("oblique and ratios") << QList<int>{2, 3};
    QTest::newRow("similar and law of sines") << QList<int>{1, 4};
}

// One window serves all the seeds of a row, so this also tests that a new test leaves nothing
// behind from the one before.
void ExerciseSequenceTest::windowShowsTheSequence()
{
    QFETCH(QList<int>, types);
    const pictureFolder pictures;
    auto window = makeWindow();
    selectTypes(*window, types);
    TypeSelection ticked{};
    for (int type : types) {
        ticked[type] = true;
    }

    for (std::uint32_t seed = 0; seed < Seeds; ++seed) {
        const std::vector<Exercise> sequence = exerciseSequence(seed, ticked, ExercisesPerTest);
        window->mTestNew->trigger();
        // Must come after the sequence is made and the test restarted, and right before the first
        // press: random numbers drawn in between would shift the window's exercises against the
        // sequence.
        RandSeed(seed);
        for (int k = 0; k < ExercisesPerTest; ++k) {
            const QByteArray where =
                "seed " + QByteArray::number(seed) + ", exercise " + QByteArray::number(k + 1);
            // The button alternates between checking and moving on, so later exercises take two
            // presses and the first takes one. Empty answers must not bring up a message box.
            if (k > 0) {
                QVERIFY(!pressButton(*window).shown); // Check, with the fields left empty
            }
            QVERIFY2(!pressButton(*window).shown, where); // Start or Next
            const Exercise &exercise = sequence[k];

            QVERIFY2(window->exerciseType() == exercise.type, where);
            QCOMPARE(window->laQuestion->text(),
                     QStringLiteral("Exercice %1: %2.")
                         .arg(k + 1)
                         .arg(QString::fromUtf8(ExerciseNames[exercise.type])));
            QCOMPARE(window->imExercise->accessibleDescription(), exercise.figureDescription());
            QCOMPARE(window->laT1->text(), exercise.heading(0));
            // The second heading is hidden exactly when the exercise has none; its text matters
            // only while it is visible.
            QCOMPARE(window->laT2->isHidden(), exercise.heading(1).isEmpty());
            if (!window->laT2->isHidden()) {
                QCOMPARE(window->laT2->text(), exercise.heading(1));
            }

            for (int r = 0; r < 2; ++r) {
                for (int c = 0; c < 6; ++c) {
                    // The grid has positions without a field. The sequence must not show a value
                    // there, as the window could not display it.
                    const AnswerField *edit = window->edits()[r][c];
                    if (!edit) {
                        QVERIFY2(!exercise.shown[r][c], where);
                        continue;
                    }
                    const QByteArray cell =
                        where + ", cell " + QByteArray::number(r) + "," + QByteArray::number(c);
                    QVERIFY2(edit->isHidden() == !exercise.shown[r][c], cell);
                    if (!exercise.shown[r][c]) {
                        continue;
                    }
                    // Compares the stored numbers, since the displayed text is rounded and would
                    // hide small differences.
                    QVERIFY2(sameBits(window->values()[r][c], exercise.values[r][c]),
                             cell + "\n" + describe(seed, exercise.values));
                    QCOMPARE(window->labels()[r][c]->text(), exercise.captions[r][c]);
                    QVERIFY2(edit->isReadOnly() == exercise.given[r][c], cell);
                    // A given cell displays its value, while an open one must start empty, even
                    // after an earlier exercise filled it.
                    QCOMPARE(edit->text(),
                             exercise.given[r][c] ? FormatValue(exercise.values[r][c]) : QString());
                }
            }
            // The oblique figures are placed by AD, shown or not.
            if (!isRightTriangle(ExerciseTypes[exercise.type].figure)) {
                // The loop above skips hidden cells, so a wrong AD would go unnoticed there in
                // exercises that do not show it.
                QVERIFY2(sameBits(window->values()[0][3], exercise.values[0][3]), where);
            }
        }
    }
}

QTEST_MAIN(ExerciseSequenceTest)
#include "tst_exercise_sequence.moc"
