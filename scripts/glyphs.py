#!/usr/bin/python3
"""Writes barcode/glyphs.h: the printed digits as 1-bit bitmaps, rendered from the bundled face
app/fonts/project1-digits.ttf at the picture's one text size, as FreeType renders them fully
hinted and without antialiasing. Every canvas prints from that table, so the digits are the same
pixels on every front end. Run it after changing the face and commit what it writes; with --check
it only says whether the committed table is what it would write.

Needs python3-freetype (Debian)."""

import pathlib
import sys

import freetype

root = pathlib.Path(__file__).resolve().parent.parent
font_path = root / "app/fonts/project1-digits.ttf"
table_path = root / "barcode/glyphs.h"

# 13 pt at 96 dots per inch.
PIXEL_SIZE = 17
CHARACTERS = "0123456789 "


def round_half_up(value):
    return int(value + 0.5)


def render(face, character, ascent, cell_height):
    """The glyph's advance and its text cell as rows of '#' (ink) and '.' (none)."""
    face.load_char(character, freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO)
    glyph = face.glyph
    advance = glyph.advance.x // 64
    if glyph.advance.x % 64:
        sys.exit(f"glyphs.py: {character!r} advances by a fraction of a pixel")
    cell = [["."] * advance for _ in range(cell_height)]
    bitmap = glyph.bitmap
    for row in range(bitmap.rows):
        for column in range(bitmap.width):
            byte = bitmap.buffer[row * bitmap.pitch + column // 8]
            if not byte & (0x80 >> (column % 8)):
                continue
            x = glyph.bitmap_left + column
            y = ascent - glyph.bitmap_top + row
            if not (0 <= x < advance and 0 <= y < cell_height):
                sys.exit(f"glyphs.py: {character!r} inks outside its text cell")
            cell[y][x] = "#"
    return advance, ["".join(line) for line in cell]


def table():
    face = freetype.Face(str(font_path))
    face.set_pixel_sizes(0, PIXEL_SIZE)
    # The text cell is the face's ascent and descent scaled to the size, each rounded to whole
    # pixels, as Qt and GDI measure it; FreeType's own hinted ascent is a pixel taller.
    scale = PIXEL_SIZE / face.units_per_EM
    ascent = round_half_up(face.ascender * scale)
    cell_height = ascent + round_half_up(-face.descender * scale)

    lines = [
        "#pragma once",
        "",
        "// Written by scripts/glyphs.py from app/fonts/project1-digits.ttf; run it again rather than",
        "// edit this file. The printed digits and the blank at 17 pixels (13 pt), fully hinted and",
        "// without antialiasing: each glyph's advance and its whole text cell, '#' for a black pixel.",
        "// Made from Noto Sans Regular, Copyright 2015 Google LLC, under the SIL Open Font License 1.1",
        "// (LICENSE.txt).",
        "",
        "#include <array>",
        "#include <string_view>",
        "",
        "namespace barcode::glyphs {",
        "",
        f"inline constexpr int cellHeight = {cell_height};",
        "",
        "struct Bitmap {",
        "    char character;",
        "    int advance;",
        "    std::array<std::string_view, cellHeight> rows;",
        "};",
        "",
        "// One row of pixels a line, as the formatter would not keep them.",
        "// clang-format off",
        f"inline constexpr std::array<Bitmap, {len(CHARACTERS)}> bitmaps = {{{{",
    ]
    for character in CHARACTERS:
        advance, rows = render(face, character, ascent, cell_height)
        lines.append(f"    {{'{character}', {advance}, {{{{")
        lines += [f'        "{row}",' for row in rows]
        lines.append("    }}},")
    lines += ["}};", "// clang-format on", "", "} // namespace barcode::glyphs", ""]
    return "\n".join(lines)


def main():
    text = table()
    if sys.argv[1:] == ["--check"]:
        if table_path.read_text() != text:
            sys.exit("glyphs.py: barcode/glyphs.h is not what app/fonts/project1-digits.ttf gives")
        print("glyphs.py: barcode/glyphs.h is up to date")
        return
    table_path.write_text(text)


main()
