#pragma once

#include <string_view>

namespace barcode {

// The program paints in pure black and pure white only.
enum class Color { White, Black };

// The one place where the engine meets a toolkit: a raster picture that remembers its brush
// colour, pen colour and font size from one call to the next. Coordinates are pixels, origin at
// the top left, x to the right and y downwards.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Fill colour of Rectangle and background colour of TextOut.
    virtual void setBrushColor(Color color) = 0;
    // Colour of the one-pixel outline of Rectangle.
    virtual void setPenColor(Color color) = 0;
    // Text size of TextOut in points. The picture prints in one size, 13 pt, a 17-pixel character
    // height at 96 dpi, whose glyphs are in glyphs.h, so a canvas keeps to it whatever is set.
    virtual void setFontSize(int /*points*/) {}

    // Fills columns x1 to x2-1 and rows y1 to y2-1 with the brush, then outlines that same area
    // one pixel wide with the pen. Column x2 and row y2 are not touched.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Paints UTF-8 text with the top-left corner of its text cell at (x, y): black glyphs on the
    // whole cell filled with the brush colour, as printText (text.h) lays them out.
    virtual void TextOut(int x, int y, std::string_view text) = 0;

    virtual int width() const = 0;
    virtual int height() const = 0;
};

} // namespace barcode
