#include "app/qt/tform1.h"

#include "app/commands.h"
#include "app/form.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <type_traits>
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

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // The icons are compiled into the window's static library, which only links them in when
    // asked for by name.
    Q_INIT_RESOURCE(project1);
    createControls();
    // Reading the icon's renderings takes longer than showing the window, so the icon follows
    // once the window is on its way to the screen. Message boxes take it from their parent.
    QTimer::singleShot(0, this, [this] { setWindowIcon(applicationIcon()); });
    resize(form::window.width, form::window.height);
    // Opens where it was laid out, not centred and not pulled onto the visible screen.
    move(form::window.left, form::window.top);
    // A title bar with the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(form::title));
    announcement = new Announcement(this);
    announcement->setObjectName(QStringLiteral("Announcement"));

    connect(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    commands::attach(&ui.Image1->raster());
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
        const form::Box box = form::inParent(control);
        widget->setGeometry(box.left, box.top, box.width, box.height);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(QString::fromUtf8(control.caption));
            button->setChecked(control.checked);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(QString::fromUtf8(control.caption));
        }
        if (control.fit == form::Fit::fontHeight)
            widget->resize(box.width, widget->sizeHint().height());
        else if (control.fit == form::Fit::text)
            widget->adjustSize();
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

    const auto take = [this](auto*& member, const char* name) {
        member = findChild<std::remove_reference_t<decltype(member)>>(QLatin1String(name));
        if (!member)
            qFatal("the form has no %s", name);
    };
    take(ui.RadioGroup1, "RadioGroup1");
    take(ui.RadioButton1, "RadioButton1");
    take(ui.RadioButton2, "RadioButton2");
    take(ui.Image1, "Image1");
    take(ui.Edit1, "Edit1");
    take(ui.Button1, "Button1");
    take(ui.Button2, "Button2");
    take(ui.Button3, "Button3");
    take(ui.Label1, "Label1");
    take(ui.Label2, "Label2");
}

TForm1::~TForm1() {
    commands::attach(nullptr);
}

void TForm1::FormCreate() {
    present(commands::create());
}

void TForm1::Button1Click() {
    const barcode::Symbology symbology = commands::chosenSymbology([this](std::string_view name) {
        return findChild<QRadioButton*>(QString::fromUtf8(name))->isChecked();
    });
    present(commands::draw(ui.Edit1->text().toStdString(), symbology));
}

void TForm1::Button2Click() {
    present(commands::clear());
}

void TForm1::Button3Click() {
    close();
}

void TForm1::present(const commands::Shown& shown) {
    ui.Image1->update();
    ui.Image1->setAccessibleName(QString::fromUtf8(shown.picture.name));
    ui.Image1->setAccessibleDescription(QString::fromStdString(shown.picture.description));
    announcement->announce(QString::fromStdString(shown.announcement));
    // QLineEdit::setText() drops the undo history, which QLineEdit::clear() would keep.
    if (shown.inputEmptied)
        ui.Edit1->setText(QString());
    if (!shown.message.empty())
        showMessage(shown.message);
}

// Modal, titled with the executable's name, no icon and a single OK button.
void TForm1::showMessage(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                    QString::fromUtf8(text), QMessageBox::Ok, this);
    box.exec();
}
