// The start-up yardstick: an empty Qt Widgets window of the program's size with the same
// controls, texts and position, and nothing behind them: no engine, no raster, no slots.
#include "app/texts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

template <typename Widget>
Widget* place(Widget* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    return widget;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QString::fromUtf8(texts::windowTitle));
    window.resize(587, 297);
    window.move(432, 205);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* group = place(new QGroupBox(&window), 304, 0, 105, 105);
    const QPoint inside = group->contentsRect().topLeft();
    auto* ean8 =
        place(new QRadioButton(QStringLiteral("EAN-8"), group), 6 + inside.x(), inside.y(), 89, 44);
    place(new QRadioButton(QStringLiteral("EAN-13"), group), 6 + inside.x(), 44 + inside.y(), 89,
          43);
    place(new QWidget(&window), 304, 112, 276, 162);
    auto* edit = place(new QLineEdit(&window), 417, 8, 163, 21);
    edit->resize(edit->width(), edit->sizeHint().height());
    place(new QPushButton(QStringLiteral("Draw"), &window), 417, 40, 75, 25);
    place(new QPushButton(QStringLiteral("Clear"), &window), 504, 40, 75, 25);
    place(new QPushButton(QStringLiteral("Close"), &window), 8, 268, 75, 25);
    place(new QLabel(QStringLiteral("Штрихкоды EAN, 2026"), &window), 470, 280, 110, 13)
        ->adjustSize();
    auto* instructions =
        place(new QLabel(QString::fromUtf8(texts::instructions), &window), 8, 2, 288, 256);
    instructions->setTextFormat(Qt::PlainText);
    instructions->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    ean8->setChecked(true);
    ean8->setFocus();

    window.show();
    return application.exec();
}
