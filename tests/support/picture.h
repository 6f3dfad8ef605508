#pragma once

#include "barcode/layout.h"

#include <QImage>
#include <QString>

// Reading a painted picture back as modules and pixel runs.
namespace picture {

inline bool isBlack(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}
inline bool isWhite(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// The modules of `row` from column `left` on, one character each: '1' where both pixel columns of
// the module are black, '0' where both are white, '?' where they disagree or are not pure.
inline QString modules(const QImage& image, int row, int left, int count) {
    QString result;
    for (int m = 0; m < count; ++m) {
        const int x = left + m * barcode::moduleWidth;
        if (isBlack(image, x, row) && isBlack(image, x + 1, row))
            result += QLatin1Char('1');
        else if (isWhite(image, x, row) && isWhite(image, x + 1, row))
            result += QLatin1Char('0');
        else
            result += QLatin1Char('?');
    }
    return result;
}

// The guards' modules in one row, start, centre and end guard with a blank between them: below
// the data bars a symbol shows "101 01010 101" and nothing else in the guards' columns.
inline QString guardModules(const QImage& image, int row, const barcode::SymbolStops& stops) {
    return modules(image, row, stops.startGuard, 3) + QLatin1Char(' ') +
           modules(image, row, stops.centreGuard, 5) + QLatin1Char(' ') +
           modules(image, row, stops.endGuard, 3);
}

// True when every pixel in columns x1..x2-1 and rows y1..y2-1 has the colour `rgb`.
inline bool allOf(const QImage& image, int x1, int y1, int x2, int y2, QRgb rgb) {
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (image.pixel(x, y) != rgb)
                return false;
    return true;
}

// True when the picture is white inside a one-pixel black frame: the cleared picture.
inline bool isCleared(const QImage& image) {
    const int w = image.width(), h = image.height();
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    return allOf(image, 0, 0, w, 1, black) && allOf(image, 0, h - 1, w, h, black) &&
           allOf(image, 0, 0, 1, h, black) && allOf(image, w - 1, 0, w, h, black) &&
           allOf(image, 1, 1, w - 1, h - 1, white);
}

// True when the picture holds nothing but pure black and pure white pixels.
inline bool isBlackAndWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isBlack(image, x, y) && !isWhite(image, x, y))
                return false;
    return true;
}

} // namespace picture
