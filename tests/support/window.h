#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

// Driving the main window as a user does: controls found by their designer names, Draw clicked
// with any message box answered.
namespace window {

// The control `name` of `form`; a missing control ends the test program, as no test can go on.
template <class T>
T* control(const QWidget& form, const char* name) {
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// What a message box showed before the test pressed its OK button.
struct SeenMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
};

// Clicks Draw; if a message box opens, records it, calls `whileOpen` and presses its OK button.
inline std::optional<SeenMessage> clickDraw(const QWidget& form,
                                            const std::function<void()>& whileOpen = {}) {
    std::optional<SeenMessage> seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        SeenMessage message{box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons())
            message.buttons << button->text();
        seen = message;
        if (whileOpen)
            whileOpen();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start();
    QTest::mouseClick(control<QPushButton>(form, "Button1"), Qt::LeftButton);
    return seen;
}

} // namespace window
