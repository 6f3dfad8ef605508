#pragma once

#include "barcode/glyphs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Text on the picture, printed from the glyph table (glyphs.h) so that every canvas paints the
// same pixels whatever fonts its platform has. The engine prints digits and blanks only; any
// other character stands as an empty cell as wide as a digit.
namespace barcode {

// The height of a printed text's cell, in pixels.
inline constexpr int textCellHeight = glyphs::cellHeight;

namespace text {

// Black pixels in one row of a glyph: columns left..right-1 of `row`, counted from the top-left
// corner of the glyph's cell.
struct InkRun {
    std::int8_t row;
    std::int8_t left;
    std::int8_t right;
};

// A glyph as its advance and its runs in `Ink::runs`, from `first` on.
struct Glyph {
    int advance;
    std::size_t first;
    std::size_t count;
};

template <typename Visit>
constexpr void forEachRun(const glyphs::Bitmap& bitmap, Visit&& visit) {
    for (std::size_t row = 0; row < bitmap.rows.size(); ++row) {
        const std::string_view pixels = bitmap.rows[row];
        for (std::size_t left = pixels.find('#'); left != pixels.npos;) {
            std::size_t right = pixels.find_first_not_of('#', left);
            right = right == pixels.npos ? pixels.size() : right;
            visit(InkRun{std::int8_t(row), std::int8_t(left), std::int8_t(right)});
            left = pixels.find('#', right);
        }
    }
}

constexpr std::size_t countRuns() {
    std::size_t count = 0;
    for (const glyphs::Bitmap& bitmap : glyphs::bitmaps)
        forEachRun(bitmap, [&](InkRun) { ++count; });
    return count;
}

constexpr int advanceOf(char character) {
    for (const glyphs::Bitmap& bitmap : glyphs::bitmaps)
        if (bitmap.character == character)
            return bitmap.advance;
    return 0;
}

// Every glyph of the table, then the empty cell of a character the table lacks, then what the
// bytes after the first of a UTF-8 character take: nothing.
inline constexpr std::size_t missingGlyph = glyphs::bitmaps.size();
inline constexpr std::size_t continuationByte = missingGlyph + 1;

struct Ink {
    std::array<Glyph, glyphs::bitmaps.size() + 2> glyphs;
    std::array<InkRun, countRuns()> runs;
    // The glyph of each byte of UTF-8 text.
    std::array<std::uint8_t, 256> glyphOfByte;
};

// The table's bitmaps turned into runs of black pixels, once, by the compiler: printing a glyph
// is then a few fills.
constexpr Ink makeInk() {
    Ink ink{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < glyphs::bitmaps.size(); ++i) {
        ink.glyphs[i] = {glyphs::bitmaps[i].advance, next, 0};
        forEachRun(glyphs::bitmaps[i], [&](InkRun run) {
            ink.runs[next++] = run;
            ++ink.glyphs[i].count;
        });
    }
    ink.glyphs[missingGlyph] = {advanceOf('0'), next, 0};
    ink.glyphs[continuationByte] = {0, next, 0};
    for (std::size_t byte = 0; byte < ink.glyphOfByte.size(); ++byte)
        ink.glyphOfByte[byte] = (byte & 0xC0) == 0x80 ? continuationByte : missingGlyph;
    for (std::size_t i = 0; i < glyphs::bitmaps.size(); ++i)
        ink.glyphOfByte[std::uint8_t(glyphs::bitmaps[i].character)] = std::uint8_t(i);
    return ink;
}

inline constexpr Ink ink = makeInk();

constexpr const Glyph& glyphOf(char character) {
    return ink.glyphs[ink.glyphOfByte[std::uint8_t(character)]];
}

} // namespace text

// The width of `text`'s cell in pixels.
constexpr int textWidth(std::string_view text) {
    int width = 0;
    for (char character : text)
        width += text::glyphOf(character).advance;
    return width;
}

// Prints `text` with the top-left corner of its text cell at (x, y): calls
// fillCell(x1, y1, x2, y2) once, for the whole cell (columns x1..x2-1, rows y1..y2-1, to be
// filled with the brush colour), then fillInk(x1, y, x2) for each run of black glyph pixels
// (columns x1..x2-1 of row y). Coordinates are not clipped: the canvas clips.
template <typename FillCell, typename FillInk>
void printText(int x, int y, std::string_view text, FillCell&& fillCell, FillInk&& fillInk) {
    fillCell(x, y, x + textWidth(text), y + textCellHeight);
    for (char character : text) {
        const text::Glyph& glyph = text::glyphOf(character);
        for (std::size_t i = glyph.first; i < glyph.first + glyph.count; ++i) {
            const text::InkRun& run = text::ink.runs[i];
            fillInk(x + run.left, y + run.row, x + run.right);
        }
        x += glyph.advance;
    }
}

} // namespace barcode
