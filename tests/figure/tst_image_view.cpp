#include "figure/image_view.h"

#include <QtTest>

#include <utility>

class ImageViewTest : public QObject
{
    Q_OBJECT

private slots:
    void setPicture_data();
    void setPicture();
    void drawnAgainAtAnotherRatio_data();
    void drawnAgainAtAnotherRatio();
};

void ImageViewTest::setPicture_data()
{
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("copied") << false;
    QTest::newRow("handed over") << true;
}

// A copied picture is the canvas's own; a handed-over one keeps its pixels where they are.
void ImageViewTest::setPicture()
{
    QFETCH(bool, handedOver);
    ImageView view;
    QImage source(900, 500, QImage::Format_RGB32);
    source.fill(Qt::white);
    source.setDotsPerMeterX(7559);
    source.setDotsPerMeterY(7559);
    const uchar *pixels = source.constBits();
    if (handedOver) {
        view.setPicture(std::move(source));
        QCOMPARE(view.picture().constBits(), pixels);
    } else {
        view.setPicture(source);
        QVERIFY(view.picture().constBits() != pixels);
        view.canvas().brushColor = clBlack;
        view.canvas().Clear();
        QCOMPARE(source.pixelColor(0, 0), QColor(Qt::white));
    }
    QCOMPARE(view.picture().size(), QSize(900, 500));
    QCOMPARE(view.picture().dotsPerMeterX(), 3780);
    QCOMPARE(view.picture().dotsPerMeterY(), 3780);
}

namespace {

// A picture of `size` pixels at `ratio` device pixels to a pixel, all of `colour`.
QImage ground(QSize size, qreal ratio, Qt::GlobalColor colour)
{
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(colour);
    return image;
}

// What the rows draw: nothing, strokes on the given ground, or a fill and strokes.
void draw(Canvas &canvas, const QString &drawing)
{
    if (drawing.isEmpty()) {
        return;
    }
    if (drawing == QLatin1String("filled")) {
        canvas.brushColor = clWhite;
        canvas.Rectangle(0, 0, 60, 40);
    }
    canvas.penColor = clBlue;
    canvas.penWidth = 3;
    canvas.Line(5, 35, 50, 6);
    canvas.penWidth = 1;
    canvas.fontSize = 15;
    canvas.fontBold = true;
    canvas.TextOut(30, 18, QStringLiteral("B"));
}

} // namespace

void ImageViewTest::drawnAgainAtAnotherRatio_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<qreal>("from");
    QTest::addColumn<qreal>("to");
    QTest::newRow("given, not drawn on") << "" << 1.0 << 2.0;
    QTest::newRow("strokes on the given picture, 1 to 2") << "strokes" << 1.0 << 2.0;
    QTest::newRow("filled and drawn, 1 to 2") << "filled" << 1.0 << 2.0;
    QTest::newRow("filled and drawn, 2 to 1") << "filled" << 2.0 << 1.0;
    QTest::newRow("filled and drawn, 1 to 1.5") << "filled" << 1.0 << 1.5;
}

// Made again at another ratio, a drawn picture is what the same drawing gives on a picture of
// that ratio; a picture only given stays as it was.
void ImageViewTest::drawnAgainAtAnotherRatio()
{
    QFETCH(QString, drawing);
    QFETCH(qreal, from);
    QFETCH(qreal, to);
    const QSize size(60, 40);
    ImageView view;
    view.setPicture(ground(size, from, Qt::gray));
    draw(view.canvas(), drawing);
    const QImage before = view.picture().copy();
    view.setPixelRatio(to);

    ImageView direct;
    if (drawing.isEmpty()) {
        direct.setPicture(before);
    } else if (drawing == QLatin1String("strokes")) {
        // Strokes alone are drawn again on the old picture, blown up.
        QImage blownUp = before.scaled(size * to);
        blownUp.setDevicePixelRatio(to);
        direct.setPicture(std::move(blownUp));
        draw(direct.canvas(), drawing);
    } else {
        direct.setPicture(ground(size, to, Qt::black));
        draw(direct.canvas(), drawing);
    }
    QCOMPARE(view.picture().devicePixelRatio(), direct.picture().devicePixelRatio());
    QCOMPARE(view.picture(), direct.picture());
}

QTEST_MAIN(ImageViewTest)
#include "tst_image_view.moc"
