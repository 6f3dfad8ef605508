#pragma once

#include "barcode/glyphs.h"

#include <string>
#include <string_view>

// What TextOut must paint, read straight from the glyph table's rows of '#' and '.', without the
// engine's runs: the oracle that every canvas's text is held to.
namespace glyphart {

// Pixels of a small picture, row by row: 'B' black, 'W' white, '.' left alone.
struct Picture {
    int width;
    int height;
    std::string pixels;

    char at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    void set(int x, int y, char pixel) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels[std::size_t(y * width + x)] = pixel;
    }
};

inline const barcode::glyphs::Bitmap* bitmapOf(char character) {
    for (const barcode::glyphs::Bitmap& bitmap : barcode::glyphs::bitmaps)
        if (bitmap.character == character)
            return &bitmap;
    return nullptr;
}

// `text` printed at (x, y) with a black or white brush on an untouched picture: every UTF-8
// character the table lacks is an empty cell as wide as a digit.
inline Picture printed(int width, int height, int x, int y, std::string_view text,
                       bool blackBrush) {
    Picture picture{width, height, std::string(std::size_t(width * height), '.')};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((text[i] & 0xC0) == 0x80) // a later byte of a character already placed
            continue;
        const barcode::glyphs::Bitmap* bitmap = bitmapOf(text[i]);
        const int advance = bitmap ? bitmap->advance : bitmapOf('0')->advance;
        for (int row = 0; row < barcode::glyphs::cellHeight; ++row)
            for (int column = 0; column < advance; ++column) {
                const bool ink =
                    bitmap && bitmap->rows[std::size_t(row)][std::size_t(column)] == '#';
                picture.set(x + column, y + row, ink || blackBrush ? 'B' : 'W');
            }
        x += advance;
    }
    return picture;
}

} // namespace glyphart
