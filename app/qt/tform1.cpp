#include "app/qt/tform1.h"

#include "app/commands.h"
#include "app/form.h"
#include "app/qt/boundarystyle.h"
#include "app/qt/captionroom.h"
#include "app/scale.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTimer>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Every rendering of the application icon, so the window system can pick the size it shows.
QIcon applicationIcon() {
    QIcon icon;
    for (int size : {PROJECT1_ICON_SIZES})
        icon.addFile(QStringLiteral(":/icons/project1-%1.png").arg(size), QSize(size, size));
    return icon;
}

// A new control of `kind` in `parent`, with what every control of its kind has.
QWidget* newControl(form::Kind kind, QWidget* parent) {
    switch (kind) {
    case form::Kind::group:
        return new QGroupBox(parent);
    case form::Kind::radioButton:
        return new QRadioButton(parent);
    case form::Kind::picture:
        return new PictureBox(parent);
    case form::Kind::input:
        return new SingleLineEdit(parent);
    case form::Kind::pushButton: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(true); // Enter on a focused button presses it
        return button;
    }
    case form::Kind::label: {
        // Lines break only where the text breaks them, from the box's top-left, left to right
        // in any locale.
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setLayoutDirection(Qt::LeftToRight);
        return label;
    }
    }
    return nullptr;
}

// The interface font's em in layout pixels, on a screen of `dpi` layout dots per inch.
double emPixels(const QFont& font, double dpi) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * dpi / 72;
}

// How much `widget`'s design room must grow for its caption to fit, in its font and style; 0
// for a control without a caption.
double captionScale(const QWidget& widget, const form::Control& control) {
    if (control.caption.empty())
        return 0;
    const form::Size design = form::designRoom(control);
    const QSize room(design.width, design.height);
    const QSize needs = captionroom::captionSize(widget) + captionroom::insets(widget, room);
    return std::max(form::captionGrowth(needs.width(), room.width()),
                    form::captionGrowth(needs.height(), room.height()));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // The icons are compiled into the window's static library, which only links them in when
    // asked for by name.
    Q_INIT_RESOURCE(project1);
    createControls();
    // Reading the icon's renderings takes longer than showing the window, so the icon follows
    // once the window is on its way to the screen. Message boxes take it from their parent.
    QTimer::singleShot(0, this, [this] { setWindowIcon(applicationIcon()); });
    // Opens where it was laid out, not centred and not pulled onto the visible screen.
    move(form::window.left, form::window.top);
    // A title bar with the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(form::title));
    announcement = new Announcement(this);
    announcement->setObjectName(QStringLiteral("Announcement"));

    connect(control<QPushButton>("Button1"), &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(control<QPushButton>("Button2"), &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(control<QPushButton>("Button3"), &QPushButton::clicked, this, &TForm1::Button3Click);

    commands::attach(&control<PictureBox>("Image1")->raster());
    FormCreate();
    findChild<QWidget*>(QString::fromUtf8(form::firstFocus().name))->setFocus();
}

void TForm1::createControls() {
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const form::Control& control : form::controls) {
        QWidget* parent = this;
        if (control.kind == form::Kind::radioButton)
            parent = findChild<QGroupBox*>();
        QWidget* widget = newControl(control.kind, parent);
        widget->setObjectName(QString::fromUtf8(control.name));
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(QString::fromUtf8(control.caption));
            button->setChecked(control.checked);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(QString::fromUtf8(control.caption));
        }
        const auto heard = [](std::string_view text) {
            return QString::fromStdString(form::plainLineEnds(text));
        };
        if (control.kind == form::Kind::label) {
            // Orca's flat review reads a Qt label by its name alone: a label is named by its own
            // text, whole, and described by the form's name for it.
            widget->setAccessibleName(heard(control.caption));
            widget->setAccessibleDescription(heard(control.heardName));
        } else {
            if (!control.heardName.empty())
                widget->setAccessibleName(heard(control.heardName));
            widget->setAccessibleDescription(heard(control.heardDescription));
        }
        if (control.tabOrder >= 0)
            tabOrder.emplace_back(control.tabOrder, widget);
    }
    std::sort(tabOrder.begin(), tabOrder.end());
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

    // Made after the controls, so that it outlives them.
    if (BoundaryStyle::amends(*style())) {
        // Over a Fusion of its own, whatever style a proxy would otherwise start from.
        auto* boundaries = new BoundaryStyle(QStyleFactory::create(style()->name()));
        boundaries->setParent(this);
        for (std::string_view framed : {"Edit1", "RadioGroup1", "RadioButton1", "RadioButton2"})
            control<QWidget>(framed)->setStyle(boundaries);
    }
    controlsMade = true;
    layOut();
}

double TForm1::layoutScale() const {
    double scale = form::fontScale(emPixels(font(), logicalDpiY()));
    for (const form::Control& control : form::controls)
        scale = std::max(
            scale, captionScale(*findChild<QWidget*>(QString::fromUtf8(control.name)), control));
    return scale;
}

void TForm1::layOut() {
    const double scale = layoutScale();
    const form::Box group = form::scaled(form::control("RadioGroup1").box, scale);
    for (const form::Control& control : form::controls) {
        auto* widget = findChild<QWidget*>(QString::fromUtf8(control.name));
        // Scaled where the edges stand in the window, so that boxes that meet in the design
        // still meet, the radio buttons and their group's frame too.
        form::Box box = form::scaled(form::inWindow(control), scale);
        if (control.kind == form::Kind::radioButton) {
            box.left -= group.left;
            box.top -= group.top;
        }
        widget->setGeometry(box.left, box.top, box.width, box.height);
        if (control.fit == form::Fit::fontHeight)
            widget->resize(box.width, widget->sizeHint().height());
        else if (control.fit == form::Fit::text)
            widget->adjustSize();
    }
    control<PictureBox>("Image1")->setLayoutScale(scale);
    resize(form::scaled(form::window.width, scale), form::scaled(form::window.height, scale));
}

// A new interface font, the application's or the desktop's, lays the window out again for it.
// Qt hands it to the controls before it tells the window.
void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && controlsMade)
        layOut();
}

TForm1::~TForm1() {
    commands::attach(nullptr);
}

void TForm1::FormCreate() {
    present(commands::create());
}

void TForm1::Button1Click() {
    const barcode::Symbology symbology = commands::chosenSymbology(
        [this](std::string_view name) { return control<QRadioButton>(name)->isChecked(); });
    present(commands::draw(control<SingleLineEdit>("Edit1")->text().toStdString(), symbology));
}

void TForm1::Button2Click() {
    present(commands::clear());
}

void TForm1::Button3Click() {
    close();
}

void TForm1::present(const commands::Shown& shown) {
    auto* picture = control<PictureBox>("Image1");
    picture->update();
    picture->setAccessibleName(QString::fromUtf8(shown.picture.name));
    picture->setAccessibleDescription(QString::fromStdString(shown.picture.description));
    announcement->announce(QString::fromStdString(shown.announcement));
    // QLineEdit::setText() drops the undo history, which QLineEdit::clear() would keep.
    if (shown.inputEmptied)
        control<SingleLineEdit>("Edit1")->setText(QString());
    if (!shown.message.empty())
        showMessage(shown.message);
}

// Modal, titled with the executable's name, no icon and a single OK button.
void TForm1::showMessage(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                    QString::fromUtf8(text), QMessageBox::Ok, this);
    box.exec();
}
