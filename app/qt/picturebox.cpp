#include "app/qt/picturebox.h"

#include "app/scale.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), image_(raster_.pixels(), raster_.width(), raster_.height(),
                              barcode::Raster::stride, QImage::Format_Grayscale8) {
    // The raster covers the control; nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setLayoutScale(double scale) {
    layoutScale_ = scale;
    update();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // Drawn one to one onto the device pixels, each picture pixel an exact block of them; at a
    // fractional scale such as 1.5 smaller than the control, but never blurred or uneven.
    const int scale = form::pictureZoom(ratio * layoutScale_);
    if (scale == 1 && ratio == 1.0 && size() == image_.size()) {
        painter.drawImage(0, 0, image_);
        return;
    }
    QImage shown =
        image_.scaled(image_.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    shown.setDevicePixelRatio(ratio);
    const QSizeF covered = shown.deviceIndependentSize();
    // What the picture leaves of the control at a fractional scale shows the window's background.
    // Its colour follows the palette; the picture itself stays black on white, to scan.
    if (covered.width() < width() || covered.height() < height())
        painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, shown);
}
