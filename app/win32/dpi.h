#pragma once

#include "app/win32/win32.h"

// The display's scale as one window sees it. Windows 10 1607 and later give each monitor its
// own DPI and tell a window when it moves to another; the functions for that are looked up at
// run time, so that the program still starts on Windows 7 SP1 and 8.1, where every window has
// the system's DPI.
namespace dpi {

// Dots per inch at 100 %: layout pixels are screen pixels at this DPI.
constexpr int layout = 96;

// The system's DPI, the one every window has before Windows 10 1607.
int ofSystem();
// The DPI of the monitor `window` is shown on; the system's where Windows cannot tell.
int ofWindow(HWND window);
// Grows `client` (client-area coordinates) into the frame of a window of `style` at `dpi`.
void adjustWindowRect(RECT& client, DWORD style, DWORD exStyle, int dpi);
// The font Windows uses in message boxes, at `dpi`.
LOGFONTW messageFont(int dpi);

} // namespace dpi
