// The main window: its layout and properties, and the Draw, Clear and Close commands driven
// through real clicks and keys, message boxes included.
#include "app/qt/picturebox.h"
#include "app/qt/tform1.h"
#include "app/texts.h"
#include "support/cases.h"
#include "support/expectedwindow.h"
#include "support/oracle.h"
#include "support/pastes.h"
#include "support/qtpicture.h"
#include "support/referencerows.h"
#include "support/window.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowProperties();
    void controls_data();
    void controls();
    void instructionsAndCredit();
    void startsClearedWithFocusOnEan8();
    void tabCyclesThroughTheControls();
    void radioButtonsAreExclusive();
    void drawPaintsTheSymbol_data();
    void drawPaintsTheSymbol();
    void badInputShowsItsMessage_data();
    void badInputShowsItsMessage();
    void pasteKeepsTheFirstLine_data();
    void pasteKeepsTheFirstLine();
    void undoTakesBackAPaste_data();
    void undoTakesBackAPaste();
    void undoTakesBackAPasteIntoACutInput();
    void undoBringsNothingBackAfterClear();
    void typingStopsAtTheLimit();
    void enterAndEscapeDoNothing();
    void clearWipesPictureAndInput();
    void closeEndsTheProgram();

private:
    template <class T>
    T* control(const char* name) const {
        return window::control<T>(*form, name);
    }
    // The picture as the screen shows it, once it shows what the engine painted: a repaint that
    // never comes leaves the earlier picture there for the checks to see.
    QImage picture() const;
    std::optional<window::SeenMessage> clickDraw() const { return window::clickDraw(*form); }

    std::unique_ptr<TForm1> form;
    window::UnexpectedBoxes unexpectedBoxes;
};

QImage TestWindow::picture() const {
    const auto* box = control<PictureBox>("Image1");
    const QPoint at = box->mapTo(form.get(), QPoint(0, 0));
    const auto screen = [&] {
        return form->screen()
            ->grabWindow(form->winId(), at.x(), at.y(), box->width(), box->height())
            .toImage();
    };
    QImage shown = screen();
    const bool current = QTest::qWaitFor([&] {
        shown = screen();
        return picture::differingPixelsBetween(shown, box->raster()) == 0;
    });
    if (!current)
        qWarning("the screen does not show the picture the engine painted");
    return shown;
}

void TestWindow::init() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestWindow::cleanup() {
    form.reset();
}

void TestWindow::windowProperties() {
    QCOMPARE(form->windowTitle(), QStringLiteral("EAN-8 & EAN-13 "));
    const expectedwindow::Place window = expectedwindow::read().place("TForm1");
    QCOMPARE(form->size(), QSize(window.width, window.height));
    QCOMPARE(form->pos(), QPoint(window.left, window.top));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // A sizeable frame without limits, and the controls stay put when it is resized.
    QCOMPARE(form->minimumSize(), QSize(0, 0));
    QCOMPARE(form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QRect drawButton = control<QPushButton>("Button1")->geometry();
    form->resize(800, 500);
    QCOMPARE(control<QPushButton>("Button1")->geometry(), drawButton);
}

// Every control of the window table at its place, of its kind, with its caption.
void TestWindow::controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("follows");
    const QMap<QString, std::pair<QString, QString>> kindsAndCaptions = {
        {"RadioGroup1", {"QGroupBox", ""}},
        {"RadioButton1", {"QRadioButton", "EAN-8"}},
        {"RadioButton2", {"QRadioButton", "EAN-13"}},
        {"Image1", {"PictureBox", ""}},
        {"Edit1", {"SingleLineEdit", ""}},
        {"Button1", {"QPushButton", "Draw"}},
        {"Button2", {"QPushButton", "Clear"}},
        {"Button3", {"QPushButton", "Close"}},
        {"Label1", {"QLabel", QString::fromUtf8(texts::credit)}},
        {"Label2", {"QLabel", QString::fromUtf8(texts::instructions)}},
    };
    const expectedwindow::Table table = expectedwindow::read();
    QCOMPARE(table.places.size(), std::size_t(kindsAndCaptions.size() + 1)); // and TForm1
    for (const expectedwindow::Place& row : table.places) {
        if (row.control == "TForm1")
            continue;
        const QString name = QString::fromStdString(row.control);
        QVERIFY2(kindsAndCaptions.contains(name), qPrintable(name));
        QTest::newRow(row.control.c_str())
            << kindsAndCaptions[name].first << kindsAndCaptions[name].second
            << QRect(row.left, row.top, row.width, row.height)
            << QString::fromStdString(row.follows);
    }
}

// Places are in the window's client area, the radio buttons' too.
void TestWindow::controls() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(QString, follows);
    auto* widget = form->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    const QRect geometry(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
    QCOMPARE(geometry.topLeft(), place.topLeft());
    if (follows == QStringLiteral("font")) {
        QCOMPARE(geometry.width(), place.width());
        QCOMPARE(geometry.height(), widget->sizeHint().height());
    } else if (follows == QStringLiteral("text")) {
        QCOMPARE(geometry.size(), widget->sizeHint());
    } else {
        QCOMPARE(geometry.size(), place.size());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QCOMPARE(button->text(), caption);
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), caption);
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        QCOMPARE(group->title(), caption);
}

void TestWindow::instructionsAndCredit() {
    auto* instructions = control<QLabel>("Label2");
    // Thirteen lines joined by CR LF; lines 1, 4, 7 and 11 keep a trailing blank and the last is
    // a single blank.
    const QStringList lines = instructions->text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 13);
    QVERIFY(!instructions->text().contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    for (int line : {1, 4, 7, 11})
        QVERIFY2(lines[line - 1].endsWith(QLatin1Char(' ')), qPrintable(lines[line - 1]));
    QCOMPARE(lines[0], QStringLiteral("1. Выберите вид кодировки штрихкода: "));
    QCOMPARE(lines[11], QStringLiteral("    выхода из программы."));
    QCOMPARE(lines[12], QStringLiteral(" "));
    QVERIFY(!instructions->wordWrap());
    QCOMPARE(instructions->alignment() & (Qt::AlignLeft | Qt::AlignTop),
             Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(instructions->layoutDirection(), Qt::LeftToRight);
    QVERIFY(!instructions->autoFillBackground());

    auto* credit = control<QLabel>("Label1");
    QVERIFY(!credit->text().contains(QLatin1Char('\n')));
    QVERIFY(credit->geometry().right() < form->width());

    QVERIFY(!control<QLineEdit>("Edit1")->validator());
}

void TestWindow::startsClearedWithFocusOnEan8() {
    QVERIFY(picture::isCleared(picture()));
    QVERIFY(control<QLineEdit>("Edit1")->text().isEmpty());
    auto* ean8 = control<QRadioButton>("RadioButton1");
    auto* ean13 = control<QRadioButton>("RadioButton2");
    QVERIFY(ean8->isChecked());
    QVERIFY(!ean13->isChecked());
    QCOMPARE(ean8->text(), QStringLiteral("EAN-8"));
    QCOMPARE(ean13->text(), QStringLiteral("EAN-13"));
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), ean8);
    // Both whole inside the frame the group paints.
    const QRect inside = window::insideFrame(*control<QGroupBox>("RadioGroup1"));
    QVERIFY2(inside.contains(ean8->geometry()), qPrintable(window::rectText(inside)));
    QVERIFY2(inside.contains(ean13->geometry()), qPrintable(window::rectText(inside)));
}

void TestWindow::tabCyclesThroughTheControls() {
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QList<QWidget*> cycle = {control<QLineEdit>("Edit1"), control<QPushButton>("Button1"),
                                   control<QPushButton>("Button2"), control<QPushButton>("Button3"),
                                   control<QRadioButton>("RadioButton1")};
    for (QWidget* next : cycle) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(control<QGroupBox>("RadioGroup1")->focusPolicy(), Qt::NoFocus);
    for (const char* name : {"Button1", "Button2", "Button3"}) {
        QVERIFY(!control<QPushButton>(name)->isDefault());
        QVERIFY(control<QPushButton>(name)->autoDefault()); // Enter on a focused button presses it
    }
}

void TestWindow::radioButtonsAreExclusive() {
    auto* ean8 = control<QRadioButton>("RadioButton1");
    auto* ean13 = control<QRadioButton>("RadioButton2");
    QTest::mouseClick(ean13, Qt::LeftButton);
    QVERIFY(ean13->isChecked() && !ean8->isChecked());
    QTest::mouseClick(ean13, Qt::LeftButton);
    QVERIFY(ean13->isChecked() && !ean8->isChecked());
    QTest::mouseClick(ean8, Qt::LeftButton);
    QVERIFY(ean8->isChecked() && !ean13->isChecked());
}

// Every reference picture's code, typed and drawn: the picture on screen equals the reference.
void TestWindow::drawPaintsTheSymbol_data() {
    references::addRows(PROJECT1_PICTURES_DIR);
}

void TestWindow::drawPaintsTheSymbol() {
    QFETCH(bool, ean13);
    QFETCH(QString, input);
    QFETCH(QString, path);
    const std::optional<pbm::Bitmap> reference = pbm::read(path.toStdString());
    QVERIFY(reference);
    QTest::mouseClick(control<QRadioButton>(ean13 ? "RadioButton2" : "RadioButton1"),
                      Qt::LeftButton);
    QTest::keyClicks(control<QLineEdit>("Edit1"), input);
    QVERIFY(!clickDraw());

    QCOMPARE(picture::differingPixels(picture(), *reference), 0);
    QCOMPARE(control<QLineEdit>("Edit1")->text(), input); // the check digit is not written back
    // Draw again: the same picture, because every Draw starts from a cleared one.
    QVERIFY(!clickDraw());
    QCOMPARE(picture::differingPixels(picture(), *reference), 0);
}

void TestWindow::badInputShowsItsMessage_data() {
    QTest::addColumn<bool>("ean13");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    for (const cases::Case& row : cases::read())
        if (!row.drawn())
            QTest::newRow(row.label().c_str())
                << (row.symbology == barcode::Symbology::EAN13) << QString::fromUtf8(row.input)
                << QString::fromUtf8(row.expected);
}

void TestWindow::badInputShowsItsMessage() {
    QFETCH(bool, ean13);
    QFETCH(QString, input);
    QFETCH(QString, message);
    QTest::mouseClick(control<QRadioButton>(ean13 ? "RadioButton2" : "RadioButton1"),
                      Qt::LeftButton);
    // Start from a drawing, so that the cleared picture afterwards is the failed Draw's doing.
    control<QLineEdit>("Edit1")->setText(ean13 ? "400638133393" : "9638507");
    QVERIFY(!clickDraw());
    QVERIFY(!picture::isCleared(picture()));

    control<QLineEdit>("Edit1")->setText(input);
    const std::optional<window::SeenMessage> seen = clickDraw();
    QVERIFY2(seen, "no message box");
    QCOMPARE(seen->title, QCoreApplication::applicationName());
    QCOMPARE(seen->title, QStringLiteral("tst_window")); // the executable's name
    QCOMPARE(seen->text, message);
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(picture::isCleared(picture()));
    QCOMPARE(control<QLineEdit>("Edit1")->text(), input);
    QVERIFY(!QApplication::activeModalWidget());
}

// Every row of the shared paste table through each way text comes in: the keyboard, the context
// menu's Paste and a drop (which inserts where it lands, so it takes the rows that start from an
// empty input).
void TestWindow::pasteKeepsTheFirstLine_data() {
    QTest::addColumn<QString>("how"); // "keyboard", "menu" or "drop"
    QTest::addColumn<int>("row");     // of pastes::all
    for (const char* how : {"keyboard", "menu", "drop"})
        for (std::size_t row = 0; row < pastes::all.size(); ++row)
            if (how != std::string_view("drop") || pastes::all[row].length == 0)
                QTest::addRow("%s, %s", how, pastes::all[row].name) << how << int(row);
}

// A copied code usually brings its line break along; like a native single-line input, Edit1
// keeps only the first line of what is pasted or dropped, wherever the cursor is, and no more
// than it has room for.
void TestWindow::pasteKeepsTheFirstLine() {
    QFETCH(QString, how);
    QFETCH(int, row);
    const pastes::Paste& sample = pastes::all[std::size_t(row)];
    const QString pasted = QString::fromStdU16String(sample.pasted);
    const QString after = QString::fromStdU16String(sample.after());
    auto* input = control<QLineEdit>("Edit1");
    input->setText(QString::fromStdU16String(sample.before()));
    if (sample.selected)
        input->setSelection(int(sample.length - sample.selected), int(sample.selected));
    else
        input->setCursorPosition(int(sample.length));
    input->setFocus();
    if (how == QStringLiteral("drop")) {
        // At the input's right end, where an empty input puts the cursor too.
        QMimeData dropped;
        dropped.setText(pasted);
        const QPoint at(input->width() - 3, input->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(input, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(input, &drop);
        QVERIFY(drop.isAccepted());
    } else if (how == QStringLiteral("menu")) {
        QApplication::clipboard()->setText(pasted);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                input->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(input, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, "no context menu");
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("&Paste")))
                paste = action;
        QVERIFY2(paste && paste->isEnabled(), "no Paste in the context menu");
        paste->trigger();
        menu->close();
    } else {
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(input, QKeySequence::Paste);
    }
    QCOMPARE(input->text().size(), after.size());
    QCOMPARE(input->text(), after);

    // Draw then does what it does for that text typed in.
    const std::optional<window::SeenMessage> seen = clickDraw();
    const std::string_view message =
        oracle::expectedMessage(after.toStdString(), barcode::Symbology::EAN8);
    QCOMPARE(seen ? seen->text : QString(), QString::fromUtf8(message));
    QCOMPARE(picture::isCleared(picture()), !message.empty());
}

void TestWindow::undoTakesBackAPaste_data() {
    QTest::addColumn<QString>("before"); // set, then "2" typed after it
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    const QString ones(32'760, u'1');
    QTest::newRow("cut to its first line") << "1"
                                           << "34567\n890"
                                           << "1234567";
    QTest::newRow("cut to the room left") << ones << "345678901" << ones + "2345678";
}

// As in a stock input: Ctrl+Z takes a paste back in one step and leaves what was typed before
// it; redo puts it back, by each of the platform's keys; what is typed after it is a step of its
// own.
void TestWindow::undoTakesBackAPaste() {
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    auto* input = control<QLineEdit>("Edit1");
    input->setText(before);
    input->setFocus();
    QTest::keyClick(input, Qt::Key_End);
    QTest::keyClick(input, Qt::Key_2);
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(input, QKeySequence::Paste);
    QCOMPARE(input->text(), after);
    // Redo is Ctrl+Shift+Z on every Linux desktop, and Ctrl+Y too where the platform's keys
    // have it (KDE's, Windows').
    const QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    QVERIFY(redoKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    for (const QKeySequence& redo : redoKeys) {
        QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(input->text(), before + u'2');
        QTest::keySequence(input, redo);
        QCOMPARE(input->text(), after);
    }
    if (after.size() < input->maxLength()) {
        QTest::keyClick(input, Qt::Key_0);
        QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(input->text(), after);
    }
}

// Into an input emptied by Cut, a paste is a step of its own too: undone, it leaves the input
// empty, and the next undo brings back what was cut.
void TestWindow::undoTakesBackAPasteIntoACutInput() {
    auto* input = control<QLineEdit>("Edit1");
    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("123"));
    QTest::keySequence(input, QKeySequence::SelectAll);
    QTest::keySequence(input, QKeySequence::Cut);
    QApplication::clipboard()->setText(QStringLiteral("4567\n"));
    QTest::keySequence(input, QKeySequence::Paste);
    QCOMPARE(input->text(), QStringLiteral("4567"));
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(input->text(), QString());
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(input->text(), QStringLiteral("123"));
}

// Clear is a command, not an edit: Ctrl+Z after it brings nothing back, neither the code typed
// nor one pasted.
void TestWindow::undoBringsNothingBackAfterClear() {
    auto* input = control<QLineEdit>("Edit1");
    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("590"));
    QApplication::clipboard()->setText(QStringLiteral("123412345\n"));
    QTest::keySequence(input, QKeySequence::Paste);
    QCOMPARE(input->text(), QStringLiteral("590123412345"));
    QTest::mouseClick(control<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(input->text(), QString());
    input->setFocus();
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(input->text(), QString());
    QVERIFY(!input->isUndoAvailable());
}

// Typed text stops where a paste does, at 32,767 characters.
void TestWindow::typingStopsAtTheLimit() {
    auto* input = control<QLineEdit>("Edit1");
    input->setText(QString(32'765, u'1'));
    input->setFocus();
    QTest::keyClick(input, Qt::Key_End);
    QTest::keyClicks(input, QStringLiteral("234"));
    QCOMPARE(input->text().size(), 32'767);
    QVERIFY(input->text().endsWith(QStringLiteral("1123")));
}

void TestWindow::enterAndEscapeDoNothing() {
    auto* input = control<QLineEdit>("Edit1");
    input->setText(QStringLiteral("1234567"));
    input->setFocus();
    QTest::keyClick(input, Qt::Key_Return);
    QTest::keyClick(input, Qt::Key_Enter);
    QTest::keyClick(input, Qt::Key_Escape);
    QVERIFY(picture::isCleared(picture()));
    QVERIFY(form->isVisible());
    // Enter on the focused Draw button does press it.
    control<QPushButton>("Button1")->setFocus();
    QTest::keyClick(control<QPushButton>("Button1"), Qt::Key_Return);
    QVERIFY(!picture::isCleared(picture()));
}

void TestWindow::clearWipesPictureAndInput() {
    QTest::mouseClick(control<QRadioButton>("RadioButton2"), Qt::LeftButton);
    control<QLineEdit>("Edit1")->setText(QStringLiteral("590123412345"));
    QVERIFY(!clickDraw());
    QVERIFY(!picture::isCleared(picture()));
    QTest::mouseClick(control<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(picture::isCleared(picture()));
    QVERIFY(control<QLineEdit>("Edit1")->text().isEmpty());
    QVERIFY(control<QRadioButton>("RadioButton2")->isChecked());
}

// Close, clicked while the program's event loop runs, ends that loop with status 0, as it ends
// main(); a loop still running after five seconds ends with 1 instead.
void TestWindow::closeEndsTheProgram() {
    QTimer::singleShot(
        0, this, [this] { QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5'000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
