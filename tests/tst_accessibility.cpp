// The window as a screen reader sees it through QAccessible: every control has a name, and the
// picture's description says which code it shows, check digit included.
#include "app/qt/tform1.h"
#include "support/cases.h"
#include "support/expectedwindow.h"
#include "support/window.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

QString accessibleText(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(kind) : QStringLiteral("<not accessible>");
}

// The names of every element below `parent` in the accessibility tree, by object name.
void collectNames(QAccessibleInterface* parent, QMap<QString, QString>& names) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        names[child->object()->objectName()] = child->text(QAccessible::Name);
        collectNames(child, names);
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void nothingIsUnnamed();
    void instructionsAreReadInFull();
    void pictureDescribesTheDrawnCode_data();
    void pictureDescribesTheDrawnCode();
    void clearedPictureHasNoDescription();
    void noDescriptionWhileMessageIsUp_data();
    void noDescriptionWhileMessageIsUp();
    void commandsAreAnnounced();

private:
    template <class T>
    T* control(const char* name) const {
        return window::control<T>(*form, name);
    }
    QString pictureDescription() const {
        return accessibleText(control<QWidget>("Image1"), QAccessible::Description);
    }
    QMap<QString, QString> treeNames() const {
        QMap<QString, QString> names;
        collectNames(QAccessible::queryAccessibleInterface(form.get()), names);
        return names;
    }
    // Chooses the symbology, types `input` and clicks Draw, pressing OK on any message after
    // calling `whileOpen`.
    void draw(bool ean13, const QString& input, const std::function<void()>& whileOpen = {});

    std::unique_ptr<TForm1> form;
    window::UnexpectedBoxes unexpectedBoxes;
};

void TestAccessibility::init() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestAccessibility::cleanup() {
    form.reset();
}

void TestAccessibility::draw(bool ean13, const QString& input,
                             const std::function<void()>& whileOpen) {
    QTest::mouseClick(control<QRadioButton>(ean13 ? "RadioButton2" : "RadioButton1"),
                      Qt::LeftButton);
    auto* edit = control<QLineEdit>("Edit1");
    edit->clear();
    QTest::keyClicks(edit, input);
    window::clickDraw(*form, whileOpen);
}

void TestAccessibility::everyControlIsNamed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    for (const expectedwindow::Heard& row : expectedwindow::read().controls)
        // Qt names a label by its text (instructionsAreReadInFull).
        if (row.subject != "Label2")
            QTest::newRow(row.subject.c_str())
                << QString::fromStdString(row.subject) << QString::fromStdString(row.name);
    QTest::newRow("Label1: its text") << "Label1"
                                      << "© 2026 EAN";
    QTest::newRow("Image1") << "Image1"
                            << "Штрихкод";
}

// Walks the tree a screen reader walks, from the window down, so a control left out of it fails
// as well as a wrong name.
void TestAccessibility::everyControlIsNamed() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    const QMap<QString, QString> names = treeNames();
    QVERIFY2(names.contains(control), qPrintable(control + " is not in the tree"));
    QCOMPARE(names.value(control), name);
}

// Whatever the table above lists, nothing in the tree is left unnamed but the announcement,
// which is named by what it says (commandsAreAnnounced).
void TestAccessibility::nothingIsUnnamed() {
    QMap<QString, QString> names = treeNames();
    QVERIFY(names.contains(QStringLiteral("Announcement")));
    names.remove(QStringLiteral("Announcement"));
    QCOMPARE(names.size(), 10); // the ten controls, each under its own object name
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key() + " has no accessible name"));
}

// Orca's flat review reads a Qt label by its name alone: the instructions' name is their whole
// text, with plain line ends; the name the window table gives them describes them.
void TestAccessibility::instructionsAreReadInFull() {
    const QString name = accessibleText(control<QWidget>("Label2"), QAccessible::Name);
    QVERIFY(name.startsWith(QStringLiteral("1. Выберите вид кодировки штрихкода: \n")));
    QVERIFY(name.contains(QStringLiteral("5. Используйте кнопку \"Close\" для \n")));
    QCOMPARE(name.count(QLatin1Char('\n')), 12);
    QVERIFY(!name.contains(QLatin1Char('\r')));
    QString heard;
    for (const expectedwindow::Heard& row : expectedwindow::read().controls)
        if (row.subject == "Label2")
            heard = QString::fromStdString(row.name);
    QCOMPARE(accessibleText(control<QWidget>("Label2"), QAccessible::Description), heard);
    QCOMPARE(accessibleText(control<QWidget>("Edit1"), QAccessible::Description),
             QStringLiteral("7 цифр для EAN-8 или 12 цифр для EAN-13"));
}

// What the window table says is heard of the picture after drawing its cases; refused inputs
// leave it as cleared.
void TestAccessibility::pictureDescribesTheDrawnCode_data() {
    QTest::addColumn<bool>("ean13");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const std::vector<cases::Case> all = cases::read();
    const expectedwindow::Table table = expectedwindow::read();
    const expectedwindow::Heard* cleared = nullptr;
    for (const expectedwindow::Heard& row : table.picture) {
        if (row.subject.empty()) {
            cleared = &row;
            continue;
        }
        const cases::Case& drawn = cases::named(all, row.subject);
        QTest::newRow(row.subject.c_str())
            << (drawn.symbology == barcode::Symbology::EAN13) << QString::fromStdString(drawn.input)
            << QString::fromStdString(row.name) << QString::fromStdString(row.description);
    }
    QVERIFY(cleared);
    const QString name = QString::fromStdString(cleared->name);
    const QString none = QString::fromStdString(cleared->description);
    QTest::newRow("EAN-8, check digit 0 from a sum of 0")
        << false << "0000000" << name << "EAN-8 00000000";
    QTest::newRow("not digits") << false << "12a4567" << name << none;
    QTest::newRow("EAN-8 of 12 digits") << false << "590123412345" << name << none;
    QTest::newRow("EAN-13 of 7 digits") << true << "1234567" << name << none;
    QTest::newRow("empty") << true << "" << name << none;
}

// Each row draws over a different symbol first, so a description left from that drawing fails.
void TestAccessibility::pictureDescribesTheDrawnCode() {
    QFETCH(bool, ean13);
    QFETCH(QString, input);
    QFETCH(QString, name);
    QFETCH(QString, description);
    draw(true, QStringLiteral("400638133393"));
    QCOMPARE(pictureDescription(), QStringLiteral("EAN-13 4006381333931"));
    draw(ean13, input);
    QCOMPARE(accessibleText(control<QWidget>("Image1"), QAccessible::Name), name);
    QCOMPARE(pictureDescription(), description);
}

void TestAccessibility::clearedPictureHasNoDescription() {
    expectedwindow::Heard cleared;
    for (const expectedwindow::Heard& row : expectedwindow::read().picture)
        if (row.subject.empty())
            cleared = row;
    const auto heard = [this] {
        QWidget* picture = control<QWidget>("Image1");
        return std::pair(accessibleText(picture, QAccessible::Name).toStdString(),
                         pictureDescription().toStdString());
    };
    QCOMPARE(heard(), std::pair(cleared.name, cleared.description));
    draw(false, QStringLiteral("9638507"));
    QCOMPARE(pictureDescription(), QStringLiteral("EAN-8 96385074"));
    QTest::mouseClick(control<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(heard(), std::pair(cleared.name, cleared.description));
}

void TestAccessibility::noDescriptionWhileMessageIsUp_data() {
    QTest::addColumn<bool>("ean13");
    QTest::addColumn<QString>("input");
    QTest::newRow("not digits") << false << "12a4567";
    QTest::newRow("EAN-8 of 6 digits") << false << "123456";
    QTest::newRow("EAN-13 of 7 digits") << true << "1234567";
}

// The picture is cleared before the message box opens; a screen reader reading it while the box
// is up must not hear the code drawn before.
void TestAccessibility::noDescriptionWhileMessageIsUp() {
    QFETCH(bool, ean13);
    QFETCH(QString, input);
    draw(true, QStringLiteral("400638133393"));
    QCOMPARE(pictureDescription(), QStringLiteral("EAN-13 4006381333931"));
    std::optional<QString> whileOpen;
    draw(ean13, input, [&] { whileOpen = pictureDescription(); });
    QVERIFY2(whileOpen.has_value(), "no message box opened");
    QCOMPARE(*whileOpen, QString());
}

// After Draw and Clear, a notification away from the focus says what the command did, shown
// anew once per command (Orca speaks a notification as it shows); a refused input says nothing
// more than its message and takes back what was said before. The focus stays on the button.
void TestAccessibility::commandsAreAnnounced() {
    auto* announcement = form->findChild<QWidget*>(QStringLiteral("Announcement"));
    QVERIFY(announcement);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(announcement);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QCOMPARE(announcement->focusPolicy(), Qt::NoFocus);
    QVERIFY(!announcement->isVisible()); // nothing said at start

    int shown = 0;
    struct ShowCounter : QObject {
        int& shown;
        explicit ShowCounter(int& count) : shown(count) {}
        bool eventFilter(QObject*, QEvent* event) override {
            shown += event->type() == QEvent::Show;
            return false;
        }
    } counter(shown);
    announcement->installEventFilter(&counter);
    const auto said = [&] {
        return std::pair(announcement->isVisible() ? accessible->text(QAccessible::Name)
                                                   : QString(),
                         std::exchange(shown, 0));
    };

    const expectedwindow::Table table = expectedwindow::read();
    const std::vector<cases::Case> all = cases::read();
    for (const expectedwindow::Heard& row : table.picture) {
        if (row.subject.empty())
            continue;
        const cases::Case& drawn = cases::named(all, row.subject);
        draw(drawn.symbology == barcode::Symbology::EAN13, QString::fromStdString(drawn.input));
        QCOMPARE(said(), std::pair(QString::fromStdString(row.description), 1));
        // The same code again is said again.
        window::clickDraw(*form);
        QCOMPARE(said(), std::pair(QString::fromStdString(row.description), 1));
    }
    QVERIFY(!table.announced.empty());
    for (const expectedwindow::Heard& row : table.announced) {
        auto* button = control<QPushButton>(row.subject.c_str());
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(said(), std::pair(QString::fromStdString(row.name), 1));
        QCOMPARE(QApplication::focusWidget(), button);
    }
    std::optional<std::pair<QString, int>> whileOpen;
    draw(true, QStringLiteral("1234567"), [&] { whileOpen = said(); });
    QVERIFY2(whileOpen.has_value(), "no message box opened");
    QCOMPARE(*whileOpen, std::pair(QString(), 0));
    QCOMPARE(said(), std::pair(QString(), 0));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
