#pragma once

#include "app/rastercanvas.h"

#include <QWidget>

// The picture control: owns the raster the barcode engine paints on and shows it unscaled at
// its top-left corner, repainting after every canvas operation.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int PICTURE_WIDTH = 276;
    static constexpr int PICTURE_HEIGHT = 162;

    explicit PictureBox(QWidget* parent = nullptr);

    RasterCanvas& canvas() { return canvas_; }
    const QImage& picture() const { return canvas_.image(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RasterCanvas canvas_;
};
