#pragma once

#include "barcode/raster.h"

#include <QImage>
#include <QWidget>

// The picture control: owns the raster the barcode engine paints on and shows it at its top-left
// corner. On a scaled display each picture pixel becomes a whole block of device pixels
// (form::pictureZoom). The window calls update() once a command has painted.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    barcode::Raster& raster() { return raster_; }
    const barcode::Raster& raster() const { return raster_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    barcode::Raster raster_;
    // The raster's bytes as they stand, without a copy.
    const QImage image_;
};
