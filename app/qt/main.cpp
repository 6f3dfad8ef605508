#include "app/qt/tform1.h"

#include <QApplication>
#include <QStringList>

#include <algorithm>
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
struct StartupMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<StartupMessage> startupMessages;
QtMessageHandler defaultHandler = nullptr;

// The displays that Qt tried and that did not answer, by what Qt says when it gives one up: a
// Wayland display by its name, or by the name Wayland tries when none is set; an X display only
// when one is set, as X tries none without.
QStringList unansweredDisplays() {
    QStringList displays;
    for (const StartupMessage& message : startupMessages) {
        if (message.text.startsWith(QLatin1String("Failed to create wl_display"))) {
            const char* name = std::getenv("WAYLAND_DISPLAY");
            displays += QString::fromLocal8Bit(name && *name ? name : "wayland-0");
        } else if (message.category == "qt.qpa.xcb" &&
                   message.text.startsWith(QLatin1String("could not connect to display"))) {
            const char* name = std::getenv("DISPLAY");
            if (name && *name)
                displays += QString::fromLocal8Bit(name);
        }
    }
    return displays;
}

// Whether X was asked for a display that none was set for.
bool xHadNoDisplay() {
    const char* name = std::getenv("DISPLAY");
    return !(name && *name) && std::any_of(startupMessages.begin(), startupMessages.end(),
                                           [](const StartupMessage& message) {
                                               return message.category == "qt.qpa.xcb";
                                           });
}

void printNoDisplay() {
    std::fputs("project1: no graphical display (DISPLAY is not set); start it from a desktop "
               "session\n",
               stderr);
}

void print(QtMsgType type, const QByteArray& category, const QString& text) {
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     category.isEmpty() ? nullptr : category.constData());
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// Qt ends a start-up that fails in a fatal error and an abort. A display that does not answer
// gets one line that says so, instead of Qt's advice to reinstall, which does not apply; any
// other failure, a missing platform plugin for one, gets Qt's own reason and what it said on
// the way. Either way the program ends with status 1.
void handleStartupMessage(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type != QtFatalMsg) {
        startupMessages.push_back({type, QByteArray(context.category), message});
        return;
    }
    const QStringList displays = unansweredDisplays();
    if (!displays.isEmpty()) {
        std::fprintf(stderr,
                     "project1: cannot open the display \"%s\"; is the desktop session running?\n",
                     qPrintable(displays.join(QLatin1String("\" or \""))));
    } else if (xHadNoDisplay()) {
        printNoDisplay();
    } else {
        for (const StartupMessage& held : startupMessages)
            print(held.type, held.category, held.text);
        print(type, context.category, message);
    }
    std::_Exit(1);
}

// Hands what Qt said during start-up to the usual output, now that it is not fatal.
void replayStartupMessages() {
    qInstallMessageHandler(defaultHandler);
    for (const StartupMessage& message : std::exchange(startupMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.isEmpty() ? nullptr
                                                                    : message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (!haveDisplay()) {
        printNoDisplay();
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
