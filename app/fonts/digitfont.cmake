# The face of the picture's printed digits: scripts/digitfont.sh makes project1-digits.ttf,
# scripts/glyphs.py turns it into the glyph table barcode/glyphs.h that every canvas prints from.
# The program carries the bitmaps, not the font; the font's licence travels with every package.
set(PROJECT1_DIGIT_FONT_LICENSE ${CMAKE_CURRENT_LIST_DIR}/LICENSE.txt)
