#pragma once

#include "app/win32/win32.h"

#include <string>

// Names and descriptions for screen readers. A control answers WM_GETOBJECT with the system's own
// accessible object for its class (role, state, place, actions all as Windows gives them), of
// which only the name and the description are ours. Dynamic annotation (IAccPropServices) would
// say the same, but Wine does not implement it; an object of the control's own serves MSAA
// readers and, through UI Automation's MSAA bridge, UIA readers alike.
namespace accessible {

// Gives `control` its name and description for as long as it lives. An empty name leaves the one
// Windows reads itself, the control's window text.
void annotate(HWND control, std::wstring name, std::wstring description);

// Changes the description of an annotated control and tells screen readers that it changed.
void setDescription(HWND control, std::wstring description);

} // namespace accessible
