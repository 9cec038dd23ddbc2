// Entries a pupil may type or paste, through the real window: each is either judged without a
// box, as the number the conversion reads, or ends the check with its exact message and leaves
// everything as it was, so that mending the entry and checking again counts the exercise once.

#include "test_support.h"

#include "app/kestrin1.h"
#include "exercise/format_value.h"
#include "runtime/number_settings.h"
#include "runtime/random.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

namespace {

// Expected for entries that do read as a number, but one the check cannot handle: Inf, NaN and
// very large magnitudes.
const QString InvalidOperation = QStringLiteral("Invalid floating point operation");

// The entry is quoted exactly as typed, so 12,5 gives "12,5" is an invalid float, quotes included.
QString invalidFloat(const QString &entry)
{
    return u'"' + entry + QStringLiteral("\" is an invalid float");
}

// The first character is the decimal separator, the second the one for digit groups. Any name not
// matched here, "point" included, gives the point settings.
NumberSettings settingsNamed(const QString &name)
{
    if (name == QLatin1String("comma")) {
        return {u',', u'.'};
    }
    if (name == QLatin1String("comma, no-break space")) {
        return {u',', QChar(0x00A0)};
    }
    return {u'.', u','};
}

// Joins text and lock, as in "5|open", so one list comparison notices a change in either.
QStringList fieldTexts(const TfKestrin &window)
{
    QStringList texts;
    for (const auto &row : window.edits()) {
        for (const QLineEdit *edit : row) {
            if (edit) {
                texts << edit->text() + (edit->isReadOnly() ? "|locked" : "|open");
            }
        }
    }
    return texts;
}

QStringList evaluationColumn(const TfKestrin &window)
{
    QStringList column;
    for (int row = 0; row < 4; ++row) {
        column << window.sgEval->item(row, 1)->text();
    }
    return column;
}

// The one open field of a Pythagorean-theorem exercise, with its cell.
QLineEdit *askedField(TfKestrin &window, double *&value)
{
    // Only the first three cells of row 0, the sides, are searched. The pointer handed back leads
    // into the window's own table, so a caller can read the expected answer or replace it; it
    // stays unchanged if no field is open.
    for (int c = 0; c < 3; ++c) {
        QLineEdit *edit = window.edits()[0][c];
        if (!edit->isReadOnly()) {
            value = &window.values()[0][c];
            return edit;
        }
    }
    return nullptr;
}

void answerRight(TfKestrin &window)
{
    double *value = nullptr;
    QLineEdit *field = askedField(window, value);
    QVERIFY(field);
    field->setText(FormatValue(*value));
}

} // namespace

class BadInputTest : public QObject
{
    Q_OBJECT

private slots:
    // The settings are global, so they are put back after every data row, a failed one too, before
    // the next row starts.
    void cleanup() { SetNumberSettings(NumberSettings{}); }
    void entryThroughTheWindow_data();
    void entryThroughTheWindow();
};

void BadInputTest::entryThroughTheWindow_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("message"); // empty: judged, reading as `readsAs`
    QTest::addColumn<double>("readsAs");
    // The message is too tall for a box on the screen, so the box shortens it.
    QTest::addColumn<bool>("shortened");

    // 252 zeros and "1.5" make 255 characters, the longest entry accepted; one more zero is
    // refused. Blanks around the number do not count towards the limit, as a row below shows.
    const QString digits255 = QString(252, u'0') + QStringLiteral("1.5");
    const QString digits256 = QString(253, u'0') + QStringLiteral("1.5");
    QString pasted;
    while (pasted.size() < 100000) {
        pasted += QStringLiteral("The hypotenuse is 34.176 units long. ");
    }
    // The loop adds whole sentences and may overshoot, so the text is cut to the exact length.
    pasted.truncate(100000);

    // The 0.0 is a filler: the test uses the number only when the message is empty.
    auto refused = [](const char *name, const QString &settings, const QString &entry,
                      bool paste = false, bool shortened = false) {
        QTest::newRow(name) << settings << entry << paste << invalidFloat(entry) << 0.0
                            << shortened;
    };
    auto unroundable = [](const char *name, const QString &settings, const QString &entry) {
        QTest::newRow(name) << settings << entry << false << InvalidOperation << 0.0 << false;
    };
    // The empty message is what sends the test down the branch for judged entries.
    auto judged = [](const char *name, const QString &settings, const QString &entry,
                     double value) {
        QTest::newRow(name) << settings << entry << false << QString() << value << false;
    };
    const QString point = QStringLiteral("point");
    const QString comma = QStringLiteral("comma");

    judged("empty", point, "", 0);
    judged("blanks around", point, " \t12.5  ", 12.5);
    judged("point in point settings", point, "12.5", 12.5);
    refused("comma in point settings", point, "12,5");
    // Group separators are refused under all three settings, even where they stand in the right
    // place.
    refused("digit group", point, "1,234.5");
    judged("comma in comma settings", comma, "12,5", 12.5);
    refused("point in comma settings", comma, "12.5");
    refused("digit group in comma settings", comma, "1.234,5");
    judged("blanks around, comma", comma, " 12,5 ", 12.5);
    judged("leading comma", comma, ",5", 0.5);
    refused("two commas", comma, "1,2,3");
    refused("no-break space group", "comma, no-break space", QString("1") + QChar(0x00A0) + "234");
    judged("point kept apart from a space group", "comma, no-break space", "12,5", 12.5);
    unroundable("Inf", point, "Inf");
    unroundable("-inf", point, "-inf");
    unroundable("NaN", point, "NaN");
    unroundable("Inf in comma settings", comma, "Inf");
    // Only the short form counts as a number; the full word is refused as text.
    refused("Infinity", point, "Infinity");
    // The largest power of ten here that is still judged; from 1e17 on, with either sign, the
    // entry is read but ends in the other message.
    judged("1e16", point, "1e16", 1e16);
    unroundable("1e17", point, "1e17");
    unroundable("-1e17", point, "-1e17");
    unroundable("1e308", point, "1e308");
    unroundable("1e309", point, "1e309");
    // An exponent without digits before it reads as 0. After a digit, a bare E is refused, yet E
    // with a sign and no digits is accepted and ignored.
    judged("E5 reads 0", point, "E5", 0);
    refused("5E", point, "5E");
    judged("5E+ reads 5", point, "5E+", 5);
    judged("lone point", point, ".", 0);
    refused("plus", point, "+");
    refused("minus", point, "-");
    refused("sign and blank", point, "- 5");
    refused("two points", point, "1.2.3");
    judged("255 characters", point, digits255, 1.5);
    judged("255 characters and blanks", point, "  " + digits255 + " ", 1.5);
    refused("256 characters", point, digits256);
    // A leading control character is skipped like a blank, but inside the number it is refused,
    // and a no-break space is not trimmed at all.
    judged("control character before", point, QString(QChar(0x01)) + "12.5", 12.5);
    refused("control character inside", point, "12" + QString(QChar(0x07)) + "5");
    refused("no-break space after", point, "12.5" + QString(QChar(0x00A0)));
    refused("Arabic-Indic digits", point, QString::fromUtf8("١٢٫٥"));
    refused("fullwidth digits", point, QString::fromUtf8("１２．５"));
    refused("pasted 100 000 characters", point, pasted, true, true);
}

void BadInputTest::entryThroughTheWindow()
{
    QFETCH(QString, settings);
    QFETCH(QString, entry);
    QFETCH(bool, paste);
    QFETCH(QString, message);
    QFETCH(double, readsAs);
    QFETCH(bool, shortened);

    pictureFolder pictures;
    SetNumberSettings(settingsNamed(settings));
    // A fixed seed gives the same exercises on each run, so a failing row can be repeated.
    RandSeed(20261223);
    auto window = makeWindow();

    // A first exercise answered right, so the table holds figures that must survive.
    QVERIFY(!pressButton(*window).shown);
    // The three presses start an exercise, check it and bring up the second one, which leaves the
    // button at "Check" with a new field open.
    answerRight(*window);
    QVERIFY(!pressButton(*window).shown);
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->btTest->text(), QString("Check"));

    double *value = nullptr;
    QLineEdit *field = askedField(*window, value);
    QVERIFY(field);
    if (message.isEmpty()) {
        // The asked value becomes what the entry must read as.
        *value = readsAs;
    }
    if (paste) {
        QGuiApplication::clipboard()->setText(entry);
        field->setFocus();
        // Selecting first makes the paste replace whatever the field holds instead of adding to
        // it.
        field->selectAll();
        field->paste();
    } else {
        field->setText(entry);
    }
    // Makes sure the field kept the entry whole: a line edit cuts text at its maximum length,
    // 32767 characters unless changed, and the pasted text is longer.
    QCOMPARE(field->text(), entry);

    const QStringList fieldsBefore = fieldTexts(*window);
    const QStringList tableBefore = evaluationColumn(*window);
    const SeenMessageBox seen = pressButton(*window);
    if (message.isEmpty()) {
        QVERIFY2(!seen.shown, qPrintable(seen.text));
        QCOMPARE(window->btTest->text(), QString("Next"));
        QCOMPARE(window->correctCount(), 2);
        // Two exercises, both right. An entry read as another number would leave the count of
        // right answers at 1.
        QCOMPARE(evaluationColumn(*window), QStringList({"    2", "    2", "    0", " 100%"}));
        return;
    }

    QVERIFY(seen.shown);
    if (shortened) {
        QVERIFY(seen.text != message);
        QVERIFY2(showsMessage(seen.text, message), qPrintable(seen.text));
    } else {
        QCOMPARE(seen.text, message);
    }
    QCOMPARE(seen.icon, int(QMessageBox::Critical));
    QCOMPARE(window->btTest->text(), QString("Check"));
    // The open exercise is already in this count, so it is 2 before and after the refused check,
    // while only the first has been judged right.
    QCOMPARE(window->exercises(), 2);
    QCOMPARE(window->correctCount(), 1);
    QVERIFY(window->imEval->picture().isNull());
    QCOMPARE(evaluationColumn(*window), tableBefore);
    QCOMPARE(fieldTexts(*window), fieldsBefore);

    // Mended, the same exercise is checked and counted once.
    field->setText(FormatValue(*value));
    // The pointer still leads to the expected answer of the same exercise. The totals end at 2 and
    // 2, so the refused attempt counted neither as an exercise nor as a mistake.
    const SeenMessageBox again = pressButton(*window);
    QVERIFY2(!again.shown, qPrintable(again.text));
    QCOMPARE(window->btTest->text(), QString("Next"));
    QCOMPARE(window->exercises(), 2);
    QCOMPARE(window->correctCount(), 2);
    QCOMPARE(evaluationColumn(*window), QStringList({"    2", "    2", "    0", " 100%"}));
}

QTEST_MAIN(BadInputTest)
#include "tst_bad_input.moc"
