// The exercise model on its own, under a QCoreApplication: it links no widgets and no GUI.

#include "runtime/random.h"
#include "triangle/exercise_set.h"

#include <QCoreApplication>
#include <QTest>

#include <cstring>
#include <set>

// Checks the exercise model by itself: what each type shows and asks, how a seed fixes the draws,
// and which texts pass as set codes, type lists and form letters. RandSeed starts the stream that
// nextExerciseType and makeExercise draw from, so a repeatable check seeds it first and then calls
// them in a fixed order. In the tables of typed input an empty expected text means that the input
// must be refused. The last test joins the parts: a code and a form give a seed, and the seed
// gives a whole test.
class ExerciseModelTest : public QObject
{
    Q_OBJECT

private slots:
    void asksWhatEachTypeAsks_data();
    void asksWhatEachTypeAsks();
    void sequenceIsTheGeneratorsDraws();
    void cellNames_data();
    void cellNames();
    void setCodes_data();
    void setCodes();
    void typeLists_data();
    void typeLists();
    void formsAndCodesSeedApart();
};

void ExerciseModelTest::asksWhatEachTypeAsks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("asked");
    // The counts must hold whatever kind or case a seed happens to draw, so one pair of numbers
    // serves all 500 seeds.
    QTest::newRow("Pythagorean theorem") << 0 << 3 << 1;
    QTest::newRow("similar right triangles") << 1 << 6 << 2;
    QTest::newRow("trigonometric ratios") << 2 << 6 << 3;
    QTest::newRow("oblique triangles") << 3 << 7 << 4;
    QTest::newRow("law of sines") << 4 << 6 << 3;
}

void ExerciseModelTest::asksWhatEachTypeAsks()
{
    QFETCH(int, type);
    QFETCH(int, shown);
    QFETCH(int, asked);
    for (std::uint32_t seed = 0; seed < 500; ++seed) {
        // Seeding afresh on every pass lets a failure be repeated from the seed in its message,
        // without the passes before it.
        RandSeed(seed);
        const Exercise exercise = makeExercise(type);
        int shownCells = 0;
        int askedCells = 0;
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 6; ++c) {
                const QByteArray where = "seed " + QByteArray::number(seed) + " cell " +
                                         QByteArray::number(r) + "," + QByteArray::number(c);
                // Nothing is given that the panel does not show.
                QVERIFY2(!exercise.given[r][c] || exercise.shown[r][c], where);
                // Shown and captioned must go together: a shown cell without a caption fails, and
                // so does a caption on a cell that is not shown.
                QVERIFY2(exercise.shown[r][c] != exercise.captions[r][c].isEmpty(), where);
                // Each flag adds 0 or 1, so the sums count cells over both rows.
                shownCells += exercise.shown[r][c];
                askedCells += exercise.asked(r, c);
            }
        }
        QCOMPARE(shownCells, shown);
        QCOMPARE(askedCells, asked);
        QCOMPARE(exercise.type, type);
    }
}

void ExerciseModelTest::sequenceIsTheGeneratorsDraws()
{
    // A sequence is the test's draws in order: the type, then its exercise, again and again.
    const TypeSelection ticked{false, true, false, true, true};
    // The whole sequence is made before the stream is seeded again, so the replay below starts
    // from the same first draw and the two do not mix.
    const std::vector<Exercise> sequence = exerciseSequence(77, ticked, 12);
    RandSeed(77);
    std::set<int> types;
    for (const Exercise &exercise : sequence) {
        // Choosing the type takes from the same stream as the exercise, so it has to come first,
        // as in the sequence; the other order would shift every later draw.
        const int type = nextExerciseType(ticked);
        const Exercise again = makeExercise(type);
        QCOMPARE(exercise.type, type);
        // Compared byte by byte, since the same draws must give identical doubles and not merely
        // close ones.
        QVERIFY(std::memcmp(&exercise.values, &again.values, sizeof again.values) == 0);
        QVERIFY(exercise.given == again.given);
        QCOMPARE(exercise.captions, again.captions);
        types.insert(type);
    }
    // Twelve exercises from seed 77 must bring up every ticked type and no other. Another seed or
    // a shorter sequence could miss one without anything being wrong.
    QCOMPARE(types, (std::set<int>{1, 3, 4}));
}

void ExerciseModelTest::cellNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names"); // the shown cells, row 0 then row 1
    QTest::newRow("Pythagorean theorem") << 0 << QStringList{"AC", "BC", "AB"};
    QTest::newRow("similar right triangles")
        << 1 << QStringList{"AC", "BC", "AB", "A'C'", "B'C'", "A'B'"};
    // Type 3 shows AD besides the sides and angles, which makes its seven cells against the six of
    // type 4.
    QTest::newRow("oblique triangles") << 3 << QStringList{"AC", "BC", "AB", "AD", "α", "β", "γ"};
    QTest::newRow("law of sines") << 4 << QStringList{"AC", "BC", "AB", "α", "β", "γ"};
}

void ExerciseModelTest::cellNames()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    RandSeed(5);
    const Exercise exercise = makeExercise(type);
    QStringList shown;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (exercise.shown[r][c]) {
                // Going through row 0 before row 1 gives the order in which the table lists the
                // names.
                shown.append(exercise.cellName(r, c));
            }
        }
    }
    QCOMPARE(shown, names);
}

void ExerciseModelTest::setCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code"); // empty: refused
    QTest::newRow("upper case") << "K7Q2M"
                                << "K7Q2M";
    // Lower case is accepted, but the parsed code comes back in capitals, so both spellings lead
    // to the same set.
    QTest::newRow("lower case taken") << "k7q2m"
                                      << "K7Q2M";
    // Characters easily mistaken for others are refused, not quietly read as their neighbours.
    QTest::newRow("look-alike O") << "K7Q2O"
                                  << "";
    QTest::newRow("look-alike 1") << "K1Q2M"
                                  << "";
    QTest::newRow("look-alike I") << "KIQ2M"
                                  << "";
    QTest::newRow("too short") << "K7Q2"
                               << "";
    QTest::newRow("too long") << "K7Q2MM"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
    // Five characters long, so it is the space and not the length that must be refused; nothing is
    // trimmed.
    QTest::newRow("space") << "K7Q2 "
                           << "";
    // Also five characters once decoded, so the letter itself is what fails.
    QTest::newRow("not Latin") << "K7Q2Ж"
                               << "";
}

void ExerciseModelTest::setCodes()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    const std::optional<QString> parsed = parseSetCode(text);
    QCOMPARE(parsed.has_value(), !code.isEmpty());
    if (parsed) {
        QCOMPARE(*parsed, code);
    }
    // New codes are random, so a sample is tried. Each must come back unchanged, which means that
    // it has the right length and uses only accepted characters in capitals.
    for (int i = 0; i < 50; ++i) {
        const QString made = newSetCode();
        QCOMPARE(parseSetCode(made), std::optional<QString>(made));
    }
}

void ExerciseModelTest::typeLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("types"); // as typeListText gives them; empty: refused
    QTest::newRow("one") << "3"
                         << "3";
    // A selection is a set of flags and keeps no order, so the text comes back sorted.
    QTest::newRow("three, any order") << "4,0,3"
                                      << "0,3,4";
    QTest::newRow("all") << "0,1,2,3,4"
                         << "0,1,2,3,4";
    QTest::newRow("unknown type") << "0,5"
                                  << "";
    QTest::newRow("negative") << "-1"
                              << "";
    // A repeated type is refused and not merged into one flag.
    QTest::newRow("repeated") << "3,3"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("empty item") << "0,,1"
                                << "";
    QTest::newRow("name") << "sines"
                          << "";
    // Refused whole: it is read neither as type 1 nor as types 0 and 1.
    QTest::newRow("two digits") << "01"
                                << "";
}

void ExerciseModelTest::typeLists()
{
    QFETCH(QString, text);
    QFETCH(QString, types);
    const std::optional<TypeSelection> parsed = parseTypeList(text);
    QCOMPARE(parsed.has_value(), !types.isEmpty());
    if (parsed) {
        QCOMPARE(typeListText(*parsed), types);
    }
}

void ExerciseModelTest::formsAndCodesSeedApart()
{
    QCOMPARE(formLetter(0), QStringLiteral("A"));
    QCOMPARE(formLetter(25), QStringLiteral("Z"));
    // Index 25 is Z, so 26 is the first with no letter, and it gives an empty text.
    QVERIFY(formLetter(26).isEmpty());
    // The way back from letter to index, which takes lower case too: b is 1.
    QCOMPARE(parseFormLetter(u"b"), std::optional<int>(1));
    QVERIFY(!parseFormLetter(u"AA"));
    // The character just after Z in ASCII, so this tests the upper end of the accepted range.
    QVERIFY(!parseFormLetter(u"["));

    std::set<std::uint32_t> seeds;
    // Some of these differ in a single character, the last in 22222 and 22223, the first in 22222
    // and 32222, where a weak mixing of code and form would most easily give equal seeds.
    const QStringList codes{"22222", "22223", "32222", "ZZZZZ", "K7Q2M"};
    for (const QString &code : codes) {
        for (int form = 0; form < MostForms; ++form) {
            seeds.insert(setSeed(code, form));
        }
    }
    // The set drops duplicates, so any two equal seeds would leave it smaller than codes times
    // forms.
    QCOMPARE(seeds.size(), std::size_t(codes.size() * MostForms));

    // Two forms of one set are two tests; the same form is the same test.
    const TypeSelection all{true, true, true, true, true};
    const auto a = formExercises(all, u"K7Q2M", 0, 5);
    const auto b = formExercises(all, u"K7Q2M", 1, 5);
    // Made after form B's exercises, so this also shows that a form does not depend on what was
    // drawn before it.
    const auto again = formExercises(all, u"K7Q2M", 0, 5);
    // One differing exercise is enough to tell two forms apart, while the same form must agree in
    // all five.
    QVERIFY(std::memcmp(&a[0].values, &b[0].values, sizeof a[0].values) != 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        QVERIFY(std::memcmp(&a[i].values, &again[i].values, sizeof a[i].values) == 0);
    }
}

// Linked with Qt Core and the model alone: a command-line program can make exercises.
QTEST_GUILESS_MAIN(ExerciseModelTest)
#include "tst_exercise_model.moc"
