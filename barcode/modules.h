#pragma once

#include "barcode/layout.h"
#include "barcode/symbology.h"

#include <string>
#include <string_view>

// The module painter: one module or one guard at a time, at the drawing cursor.
namespace barcode {

// The digits being drawn: the input as typed and, once the check digit has been appended, the
// whole code. Emptied after a complete drawing.
extern std::string S;
// The whole code, check digit included, of the symbol the picture shows; empty while it shows
// none. Set by a complete drawing, emptied when the picture is cleared.
extern std::string drawnCode;
// The symbology of drawnCode, set with it; what it says while drawnCode is empty means nothing.
extern Symbology drawnSymbology;
// Drawing cursor in pixels of the picture: X is the left edge of the next module, Y the top of
// every bar.
extern int X;
extern int Y;

// A light module, 2 x 75 pixels at (X, Y); X moves on by one module.
void DRAWWHITE();
// A dark module, 2 x 75 pixels at (X, Y); X moves on by one module.
void DRAWBLACK();
// An outer guard, the start and the end one alike (dark, light, dark), from X; paints only its
// dark modules, X stays.
void DRAWBORDER();
// The centre guard (light, dark, light, dark, light) from X; paints only its dark modules, X stays.
void DRAWMIDDLE();

// Paints a seven-module digit pattern ("0" light, anything else dark) from X; X moves on by 14.
void paintPattern(std::string_view pattern);

} // namespace barcode
