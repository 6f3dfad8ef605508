// The start-up yardstick: an empty Qt Widgets window of the program's size with the same
// controls, texts and position, laid out from the same description of the form, and nothing
// behind them: no engine, no raster, no slots.
#include "app/form.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

// A plain Qt control of `control`'s kind, at its place, with its caption.
QWidget* newControl(const form::Control& control, QWidget* window, QWidget* group) {
    const QString caption = QString::fromUtf8(control.caption);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case form::Kind::group:
        widget = new QGroupBox(window);
        break;
    case form::Kind::radioButton:
        widget = new QRadioButton(caption, group);
        break;
    case form::Kind::picture:
        widget = new QWidget(window);
        break;
    case form::Kind::input:
        widget = new QLineEdit(window);
        break;
    case form::Kind::pushButton:
        widget = new QPushButton(caption, window);
        break;
    case form::Kind::label: {
        auto* label = new QLabel(caption, window);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
    }
    }
    const form::Box box = form::inParent(control);
    widget->setGeometry(box.left, box.top, box.width, box.height);
    if (control.fit == form::Fit::fontHeight)
        widget->resize(box.width, widget->sizeHint().height());
    else if (control.fit == form::Fit::text)
        widget->adjustSize();
    return widget;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QString::fromUtf8(form::title));
    window.resize(form::window.width, form::window.height);
    window.move(form::window.left, form::window.top);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    QWidget* group = nullptr;
    QWidget* focus = nullptr;
    for (const form::Control& control : form::controls) {
        QWidget* widget = newControl(control, &window, group);
        if (control.kind == form::Kind::group)
            group = widget;
        if (control.checked) {
            static_cast<QRadioButton*>(widget)->setChecked(true);
            focus = widget;
        }
    }
    if (focus)
        focus->setFocus();

    window.show();
    return application.exec();
}
