// Entries a pupil may type or paste, through the real window: each is either judged without a
// box, as the number the conversion reads, or ends the check with its exact message, shown as
// plain text in a box that fits the screen, and leaves everything as it was, so that mending
// the entry and checking again counts the exercise once. The error box closes onto the refused
// field. What each text reads as is the number texts' own test (tst_runtime); the rows here are
// about what the window and the check add to it.

#include "test_support.h"

#include "app/kestrin1.h"
#include "exercise/answer_panel.h"
#include "runtime/format_value.h"
#include "runtime/number_settings.h"
#include "runtime/random.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {

const QString InvalidOperation = QStringLiteral("Invalid floating point operation");
const QChar Ellipsis(0x2026);

QString invalidFloat(const QString &entry)
{
    return u'"' + entry + QStringLiteral("\" is an invalid float");
}

// The message of an entry that the box sets apart from its sentence, as `shown`; the sentence
// starts with a left-to-right mark.
QString isolated(const QString &shown)
{
    return QChar(0x200E) + invalidFloat(QChar(0x2068) + shown + QChar(0x2069));
}

NumberSettings settingsNamed(const QString &name)
{
    if (name == QLatin1String("comma")) {
        return {u',', u'.'};
    }
    return {u'.', u','};
}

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

// Presses the window's button; the error box it opens is closed with `key` as the pupil would,
// or with its OK button when `key` is 0. Returns whether a box showed.
bool pressClosingWithKey(TfKestrin &window, int key)
{
    if (key == 0) {
        return pressButton(window).shown;
    }
    bool shown = false;
    int waited = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        // A key reaches the box's button once the box has given it the focus; a box that never
        // does is closed with its button, and the test fails.
        if (!box->focusWidget() && ++waited < 2000) {
            return;
        }
        timer.stop();
        if (box->focusWidget()) {
            shown = true;
            QTest::keyClick(box->focusWidget(), Qt::Key(key));
        } else {
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer.start();
    window.btTest->click();
    return shown;
}

} // namespace

class RefusedEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { SetNumberSettings(NumberSettings{}); }
    void cleanupTestCase();
    void entryThroughTheWindow_data();
    void entryThroughTheWindow();
    void focusGoesToTheRefusedField_data();
    void focusGoesToTheRefusedField();
    void fittedText_data();
    void fittedText();

private:
    // One window for every row: Test > New gives each row a fresh test.
    std::unique_ptr<pictureFolder> pictures;
    std::unique_ptr<TfKestrin> window;
};

void RefusedEntryTest::initTestCase()
{
    pictures = std::make_unique<pictureFolder>();
    window = shownWindow();
    QVERIFY(window);
}

void RefusedEntryTest::init()
{
    window->mTestNew->trigger();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void RefusedEntryTest::cleanupTestCase()
{
    window.reset();
    pictures.reset();
}

void RefusedEntryTest::entryThroughTheWindow_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("message"); // empty: judged, reading as `readsAs`
    QTest::addColumn<double>("readsAs");
    // The message is too tall for a box on the screen, so the box shortens it.
    QTest::addColumn<bool>("shortened");

    auto refused = [](const char *name, const QString &settings, const QString &entry,
                      bool paste = false, bool shortened = false) {
        QTest::newRow(name) << settings << entry << paste << invalidFloat(entry) << 0.0
                            << shortened;
    };
    auto refusedAs = [](const char *name, const QString &entry, const QString &message) {
        QTest::newRow(name) << QStringLiteral("point") << entry << false << message << 0.0 << false;
    };
    auto unroundable = [](const char *name, const QString &settings, const QString &entry) {
        QTest::newRow(name) << settings << entry << false << InvalidOperation << 0.0 << false;
    };
    auto judged = [](const char *name, const QString &settings, const QString &entry,
                     double value) {
        QTest::newRow(name) << settings << entry << false << QString() << value << false;
    };
    const QString point = QStringLiteral("point");
    const QString comma = QStringLiteral("comma");

    // The check's own readings: an empty field, the settings of the moment, an entry passed on
    // untrimmed, and the hundredfold that must round to a 64-bit integer.
    judged("empty", point, "", 0);
    judged("comma in comma settings", comma, "12,5", 12.5);
    refused("point in comma settings", comma, "12.5");
    refused("no-break space after", point, "12.5" + QString(QChar(0x00A0)));
    unroundable("Inf", point, "Inf");
    unroundable("-inf", point, "-inf");
    unroundable("NaN", point, "NaN");
    unroundable("Inf in comma settings", comma, "Inf");
    judged("1e16", point, "1e16", 1e16);
    unroundable("1e17", point, "1e17");
    unroundable("-1e17", point, "-1e17");
    unroundable("1e308", point, "1e308");
    unroundable("1e309", point, "1e309");

    // Markup and control characters are shown as typed, nothing of them interpreted.
    QString nested;
    for (int level = 0; level < 22; ++level) {
        nested += QStringLiteral("<table><tr><td>");
    }
    refused("bold", point, "<b>Hello</b>");
    refused("entities", point, "&lt;b&gt; &amp; &nbsp; &#65;");
    refused("link", point, "<a href=\"file:///etc/passwd\">click</a>");
    refused("image", point, "<img src=\"/dev/zero\">");
    // One word too wide for the box, shortened.
    refused("tables 22 deep", point, nested, false, true);
    refused("html document", point, "<html><head><style>*{font-size:90px}</style></head>x");
    refused("control characters", point, QString("1\a2\x1b[31m3\b4\t5\v6\f7"));
    refused("line breaks", point, "1\n2\r\n3\u20284");
    refused("ellipsis typed", point, QString::fromUtf8("1\u20262"));
    refused("combining mark on a digit", point, QString::fromUtf8("12.5\u0301"));

    // Characters that show nothing or reorder the sentence are written as their code points,
    // and the entry is set apart from the sentence, so that the box shows what was refused.
    refusedAs("right-to-left override", QString::fromUtf8("\u202E5.21"), isolated("<U+202E>5.21"));
    refusedAs("overrides and marks", QString::fromUtf8("12\u202E5.3 fo\u200F"),
              isolated("12<U+202E>5.3 fo<U+200F>"));
    refusedAs("right-to-left mark first", QString::fromUtf8("\u200F12.5"),
              isolated("<U+200F>12.5"));
    refusedAs("embeddings and isolates",
              QString::fromUtf8("\u202A1\u202B2\u202C\u2066.\u2067\u2069"),
              isolated("<U+202A>1<U+202B>2<U+202C><U+2066>.<U+2067><U+2069>"));
    refusedAs("marks of direction", QString::fromUtf8("1\u200E2\u061C"),
              isolated("1<U+200E>2<U+061C>"));
    refusedAs("zero-width space", QString::fromUtf8("12.5\u200B"), isolated("12.5<U+200B>"));
    refusedAs("joiners, word joiner, byte order mark",
              QChar(0xFEFF) + QString::fromUtf8("1\u200C2\u200D.\u20605"),
              isolated("<U+FEFF>1<U+200C>2<U+200D>.<U+2060>5"));
    refusedAs("soft hyphen", QString::fromUtf8("12\u00AD.5"), isolated("12<U+00AD>.5"));
    refusedAs("tag character", QString::fromUtf8("12.5\U000E0041"), isolated("12.5<U+E0041>"));
    refusedAs("variation selector", QString::fromUtf8("12.5\uFE0F"), isolated("12.5<U+FE0F>"));
    refusedAs("combining mark first", QString::fromUtf8("\u030112.5"), isolated("<U+0301>12.5"));
    refusedAs("combining marks after a blank", QString::fromUtf8("12.5 \u0301\u0302"),
              isolated("12.5 <U+0301><U+0302>"));
    refusedAs("right-to-left text", QString::fromUtf8("\u05D0\u05D1 12.5 \u0627"),
              isolated(QString::fromUtf8("\u05D0\u05D1 12.5 \u0627")));

    // Entries far too long for a box: the box shortens the message to fit the screen.
    QString words;
    while (words.size() < 3 << 20) {
        words += QStringLiteral("The hypotenuse is 34.176 units long. ");
    }
    QString deeplyNested;
    for (int level = 0; level < 3000; ++level) {
        deeplyNested += QStringLiteral("<table><tr><td>");
    }
    refused("pasted 100 000 characters", point, words.left(100000), true, true);
    refused("1 MB of words", point, words.left(1 << 20), false, true);
    refused("3 MB of words", point, words.left(3 << 20), false, true);
    refused("1 MB of one digit", point, QString(1 << 20, u'7'), false, true);
    refused("3 MB of one digit", point, QString(3 << 20, u'7'), false, true);
    refused("100 000 line breaks", point, QString(100000, u'\n'), false, true);
    refused("tables 3000 deep", point, deeplyNested, false, true);
    refused("faces", point, QString::fromUtf8("\U0001F600").repeated(50000), false, true);
    // One word wider than the box: its start and its end are shown around "…".
    refused("300 digits", point, QString(300, u'7'), false, true);
    refused("300 letters", point, QStringLiteral("W").repeated(300), true, true);
    // Thirty lines of a narrow box: shown whole.
    refused("words that fit", point, words.left(1500));
}

void RefusedEntryTest::entryThroughTheWindow()
{
    QFETCH(QString, settings);
    QFETCH(QString, entry);
    QFETCH(bool, paste);
    QFETCH(QString, message);
    QFETCH(double, readsAs);
    QFETCH(bool, shortened);

    SetNumberSettings(settingsNamed(settings));
    RandSeed(20261223);
    // A first exercise answered right, so the table holds figures that must survive.
    QVERIFY(!pressButton(*window).shown);
    answerOpenFields(*window);
    QVERIFY(!pressButton(*window).shown);
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->btTest->text(), QString("Check"));

    // A Pythagorean-theorem exercise asks for one side.
    const QList<OpenField> open = openFields(*window);
    QCOMPARE(open.size(), 1);
    QLineEdit *field = open.front().edit;
    double &value = window->values()[open.front().row][open.front().column];
    if (message.isEmpty()) {
        // The asked value becomes what the entry must read as.
        value = readsAs;
    }
    if (paste) {
        QGuiApplication::clipboard()->setText(entry);
        field->setFocus();
        field->selectAll();
        field->paste();
    } else {
        field->setText(entry);
    }
    // Not QCOMPARE: a failure would print megabytes.
    QVERIFY(field->text() == entry);

    const QStringList fieldsBefore = fieldTexts(*window);
    const QStringList tableBefore = evaluationColumn(*window);
    const SeenMessageBox seen = pressButton(*window);
    if (message.isEmpty()) {
        QVERIFY2(!seen.shown, qPrintable(seen.text));
        QCOMPARE(window->btTest->text(), QString("Next"));
        QCOMPARE(window->correctCount(), 2);
        QCOMPARE(evaluationColumn(*window), QStringList({"    2", "    2", "    0", " 100%"}));
        return;
    }

    QVERIFY(seen.shown);
    QCOMPARE(seen.textFormat, int(Qt::PlainText));
    QVERIFY2(seen.available.contains(seen.frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                                 .arg(seen.frame.x())
                                                                 .arg(seen.frame.y())
                                                                 .arg(seen.frame.width())
                                                                 .arg(seen.frame.height())));
    // The sentence reads left to right, as the box's label lays out its first and last
    // paragraphs (where the quotation marks are), whatever the entry holds.
    QTextDocument document;
    document.setPlainText(seen.text);
    QCOMPARE(document.firstBlock().textDirection(), Qt::LeftToRight);
    QCOMPARE(document.lastBlock().textDirection(), Qt::LeftToRight);
    // No word of the text is cut off at the box's edge.
    QVERIFY2(seen.widestLine <= seen.labelWidth,
             qPrintable(QStringLiteral("%1 > %2").arg(seen.widestLine).arg(seen.labelWidth)));
    if (shortened) {
        QVERIFY(seen.text.size() < message.size());
        QVERIFY2(showsMessage(seen.text, message), qPrintable(seen.text.left(200)));
    } else {
        QCOMPARE(seen.text, message);
    }
    QCOMPARE(seen.icon, int(QMessageBox::Critical));
    // Nothing of the check was done: the exercise stays open and uncounted.
    QCOMPARE(window->btTest->text(), QString("Check"));
    QCOMPARE(window->exercises(), 2);
    QCOMPARE(window->correctCount(), 1);
    QVERIFY(window->imEval->picture().isNull());
    QCOMPARE(evaluationColumn(*window), tableBefore);
    QVERIFY(fieldTexts(*window) == fieldsBefore);

    // Mended, the same exercise is checked and counted once.
    field->setText(FormatValue(value));
    const SeenMessageBox again = pressButton(*window);
    QVERIFY2(!again.shown, qPrintable(again.text));
    QCOMPARE(window->btTest->text(), QString("Next"));
    QCOMPARE(window->exercises(), 2);
    QCOMPARE(window->correctCount(), 2);
    QCOMPARE(evaluationColumn(*window), QStringList({"    2", "    2", "    0", " 100%"}));
}

void RefusedEntryTest::focusGoesToTheRefusedField_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("closingKey");
    QTest::newRow("not a number, first field") << 0 << "abc" << 0;
    QTest::newRow("not a number, last field") << 2 << "1,5" << 0;
    QTest::newRow("hundredfold beyond 64 bits") << 1 << "1e17" << 0;
    QTest::newRow("infinite") << 2 << "-Inf" << 0;
    QTest::newRow("blanks around a bad entry") << 0 << " 12x " << 0;
    QTest::newRow("box closed with Return") << 1 << "x" << int(Qt::Key_Return);
    QTest::newRow("box closed with Space") << 1 << "x" << int(Qt::Key_Space);
    QTest::newRow("box closed with Escape") << 1 << "x" << int(Qt::Key_Escape);
}

// The pupil mends a refused entry by typing at once: the error box closes onto that field with
// the entry selected, not onto the button.
void RefusedEntryTest::focusGoesToTheRefusedField()
{
    QFETCH(int, column);
    QFETCH(QString, entry);
    QFETCH(int, closingKey);
    QVERIFY(!pressButton(*window).shown);
    GivenTable given{};
    SetupAnswerPanel(0, window->labels(), window->edits(), given);
    const QStringList entries{"3", "4", "5"};
    for (int c = 0; c < 3; ++c) {
        window->values()[0][c] = entries[c].toDouble();
        window->edits()[0][c]->setText(c == column ? entry : entries[c]);
    }
    window->btTest->setFocus(Qt::TabFocusReason);

    QVERIFY(pressClosingWithKey(*window, closingKey));
    QCOMPARE(window->btTest->text(), QString("Check"));
    QLineEdit *refused = window->edits()[0][column];
    QCOMPARE(window->focusWidget(), refused);
    // The offscreen platform has no window manager to give the window back its activation when
    // the box closes; a desktop does, and Qt then restores the window's focus widget.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), refused);
    QCOMPARE(refused->selectedText(), entry);

    QTest::keyClicks(refused, entries[column]);
    QCOMPARE(refused->text(), entries[column]);
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->btTest->text(), QString("Next"));
    QCOMPARE(window->correctCount(), 1);
}

void RefusedEntryTest::fittedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wrapWidth");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("lines"); // the room's height in lines
    QTest::addColumn<bool>("whole");

    const QString face = QString::fromUtf8("\U0001F600");
    const QString sentence = QStringLiteral("The hypotenuse is 34.176 units long. ");
    QTest::newRow("short") << invalidFloat("abc") << 300 << 600 << 5 << true;
    QTest::newRow("one line exactly") << QString(40, u'x') << 300 << 300 << 1 << true;
    QTest::newRow("words over too many lines")
        << invalidFloat(sentence.repeated(40)) << 300 << 600 << 5 << false;
    // A word wider than the box would be cut off at its edge: it is shortened to fit.
    QTest::newRow("word too wide") << invalidFloat(QString(300, u'7')) << 300 << 600 << 2 << false;
    QTest::newRow("word as wide as the box may be")
        << invalidFloat(QString(60, u'7')) << 300 << 600 << 3 << true;
    QTest::newRow("words too wide")
        << invalidFloat(QString(300, u'7') + " 7").repeated(3) << 300 << 600 << 5 << false;
    QTest::newRow("line breaks") << invalidFloat(QString(200, u'\n')) << 300 << 600 << 20 << false;
    QTest::newRow("surrogate pairs")
        << invalidFloat(face.repeated(1001)) << 300 << 600 << 3 << false;
    QTest::newRow("too short to shorten") << QString(34, u'\n') << 300 << 600 << 2 << true;
}

// The text of a refused entry's box, shortened to the room the screen gives it.
void RefusedEntryTest::fittedText()
{
    QFETCH(QString, text);
    QFETCH(int, wrapWidth);
    QFETCH(int, maxWidth);
    QFETCH(int, lines);
    QFETCH(bool, whole);

    const QFontMetrics metrics(QApplication::font());
    // Room for that many lines as they are laid out: a line may be a fraction of a pixel taller
    // than the rounded line spacing (with the fonts of the windows platform it is).
    const int linesHigh =
        metrics
            .boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::AlignLeft, QString(lines - 1, u'\n'))
            .height();
    const MessageRoom room{wrapWidth, maxWidth, linesHigh + 1};
    const QString fitted = fitMessageText(text, metrics, room);
    if (whole) {
        QCOMPARE(fitted, text);
        return;
    }
    QVERIFY(fitted.size() < text.size());
    QVERIFY2(showsMessage(fitted, text), qPrintable(fitted));
    const QRect bounds = metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20),
                                              Qt::AlignLeft | Qt::TextWordWrap, fitted);
    QVERIFY(bounds.height() <= room.maxHeight);
    QVERIFY(bounds.width() <= room.maxWidth);
    // No surrogate is left without its pair around the cut.
    const qsizetype cut = fitted.lastIndexOf(Ellipsis);
    QVERIFY(cut >= 1);
    QVERIFY(!fitted.at(cut - 1).isHighSurrogate());
    QVERIFY(!fitted.at(cut + 1).isLowSurrogate());
}

QTEST_MAIN(RefusedEntryTest)
#include "tst_refused_entry.moc"
