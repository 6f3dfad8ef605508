#pragma once

#include "app/qt/rastercanvas.h"

#include <QWidget>

// The picture control: owns the raster the barcode engine paints on and shows it unscaled at
// its top-left corner, repainting after every canvas operation.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    RasterCanvas& canvas() { return canvas_; }
    const QImage& picture() const { return canvas_.image(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RasterCanvas canvas_;
};
