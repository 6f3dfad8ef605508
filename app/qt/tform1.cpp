#include "app/qt/tform1.h"

#include "app/texts.h"

#include "barcode/draw.h"
#include "barcode/modules.h"
#include "barcode/platform.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Every rendering of the application icon, so the window system can pick the size it shows.
QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/project1-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // The icons are compiled into the window's static library, which only links them in when
    // asked for by name.
    Q_INIT_RESOURCE(project1);
    ui.setupUi(this);
    // Reading the icon's renderings takes longer than showing the window, so the icon follows
    // once the window is on its way to the screen. Message boxes take it from their parent.
    QTimer::singleShot(0, this, [this] { setWindowIcon(applicationIcon()); });
    // Opens where it was laid out, not centred and not pulled onto the visible screen.
    move(432, 205);
    // A title bar with the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The layout places the radio buttons within the group's client area, inside its frame.
    for (QRadioButton* button : {ui.RadioButton1, ui.RadioButton2})
        button->move(button->pos() + ui.RadioGroup1->contentsRect().topLeft());
    setWindowTitle(QString::fromUtf8(texts::windowTitle));
    const QString instructions = QString::fromUtf8(texts::instructions);
    ui.Label2->setText(instructions);
    nameForScreenReaders();
    // Screen readers read the instructions in full, with plain line ends.
    ui.Label2->setAccessibleDescription(
        QString(instructions).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ui.Edit1->resize(ui.Edit1->width(), ui.Edit1->sizeHint().height());
    ui.Label1->setText(QString::fromUtf8(texts::credit));
    ui.Label1->adjustSize();
    ui.Label2->installEventFilter(this);

    connect(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    barcode::attach(&ui.Image1->canvas(), [this](std::string_view text) { showMessage(text); });
    FormCreate();
    ui.RadioButton1->setFocus();
}

void TForm1::nameForScreenReaders() {
    for (const texts::accessible::Control& text : texts::accessible::controls) {
        auto* control = findChild<QWidget*>(QString::fromUtf8(text.control));
        control->setAccessibleName(QString::fromUtf8(text.name));
        if (!text.description.empty())
            control->setAccessibleDescription(QString::fromUtf8(text.description));
    }
}

TForm1::~TForm1() {
    barcode::attach(nullptr, {});
}

void TForm1::FormCreate() {
    clearPictureAndInput();
}

void TForm1::Button1Click() {
    const auto symbology =
        ui.RadioButton1->isChecked() ? barcode::Symbology::EAN8 : barcode::Symbology::EAN13;
    barcode::draw(ui.Edit1->text().toStdString(), symbology);
    describePicture(symbology);
}

void TForm1::Button2Click() {
    clearPictureAndInput();
}

void TForm1::Button3Click() {
    close();
}

void TForm1::Label2Click() {}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Label2Click();
    return QWidget::eventFilter(watched, event);
}

void TForm1::clearPictureAndInput() {
    barcode::clearPicture();
    ui.Image1->setAccessibleDescription({});
    // Clear is a command, not an edit: the input's undo history goes with its text, which
    // QLineEdit::setText() drops and QLineEdit::clear() would keep.
    ui.Edit1->setText(QString());
}

// "EAN-13 5901234123457" after a drawing, empty when the picture is clear.
void TForm1::describePicture(barcode::Symbology symbology) {
    QString description;
    if (!barcode::drawnCode.empty()) {
        description = symbology == barcode::Symbology::EAN8 ? QStringLiteral("EAN-8 ")
                                                            : QStringLiteral("EAN-13 ");
        description += QString::fromStdString(barcode::drawnCode);
    }
    ui.Image1->setAccessibleDescription(description);
}

// Modal, titled with the executable's name, no icon and a single OK button.
void TForm1::showMessage(std::string_view text) {
    // The picture is already cleared; a screen reader must not read the old code meanwhile.
    ui.Image1->setAccessibleDescription({});
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok, this);
    box.exec();
}
