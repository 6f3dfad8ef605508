#pragma once

#include "app/win32/win32.h"

#include <ole2.h>
#include <uiautomationcore.h>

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

// Makes `control`, a static control that shows nothing, the window's announcer: a polite live
// region, as UI Automation describes it (LiveSetting Polite), whose name is what it last
// announced.
void makeAnnouncer(HWND control);

// Says `text` to screen readers once, politely (after what they are saying, such as the echo of
// the key just pressed), the focus left where it is. Screen readers speak no change of an object
// without the focus, so the announcer raises one of the two events they do speak: a UI Automation
// notification (Windows 10 version 1709 and later), else its live region's change.
void announce(HWND announcer, const std::wstring& text);

// UiaRaiseNotificationEvent where this Windows has it, else null; the arguments are the
// provider, the kind, the processing, the text and the activity's identifier. A test may put
// its own here.
using RaiseNotification = HRESULT(WINAPI*)(IRawElementProviderSimple* provider, int kind,
                                           int processing, BSTR text, BSTR activity);
extern RaiseNotification raiseNotification;

// What announce passes to UiaRaiseNotificationEvent: NotificationKind_ActionCompleted and
// NotificationProcessing_MostRecent, a polite announcement where a newer one of the same
// activity replaces one not yet spoken.
inline constexpr int notificationActionCompleted = 2;
inline constexpr int notificationMostRecent = 3;
inline constexpr wchar_t announcementActivity[] = L"project1.picture";

} // namespace accessible
