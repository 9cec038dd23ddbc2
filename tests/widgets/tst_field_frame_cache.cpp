// The answer fields' panels come from a pixmap cache that lives as long as the program. The main
// window is walked through one state after another without clearing it, and after each step its
// grab must be the grab made once the cache has been cleared: a part of a field's look left out
// of the cache key would bring back the panel drawn for an earlier state.
//
// The rows are the steps of one walk and build on each other, so they only make sense run in
// order, all of them.

#include "test_support.h"

#include "app/kestrin1.h"
#include "runtime/number_settings.h"
#include "runtime/random.h"
#include "widgets/field_frame_style.h"

#include <QApplication>
#include <QImage>
#include <QPixmapCache>
#include <QStyle>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Step = std::function<void()>;

const FieldFrameStyle *fieldStyle()
{
    return qobject_cast<const FieldFrameStyle *>(QApplication::style());
}

// Empty when the two grabs are the same, otherwise how many pixels differ and the first of them.
QString difference(const QImage &grab, const QImage &afresh, const QWidget &window)
{
    if (grab.size() != afresh.size()) {
        return QStringLiteral("grab sizes differ");
    }
    qsizetype differing = 0;
    QPoint first;
    for (int y = 0; y < grab.height(); ++y) {
        const auto *g = reinterpret_cast<const QRgb *>(grab.constScanLine(y));
        const auto *a = reinterpret_cast<const QRgb *>(afresh.constScanLine(y));
        for (int x = 0; x < grab.width(); ++x) {
            if (g[x] != a[x] && differing++ == 0) {
                first = QPoint(x, y);
            }
        }
    }
    if (differing == 0) {
        return QString();
    }
    const QWidget *under = window.childAt(first);
    return QStringLiteral(
               "%1 pixels differ from the grab drawn afresh, the first at (%2, %3) in %4")
        .arg(differing)
        .arg(first.x())
        .arg(first.y())
        .arg(under ? under->objectName() : QStringLiteral("the window"));
}

} // namespace

Q_DECLARE_METATYPE(Step)

class FieldFrameCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameAsDrawnAfresh_data();
    void sameAsDrawnAfresh();

private:
    QImage grabWindow();
    bool activate(QWidget *target);

    std::unique_ptr<pictureFolder> pictures;
    std::unique_ptr<TfKestrin> window;
    // Another window, to take the activation away from the main one.
    std::unique_ptr<QWidget> other;
};

void FieldFrameCacheTest::initTestCase()
{
    // The panels are only cached over Fusion, the offscreen platform's style.
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    installFieldFrameStyle();
    QVERIFY(fieldStyle());
    SetNumberSettings(NumberSettings{});
    // A steady caret, so that two grabs never differ by it.
    QApplication::setCursorFlashTime(0);
    pictures = std::make_unique<pictureFolder>();
    window = shownWindow();
    QVERIFY(window);
    other = std::make_unique<QWidget>();
    other->setGeometry(40, 40, 200, 100);
}

void FieldFrameCacheTest::cleanupTestCase()
{
    other.reset();
    window.reset();
    pictures.reset();
}

QImage FieldFrameCacheTest::grabWindow()
{
    QCoreApplication::processEvents();
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool FieldFrameCacheTest::activate(QWidget *target)
{
    target->show();
    target->activateWindow();
    return QTest::qWaitForWindowActive(target);
}

void FieldFrameCacheTest::sameAsDrawnAfresh_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("cached"); // whether the fields are drawn through the cache
    const auto focus = [this](const char *name) {
        return Step([this, name] {
            auto *control = window->findChild<QWidget *>(QLatin1String(name));
            QVERIFY(control);
            control->setFocus();
            QVERIFY(control->hasFocus());
        });
    };
    const auto palette = [](const QPalette &palette) {
        return Step([palette] { QApplication::setPalette(palette); });
    };
    QPalette red = darkPalette();
    red.setColor(QPalette::Highlight, QColor(0xd0, 0x30, 0x30));

    QTest::newRow("start-up") << Step([] {}) << true;
    QTest::newRow("exercise, the first open field focused") << Step([this] {
        selectTypes(*window, {0});
        RandSeed(1);
        QVERIFY(!pressButton(*window).shown);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    }) << true;
    QTest::newRow("3-4-5 with AB locked, AC focused") << Step([this] {
        openThreeFourFive(*window, "3", "4.1");
        window->edT1ac->setFocus();
        QVERIFY(window->edT1ac->hasFocus());
        QVERIFY(window->edT1ab->isReadOnly());
    }) << true;
    QTest::newRow("focus from AC to BC") << focus("edT1bc") << true;
    QTest::newRow("focus out of the fields") << focus("btTest") << true;
    QTest::newRow("mouse over AC") << Step([this] {
        QTest::mouseMove(window->edT1ac, QPoint(20, 15));
        QTRY_VERIFY_WITH_TIMEOUT(window->edT1ac->underMouse(), 2000);
    }) << true;
    QTest::newRow("mouse gone") << Step([this] {
        QTest::mouseMove(window.get(), QPoint(5, window->height() - 5));
        QTRY_VERIFY_WITH_TIMEOUT(!window->edT1ac->underMouse(), 2000);
    }) << true;
    QTest::newRow("checked, AC right and BC wrong") << Step([this] {
        QVERIFY(!pressButton(*window).shown);
        QCOMPARE(window->btTest->text(), QStringLiteral("Next"));
        QCOMPARE(window->correctCount(), 0);
    }) << true;
    QTest::newRow("focus on the wrong entry") << focus("edT1bc") << true;
    QTest::newRow("focus on the right entry") << focus("edT1ac") << true;
    QTest::newRow("dark palette") << palette(darkPalette()) << true;
    QTest::newRow("another highlight colour") << palette(red) << true;
    QTest::newRow("light palette again") << palette(QApplication::palette()) << true;
    QTest::newRow("window inactive") << Step([this] { QVERIFY(activate(other.get())); }) << true;
    QTest::newRow("window active again")
        << Step([this] { QVERIFY(activate(window.get())); }) << true;
    QTest::newRow("window disabled") << Step([this] { window->setEnabled(false); }) << true;
    QTest::newRow("window enabled again") << Step([this] { window->setEnabled(true); }) << true;
    QTest::newRow("BC wider") << Step([this] {
        window->edT1bc->resize(window->edT1bc->width() + 16, window->edT1bc->height());
    }) << true;
    QTest::newRow("right to left")
        << Step([] { QApplication::setLayoutDirection(Qt::RightToLeft); }) << true;
    QTest::newRow("left to right again")
        << Step([] { QApplication::setLayoutDirection(Qt::LeftToRight); }) << true;
    QTest::newRow("Test > New") << Step([this] { window->mTestNew->trigger(); }) << true;
    QTest::newRow("oblique exercise") << Step([this] {
        selectTypes(*window, {3});
        RandSeed(10);
        QVERIFY(!pressButton(*window).shown);
        QCOMPARE(window->exerciseType(), 3);
    }) << true;
    QTest::newRow("Windows style") << Step([] { useStyle(QStringLiteral("Windows")); }) << false;
    QTest::newRow("Fusion again") << Step([] { useStyle(QStringLiteral("Fusion")); }) << true;
}

void FieldFrameCacheTest::sameAsDrawnAfresh()
{
    QFETCH(Step, step);
    QFETCH(bool, cached);
    step();
    if (QTest::currentTestFailed()) {
        return;
    }
    const FieldFrameStyle *style = fieldStyle();
    QVERIFY(style);
    const int copied = style->panelsCopied();
    // Drawn with whatever the cache holds from the steps before.
    const QImage grab = grabWindow();
    QCOMPARE(style->panelsCopied() > copied, cached);
    QPixmapCache::clear();
    const QImage afresh = grabWindow();
    const QString failure = difference(grab, afresh, *window);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(FieldFrameCacheTest)
#include "tst_field_frame_cache.moc"
