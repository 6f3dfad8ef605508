#pragma once

// The Windows headers as every unit of this front end sees them. <windows.h> defines TextOut as
// a macro for TextOutW, which would rename the engine's Canvas::TextOut in any unit that saw it
// (the program prints no text through GDI); the macro goes here, once.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <windowsx.h>
#undef TextOut
