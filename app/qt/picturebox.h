#pragma once

#include "barcode/raster.h"

#include <QImage>
#include <QWidget>

// The picture control: owns the raster the barcode engine paints on and shows it at its top-left
// corner. On a scaled display, and in a layout grown for a larger font, each picture pixel
// becomes a whole block of device pixels (form::pictureZoom). The window calls update() once a
// command has painted.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    barcode::Raster& raster() { return raster_; }
    const barcode::Raster& raster() const { return raster_; }

    // How much the window's layout has grown for its font (1 at the design font), on top of the
    // screen's scale.
    void setLayoutScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    barcode::Raster raster_;
    // The raster's bytes as they stand, without a copy.
    const QImage image_;
    double layoutScale_ = 1;
};
