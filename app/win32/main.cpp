// project1 on Windows: registers the window class, builds the window and runs the message loop.
#include "app/win32/tform1.h"
#include "app/win32/win32.h"
#include "version.h"

#include <commctrl.h>
#include <objbase.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // Held until the program ends, when Windows closes it: the installer and the uninstaller
    // see by it that the program runs and its files are in use.
    CreateMutexW(nullptr, FALSE, PROJECT1_RUNNING_MUTEX);
    // The manifest asks for the version 6 common controls; they draw the buttons, the radio
    // buttons and the input in the system's visual style.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // Screen readers reach the controls' accessible objects through COM, on this thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (!TForm1::registerClass(instance))
        return 1;
    // When the window cannot be made it has already said why.
    HWND Form1 = TForm1::create(instance);
    if (!Form1)
        return 1;
    ShowWindow(Form1, show);
    UpdateWindow(Form1);

    // The dialog manager gives the window Tab between controls, Space on buttons and arrow keys
    // in the radio group; Enter and Esc come to the window as IDOK and IDCANCEL.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(Form1, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
