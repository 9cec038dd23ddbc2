// A pasted text of megabytes is kept whole in the answer field, and while it sits there the
// program waits for the pupil: the field is not painted again and again (each paint of such a
// text takes the line edit about a second), so the window stays responsive.

#include "test_support.h"

#include "app/kestrin1.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QtTest>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Runs the event loop for `milliseconds`, then until no paint is pending.
void idleFor(int milliseconds)
{
    QTest::qWait(milliseconds);
    QCoreApplication::processEvents();
}

} // namespace

class LongPasteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void quietWhileItSits_data();
    void quietWhileItSits();

private:
    std::unique_ptr<pictureFolder> pictures;
    std::unique_ptr<TfKestrin> window;
    int flashTime = 0;
};

void LongPasteTest::initTestCase()
{
    pictures = std::make_unique<pictureFolder>();
    window = shownWindow();
    QVERIFY(window);
    flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // A blinking cursor is what the test tells apart from an idle field.
    QVERIFY(flashTime >= 2);
    QVERIFY(!pressButton(*window).shown);
}

void LongPasteTest::cleanupTestCase()
{
    window.reset();
    pictures.reset();
}

void LongPasteTest::quietWhileItSits_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("10 MB of one digit") << QString(10 << 20, u'7');
    QTest::newRow("10 MB of words")
        << QStringLiteral("The hypotenuse is 34.176 units long. ").repeated((10 << 20) / 37);
}

void LongPasteTest::quietWhileItSits()
{
    QFETCH(QString, text);
    const QList<OpenField> open = openFields(*window);
    QVERIFY(!open.isEmpty());
    QLineEdit *field = open.front().edit;
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    field->selectAll();
    field->paste();
    // Not QCOMPARE: a failure would print megabytes.
    QVERIFY(field->text() == text);
    QVERIFY(field->hasFocus());
    // The paint that shows the paste.
    idleFor(50);

    // The blinking cursor would repaint the field twice a second, each paint taking about a
    // second of the processor; an idle field is not painted at all.
    PaintCounter counter(field);
    idleFor(2 * flashTime);
    QCOMPARE(counter.paints, 0);

    // A short entry blinks again, at the application's flash time.
    field->setText(QStringLiteral("12.5"));
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
    idleFor(2 * flashTime);
    QVERIFY(counter.paints >= 2);
}

QTEST_MAIN(LongPasteTest)
#include "tst_long_paste.moc"
