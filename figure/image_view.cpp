#include "figure/image_view.h"

#include "widgets/accessible_role.h"

#include <QPainter>
#include <QScreen>
#include <QWindow>
#ifdef Q_OS_WASM
#include "browser/page_screen.h"
#endif

#include <utility>

namespace {

// Pictures are laid out in pixels, never rescaled for the screen; a font size in points on
// the canvas then means the same number of pixels everywhere (15 points are 20 pixels).
constexpr int DotsPerMetre = 3780; // 96 dots per inch

} // namespace

ImageView::ImageView(QWidget *parent) : QWidget(parent)
{
    // A picture is an image with its name and description.
    exposeWithRole<ImageView, QAccessible::Graphic>();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
#ifdef Q_OS_WASM
    // The page's ratio changes without a change of screen.
    followPageRatio(this, [this] { setPixelRatio(devicePixelRatioF()); });
#endif
}

void ImageView::setCenter(bool value)
{
    centered = value;
    update();
}

void ImageView::setPicture(const QImage &image)
{
    setPicture(image.copy());
}

void ImageView::setPicture(QImage &&image)
{
    bitmap = std::move(image);
    bitmap.setDotsPerMeterX(DotsPerMetre);
    bitmap.setDotsPerMeterY(DotsPerMetre);
    drawing.Forget();
    update();
}

void ImageView::clearPicture()
{
    bitmap = QImage();
    drawing.Forget();
    update();
}

void ImageView::setPixelRatio(qreal ratio)
{
    if (bitmap.isNull() || !drawing.hasDrawn() || bitmap.devicePixelRatio() == ratio) {
        return;
    }
    const QSize size = bitmap.deviceIndependentSize().toSize();
    // Where the drawing starts by covering the whole picture, nothing of the old one shows;
    // otherwise the drawing is made again on the old picture, blown up or shrunk.
    QImage fresh =
        drawing.coversWhole() ? QImage(size * ratio, bitmap.format()) : bitmap.scaled(size * ratio);
    fresh.setDevicePixelRatio(ratio);
    fresh.setDotsPerMeterX(DotsPerMetre);
    fresh.setDotsPerMeterY(DotsPerMetre);
    bitmap = std::move(fresh);
    drawing.Redraw();
    update();
}

void ImageView::showEvent(QShowEvent *)
{
    // The screen's ratio may have changed while hidden, and changes when the window moves to
    // another screen.
    if (QWindow *shownIn = window()->windowHandle(); shownIn && shownIn != followed) {
        followed = shownIn;
        connect(shownIn, &QWindow::screenChanged, this,
                [this] { setPixelRatio(devicePixelRatioF()); });
    }
    setPixelRatio(devicePixelRatioF());
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (bitmap.isNull()) {
        return;
    }
    QPainter painter(this);
    QPoint topLeft(0, 0);
    if (centered) {
        const QSize size = bitmap.deviceIndependentSize().toSize();
        topLeft = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    }
    painter.drawImage(topLeft, bitmap);
}
