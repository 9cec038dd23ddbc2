#pragma once

#include "figure/canvas.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QWindow;

// An image control: shows a picture, either at its top-left corner or centred, and offers a
// canvas on that picture.
class ImageView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool center READ center WRITE setCenter)

public:
    explicit ImageView(QWidget *parent = nullptr);

    bool center() const { return centered; }
    void setCenter(bool value);

    const QImage &picture() const { return bitmap; }
    // The picture becomes a copy of `image`, at 96 dots per inch; the canvas then draws on that
    // copy.
    void setPicture(const QImage &image);
    // The picture takes `image` over, without a copy of its pixels.
    void setPicture(QImage &&image);
    void clearPicture();

    Canvas &canvas() { return drawing; }

    // A picture that the canvas drew on is made again with `ratio` device pixels to a pixel and
    // the same drawing; a picture only given is left as it is. While shown, the picture follows
    // the ratio of the screen the window is on.
    void setPixelRatio(qreal ratio);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QImage bitmap;
    QPointer<QWindow> followed;
    Canvas drawing{bitmap, this};
    bool centered = false;
};
