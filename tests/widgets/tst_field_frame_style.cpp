// The cached panel of a line edit must give the pixels that Fusion draws in place, in every
// state and palette, at device pixel ratios 1 and 2; fields the cache cannot tell apart are
// drawn by Fusion itself.

#include "widgets/field_frame_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmapCache>
#include <QSpinBox>
#include <QStyleFactory>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

enum Container { Plain, Group, SpinBox };

struct Scene
{
    std::unique_ptr<QWidget> window;
    QLineEdit *edit = nullptr;
};

void setStyleEverywhere(QWidget *widget, QStyle *style)
{
    widget->setStyle(style);
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        child->setStyle(style);
    }
}

// A window with a field, as the main window holds its answer fields: in a plain container.
Scene makeScene(Container container, const std::function<void(QLineEdit *)> &prepare)
{
    Scene scene;
    scene.window = std::make_unique<QWidget>();
    scene.window->resize(160, 70);
    auto *holder = container == Group ? new QGroupBox(QStringLiteral("Box"), scene.window.get())
                                      : new QWidget(scene.window.get());
    holder->setGeometry(5, 5, 150, 60);
    if (container == SpinBox) {
        auto *spin = new QSpinBox(holder);
        spin->setGeometry(10, 20, 75, 31);
        scene.edit = spin->findChild<QLineEdit *>();
    } else {
        scene.edit = new QLineEdit(QStringLiteral("12.5"), holder);
        scene.edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        scene.edit->setGeometry(10, 20, 75, 31);
    }
    prepare(scene.edit);
    return scene;
}

// A field that should show its focus, or be in the active window, gets it just before the
// render, since only one window at a time is active.
QImage render(QWidget *window, qreal ratio)
{
    auto *edit = window->findChild<QLineEdit *>();
    const bool focused = edit && edit->property("focused").toBool();
    if (focused || (edit && edit->property("active").toBool())) {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            return QImage();
        }
    }
    if (focused) {
        edit->setFocus();
        if (!edit->hasFocus()) {
            return QImage();
        }
    } else if (edit) {
        // An active window gives its only field the focus by itself.
        edit->clearFocus();
    }
    QImage image(window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    window->render(&image);
    return image;
}

using Prepare = std::function<void(QLineEdit *)>;

} // namespace

Q_DECLARE_METATYPE(Prepare)

class FieldFrameStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsFusion_data();
    void sameAsFusion();
    void installsOnce();

private:
    std::unique_ptr<QStyle> fusion;
    std::unique_ptr<FieldFrameStyle> cached;
};

void FieldFrameStyleTest::initTestCase()
{
    fusion.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    cached = std::make_unique<FieldFrameStyle>(QStringLiteral("Fusion"));
    QVERIFY(fusion);
    // Cleared once only: every row then finds the panels of the rows before it in the cache, so
    // a key that leaves out a part of the look brings back an earlier row's panel.
    QPixmapCache::clear();
}

void FieldFrameStyleTest::sameAsFusion_data()
{
    QTest::addColumn<int>("container");
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<bool>("fromCache");
    const auto colour = [](QPalette::ColorRole role, QColor value) {
        return Prepare([role, value](QLineEdit *edit) {
            QPalette palette = edit->palette();
            palette.setColor(role, value);
            edit->setPalette(palette);
        });
    };
    QTest::newRow("open") << int{Plain} << Prepare([](QLineEdit *) {}) << true;
    QTest::newRow("open, window active")
        << int{Plain} << Prepare([](QLineEdit *edit) { edit->setProperty("active", true); })
        << true;
    QTest::newRow("focused") << int{Plain}
                             << Prepare([](QLineEdit *edit) { edit->setProperty("focused", true); })
                             << true;
    QTest::newRow("read-only") << int{Plain}
                               << Prepare([](QLineEdit *edit) { edit->setReadOnly(true); }) << true;
    QTest::newRow("disabled") << int{Plain}
                              << Prepare([](QLineEdit *edit) { edit->setEnabled(false); }) << true;
    QTest::newRow("no frame") << int{Plain}
                              << Prepare([](QLineEdit *edit) { edit->setFrame(false); }) << true;
    QTest::newRow("other base") << int{Plain} << colour(QPalette::Base, QColor(255, 240, 200))
                                << true;
    QTest::newRow("other window") << int{Plain} << colour(QPalette::Window, QColor(200, 220, 255))
                                  << true;
    QTest::newRow("other highlight")
        << int{Plain} << colour(QPalette::Highlight, QColor(200, 30, 30)) << true;
    QTest::newRow("window of another colour") << int{Plain} << Prepare([](QLineEdit *edit) {
        QPalette palette = edit->window()->palette();
        palette.setColor(QPalette::Window, QColor(90, 120, 90));
        edit->window()->setPalette(palette);
    }) << true;
    QTest::newRow("container filled") << int{Plain} << Prepare([](QLineEdit *edit) {
        QPalette palette = edit->parentWidget()->palette();
        palette.setColor(QPalette::Window, QColor(250, 200, 120));
        edit->parentWidget()->setPalette(palette);
        edit->parentWidget()->setAutoFillBackground(true);
    }) << true;
    QTest::newRow("translucent window colour") << int{Plain} << Prepare([](QLineEdit *edit) {
        QPalette palette = edit->window()->palette();
        palette.setColor(QPalette::Window, QColor(90, 120, 90, 128));
        edit->window()->setPalette(palette);
    }) << false;
    QTest::newRow("in a group box") << int{Group} << Prepare([](QLineEdit *) {}) << false;
    QTest::newRow("in a spin box") << int{SpinBox} << Prepare([](QLineEdit *) {}) << false;
}

void FieldFrameStyleTest::sameAsFusion()
{
    QFETCH(int, container);
    QFETCH(Prepare, prepare);
    QFETCH(bool, fromCache);
    for (qreal ratio : {1.0, 2.0}) {
        Scene plain = makeScene(static_cast<Container>(container), prepare);
        Scene proxied = makeScene(static_cast<Container>(container), prepare);
        setStyleEverywhere(plain.window.get(), fusion.get());
        setStyleEverywhere(proxied.window.get(), cached.get());
        const QImage expected = render(plain.window.get(), ratio);
        QVERIFY(!expected.isNull());
        const int copiedBefore = cached->panelsCopied();
        // The first render fills the cache (or finds the panel of an earlier row of the same
        // look), the second copies what it holds.
        QCOMPARE(render(proxied.window.get(), ratio), expected);
        const int copiedFirst = cached->panelsCopied();
        const int drawnFirst = cached->panelsDrawn();
        QCOMPARE(render(proxied.window.get(), ratio), expected);
        const QString where = QStringLiteral("ratio %1").arg(ratio);
        if (fromCache) {
            QVERIFY2(copiedFirst > copiedBefore, qPrintable(where));
            QVERIFY2(cached->panelsCopied() == copiedFirst + 1, qPrintable(where));
            QVERIFY2(cached->panelsDrawn() == drawnFirst, qPrintable(where));
        } else {
            QVERIFY2(cached->panelsCopied() == copiedBefore, qPrintable(where));
        }
    }
}

void FieldFrameStyleTest::installsOnce()
{
    const QString before = QApplication::style()->name();
    installFieldFrameStyle();
    auto *installed = qobject_cast<FieldFrameStyle *>(QApplication::style());
    QVERIFY(installed);
    QCOMPARE(installed->baseStyle()->name(), before);
    installFieldFrameStyle();
    QCOMPARE(QApplication::style(), installed);
}

QTEST_MAIN(FieldFrameStyleTest)
#include "tst_field_frame_style.moc"
