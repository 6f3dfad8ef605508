#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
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

// Whether a check waits for a message box: clickDraw does, for its click.
inline bool expectingBox = false;

// A message box that no check waits for would wait, modal, for a click that never comes, and
// the test with it. Held by every test that drives the window, this fails the test at once,
// saying what the box says, and closes the box so that the test goes on to its end.
class UnexpectedBoxes : public QObject {
public:
    UnexpectedBoxes() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show && !expectingBox) {
            QTest::qFail(qPrintable(QStringLiteral("a message box that no check expected: \"%1\"")
                                        .arg(box->text())),
                         __FILE__, __LINE__);
            QMetaObject::invokeMethod(
                box, [box] { box->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
        }
        return false;
    }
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
    expectingBox = true;
    QTest::mouseClick(control<QPushButton>(form, "Button1"), Qt::LeftButton);
    expectingBox = false;
    return seen;
}

inline QString rectText(const QRect& rect) {
    return QStringLiteral("inside the frame: %1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// What `group`'s frame leaves inside it, as painted: from its middle row and column to where the
// first pixel of the frame stands on each side.
inline QRect insideFrame(QGroupBox& group) {
    const QList<QWidget*> children = group.findChildren<QWidget*>();
    for (QWidget* child : children)
        child->hide();
    const QImage frame = group.grab().toImage();
    for (QWidget* child : children)
        child->show();
    const int middleX = frame.width() / 2;
    const int middleY = frame.height() / 2;
    const QRgb background = frame.pixel(middleX, middleY);
    int left = middleX, right = middleX, top = middleY, bottom = middleY;
    while (left > 0 && frame.pixel(left - 1, middleY) == background)
        --left;
    while (right + 1 < frame.width() && frame.pixel(right + 1, middleY) == background)
        ++right;
    while (top > 0 && frame.pixel(middleX, top - 1) == background)
        --top;
    while (bottom + 1 < frame.height() && frame.pixel(middleX, bottom + 1) == background)
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace window
