#include "app/qt/announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Screen readers see the announcement as a notification named by its text.
QAccessibleInterface* notificationInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(Announcement::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(notificationInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcement::announce(const QString& text) {
    // Hidden first, so that the same text twice is still shown anew, and spoken again; with
    // nothing to say, nothing is left for a screen reader to find either.
    hide();
    setAccessibleName(text);
    if (!text.isEmpty())
        show();
}
