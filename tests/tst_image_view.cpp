/*
 * Checks how ImageView::setPicture takes in a QImage: a copied picture must end up in pixels of
 * its own that can be painted without changing the source, a moved one must keep its buffer, and
 * both must come out at 3780 dots per metre with their size unchanged.
 */
#include "figure/image_view.h"

#include <QtTest>

#include <utility>

class ImageViewTest : public QObject
{
    Q_OBJECT

private slots:
    void setPicture_data();
    void setPicture();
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
    // Read before the move, since the moved-from source no longer holds these pixels, and through
    // constBits(), which unlike bits() never detaches.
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

QTEST_MAIN(ImageViewTest)
#include "tst_image_view.moc"
