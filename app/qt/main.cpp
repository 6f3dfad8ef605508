#include "app/qt/tform1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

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

// What Qt says while it opens the display, held back until we know whether it succeeded.
std::vector<std::pair<QtMsgType, QString>> startupMessages;
QtMessageHandler defaultHandler = nullptr;

// A display that cannot be opened ends Qt's start-up in a fatal error and an abort, with advice
// to reinstall that does not apply; it ends the program here instead, with one line that says
// what went wrong.
void handleStartupMessage(QtMsgType type, const QMessageLogContext& /*context*/,
                          const QString& message) {
    if (type != QtFatalMsg) {
        startupMessages.emplace_back(type, message);
        return;
    }
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display)
        display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "project1: cannot open the display \"%s\"; is the desktop session running?\n",
                 display ? display : "");
    std::_Exit(1);
}

// Hands what Qt said during start-up to the usual output, now that it is not fatal.
void replayStartupMessages() {
    qInstallMessageHandler(defaultHandler);
    for (const auto& [type, message] : std::exchange(startupMessages, {}))
        qt_message_output(type, QMessageLogContext(), message);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!haveDisplay()) {
        std::fputs("project1: no graphical display (DISPLAY is not set); start it from a desktop "
                   "session\n",
                   stderr);
        return 1;
    }
    defaultHandler = qInstallMessageHandler(handleStartupMessage);
    QApplication application(argc, argv);
    replayStartupMessages();
    // Lets a Wayland compositor match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PROJECT1_APP_ID));
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
