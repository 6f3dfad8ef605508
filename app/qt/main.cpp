#include "app/qt/tform1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// On X11 and Wayland desktops Qt needs a display named in the environment; without one it would
// abort with a message about plugins. macOS needs none (Windows has its own front end).
bool haveDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
#else
    return true;
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    if (!haveDisplay()) {
        std::fputs("project1: no graphical display (DISPLAY is not set); start it from a desktop "
                   "session\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    // Lets a Wayland compositor match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PROJECT1_APP_ID));
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
