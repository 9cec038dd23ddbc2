#pragma once

#include "figure/canvas.h"

#include <QImage>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage bitmap;
    Canvas drawing{bitmap, this};
    bool centered = false;
};
