#pragma once

#include "app/qt/rastercanvas.h"

#include <QWidget>

// The picture control: owns the raster the barcode engine paints on and shows it at its top-left
// corner, repainting after every canvas operation. On a scaled display each picture pixel becomes
// a whole block of device pixels (see pictureScale).
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    RasterCanvas& canvas() { return canvas_; }
    const QImage& picture() const { return canvas_.image(); }

    // Device pixels a side for one picture pixel at `devicePixelRatio`: its whole part, at least 1.
    static int pictureScale(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RasterCanvas canvas_;
};
