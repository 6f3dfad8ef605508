#pragma once

#include "app/win32/gdicanvas.h"
#include "support/canvaschecks.h"

#include <cstdint>

// GDI reads a pixel back as 0x00RRGGBB.
template <>
struct canvaschecks::Colours<GdiCanvas> {
    static constexpr std::uint32_t black = 0x000000;
    static constexpr std::uint32_t white = 0xFFFFFF;
};
