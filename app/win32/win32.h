#pragma once

// The Windows headers as every unit of this front end sees them. <windows.h> defines TextOut as
// a macro for TextOutW, which would rename the engine's Canvas::TextOut in any unit that saw it;
// the macro goes here, once, and the GDI call is spelled TextOutW where it is meant.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <windowsx.h>
#undef TextOut
