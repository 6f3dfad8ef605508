#pragma once

// The face of the picture's printed digits, bundled with the program so that the picture is the
// same on every machine: a font file of its own (see LICENSE.txt beside it), compiled into each
// front end's resources and loaded from there. Both front ends ask for the family by this name;
// the file's path is PROJECT1_DIGIT_FONT in digitfont.cmake. scripts/digitfont.sh makes the file.
namespace digitfont {

// The face's family name, as written in the file: a subset of Noto Sans renamed, so that a Noto
// Sans installed on the machine can never take its place.
inline constexpr char digitFontFamily[] = "Project1 Digits";
// The file's name in the front ends' resources.
inline constexpr char digitFontFile[] = "project1-digits.ttf";

} // namespace digitfont
