#include "app/qt/picturebox.h"

#include "barcode/layout.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), canvas_(barcode::pictureWidth, barcode::pictureHeight) {
    // The raster covers the control; nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.setChangeHandler([this] { update(); });
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_.image());
}
