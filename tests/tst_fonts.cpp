// The window at the interface fonts and colours desktops give it: the layout grows with the
// font, so that every caption fits its control, none covers another and nothing leaves the
// window; the colours are the palette's, the picture's excepted, which stays black on white.
#include "app/qt/picturebox.h"
#include "app/qt/tform1.h"
#include "support/expectedwindow.h"
#include "support/pbm.h"
#include "support/qtpicture.h"
#include "support/window.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// The controls of the window, by their names in the form, as tests/window.txt lists them.
QStringList controlNames() {
    QStringList names;
    for (const expectedwindow::Place& row : expectedwindow::read().places)
        if (row.control != "TForm1")
            names << QString::fromStdString(row.control);
    return names;
}

// Where the style draws `widget`'s caption, in the widget: a label inside its frame and margin,
// a push button inside its bevel, a radio button right of its indicator.
QRect captionRoom(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->contentsRect().marginsRemoved(
            QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<const QRadioButton*>(button))
        return widget.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &widget);
    option.features |= QStyleOptionButton::AutoDefaultButton;
    return widget.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &widget);
}

// The caption's text as the control's font sets it in that room, every line of it.
QRect captionExtent(const QWidget& widget, const QRect& room) {
    const QFontMetrics metrics(widget.font());
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return metrics.boundingRect(room, int(label->alignment()), label->text());
    const QString text = qobject_cast<const QAbstractButton*>(&widget)->text();
    const QSize size = metrics.size(Qt::TextShowMnemonic, text);
    // Centred, as both kinds of button set their captions; a radio button's from the left.
    const bool left = qobject_cast<const QRadioButton*>(&widget);
    return QStyle::alignedRect(
        Qt::LeftToRight, left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter, size, room);
}

QString text(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The picture as the screen shows it, each of its pixels a `zoom` x `zoom` block taken back to
// one pixel; nothing when a block is not one colour.
std::optional<QImage> unzoomed(const QImage& shown, int zoom) {
    QImage picture(shown.width() / zoom, shown.height() / zoom, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = shown.pixel(x * zoom, y * zoom);
            for (int dy = 0; dy < zoom; ++dy)
                for (int dx = 0; dx < zoom; ++dx)
                    if (shown.pixel(x * zoom + dx, y * zoom + dy) != colour)
                        return std::nullopt;
            picture.setPixel(x, y, colour);
        }
    return picture;
}

// WCAG 2's contrast ratio of two colours, from 1 to 21.
double contrast(QColor a, QColor b) {
    const auto luminance = [](QColor colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of `image` that contrasts most with `background`.
QColor mostContrasting(const QImage& image, QColor background) {
    QColor best = background;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (contrast(colour, background) > contrast(best, background))
                best = colour;
        }
    return best;
}

// How far the boundaries that show where a control is stand out from the window, as the screen
// shows them: the input's frame, the group's frame and the ring of the radio button not
// selected, each the most contrasting pixel of a strip across it. The focus on a button, as a
// focused input's frame takes the highlight's colour.
QMap<QString, double> boundaryContrasts(const QWidget& form) {
    window::control<QWidget>(form, "Button1")->setFocus();
    const QColor window = form.palette().color(QPalette::Window);
    const auto across = [&](QWidget* widget, const QRect& strip) {
        return contrast(mostContrasting(widget->grab(strip).toImage(), window), window);
    };
    auto* input = window::control<QWidget>(form, "Edit1");
    auto* group = window::control<QGroupBox>(form, "RadioGroup1");
    auto* ring = window::control<QRadioButton>(form, "RadioButton2");
    QStyleOptionButton option;
    option.initFrom(ring);
    const QRect indicator =
        ring->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, ring);
    const QRect inside = window::insideFrame(*group);
    return {
        {QStringLiteral("input"), across(input, QRect(0, input->height() / 2, 3, 1))},
        {QStringLiteral("group"), across(group, QRect(0, inside.center().y(), inside.left(), 1))},
        {QStringLiteral("radio button"),
         across(ring, QRect(indicator.left(), indicator.center().y(), indicator.width() / 2, 1))},
    };
}

QPalette paletteOf(QColor window, QColor text, QColor base, QColor button, QColor highlight) {
    QPalette palette(button, window);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, window);
    }
    return palette;
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void layoutGrowsWithTheFont_data();
    void layoutGrowsWithTheFont();
    void layoutFollowsAFontChange_data();
    void layoutFollowsAFontChange();
    void coloursFollowThePalette_data();
    void coloursFollowThePalette();

private:
    void addFontRows() const;
    QFont fetchedFont() const;
    void openWindow();
    // Every caption fits, no control covers another, nothing leaves the window, the window is
    // at least as large as the font's em asks.
    void expectRoomForEveryCaption() const;
    // EAN-8 1234567 typed and drawn by keyboard: the picture on screen is the reference, each
    // of its pixels a whole block at the zoom its grown box holds, the rest of the box the
    // window's background.
    void expectKeyboardDrawPixelExact() const;

    QWidget* control(const QString& name) const {
        return window::control<QWidget>(*form, qPrintable(name));
    }

    QFont designFont;
    QPalette designPalette;
    // What the boundaries stand at in Qt's own palette.
    QMap<QString, double> designBoundaries;
    std::unique_ptr<TForm1> form;
    window::UnexpectedBoxes unexpectedBoxes;
};

void TestFonts::initTestCase() {
    designFont = QApplication::font();
    designPalette = QApplication::palette();
    // The design font: Qt's default with no desktop, 9 points at 96 dots per inch.
    QCOMPARE(designFont.pointSizeF(), 9.0);
    QCOMPARE(QApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    openWindow();
    designBoundaries = boundaryContrasts(*form);
    form.reset();
}

void TestFonts::cleanup() {
    form.reset();
    QApplication::setFont(designFont);
    QApplication::setPalette(designPalette);
}

// Interface fonts as desktops set them, in faces fonts-dejavu-core installs: the default (Qt's,
// with no desktop), smaller (nothing shrinks), GTK's fallback and GNOME's default, KDE's range,
// faces wider than the default's at the same size, and letters spaced wider than any face sets
// them at the design size, which only the captions' own measure can grow for.
void TestFonts::addFontRows() const {
    QTest::addColumn<QString>("family"); // empty: the default's
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("spacing"); // letter spacing in per cent, 100 as the face sets it
    QTest::addColumn<bool>("design"); // whether the window keeps the design's places
    QTest::newRow("the default, 9 pt") << QString() << 9.0 << 100 << true;
    QTest::newRow("DejaVu Sans 7 pt") << "DejaVu Sans" << 7.0 << 100 << true;
    for (double points : {10.0, 11.0, 12.0, 14.0, 18.0})
        QTest::addRow("DejaVu Sans %g pt", points) << "DejaVu Sans" << points << 100 << false;
    QTest::newRow("DejaVu Sans Mono 12 pt") << "DejaVu Sans Mono" << 12.0 << 100 << false;
    QTest::newRow("DejaVu Serif 14 pt") << "DejaVu Serif" << 14.0 << 100 << false;
    QTest::newRow("DejaVu Sans 9 pt spaced 130 %") << "DejaVu Sans" << 9.0 << 130 << false;
}

QFont TestFonts::fetchedFont() const {
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(int, spacing);
    QFont font = designFont;
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPointSizeF(points);
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    return font;
}

void TestFonts::openWindow() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestFonts::expectRoomForEveryCaption() const {
    const QRect client = form->rect();
    QStringList placed;
    for (const QString& name : controlNames()) {
        QWidget* widget = control(name);
        const QRect place(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
        QVERIFY2(client.contains(place), qPrintable(name + " at " + text(place) + " leaves the " +
                                                    text(client) + " window"));
        if (qobject_cast<QRadioButton*>(widget)) {
            // Whole inside the frame its group paints.
            const QRect inside = window::insideFrame(*form->findChild<QGroupBox*>());
            QVERIFY2(inside.contains(widget->geometry()),
                     qPrintable(name + " at " + text(widget->geometry()) + " is not inside " +
                                text(inside)));
        }
        const bool captioned = qobject_cast<QLabel*>(widget) ||
                               (qobject_cast<QAbstractButton*>(widget) &&
                                !qobject_cast<QAbstractButton*>(widget)->text().isEmpty());
        if (captioned) {
            const QRect room = captionRoom(*widget);
            const QRect extent = captionExtent(*widget, room);
            QVERIFY2(room.contains(extent),
                     qPrintable(name + "'s caption takes " + text(extent) + " of " + text(room)));
        }
        // Side by side with the others of its parent: the window's, or the group's.
        for (const QString& other : placed)
            if (control(other)->parentWidget() == widget->parentWidget())
                QVERIFY2(!widget->geometry().intersects(control(other)->geometry()),
                         qPrintable(name + " at " + text(widget->geometry()) + " covers " + other +
                                    " at " + text(control(other)->geometry())));
        placed << name;
    }
    // At least as much as the em has grown from the design font's 12 pixels; never less than
    // the design.
    const expectedwindow::Place design = expectedwindow::read().place("TForm1");
    const double em = form->font().pointSizeF() * form->logicalDpiY() / 72;
    const double grown = std::max(1.0, em / 12);
    QVERIFY2(form->width() >= std::lround(design.width * grown) &&
                 form->height() >= std::lround(design.height * grown),
             qPrintable(QStringLiteral("the window is %1x%2 for an em of %3 pixels")
                            .arg(form->width())
                            .arg(form->height())
                            .arg(em)));
}

void TestFonts::expectKeyboardDrawPixelExact() const {
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* ean8 = qobject_cast<QRadioButton*>(control(QStringLiteral("RadioButton1")));
    ean8->setFocus();
    QTest::keyClick(ean8, Qt::Key_Tab);
    auto* input = qobject_cast<QLineEdit*>(control(QStringLiteral("Edit1")));
    QCOMPARE(QApplication::focusWidget(), input);
    QTest::keyClicks(input, QStringLiteral("1234567"));
    QTest::keyClick(input, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control(QStringLiteral("Button1")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    if (QTest::currentTestFailed())
        return; // a message box came up instead of the picture

    const std::optional<pbm::Bitmap> reference =
        pbm::read(PROJECT1_PICTURES_DIR "/ean8-12345670.pbm");
    QVERIFY(reference);
    auto* box = qobject_cast<PictureBox*>(control(QStringLiteral("Image1")));
    // The whole part of the box's growth: offscreen, one device pixel a layout pixel.
    const int zoom = box->width() / reference->width;
    QVERIFY(zoom >= 1);
    const QPoint at = box->mapTo(form.get(), QPoint(0, 0));
    const auto screen = [&] {
        return form->screen()
            ->grabWindow(form->winId(), at.x(), at.y(), box->width(), box->height())
            .toImage();
    };
    const auto picture = [&]() -> std::optional<QImage> {
        return unzoomed(screen().copy(0, 0, reference->width * zoom, reference->height * zoom),
                        zoom);
    };
    std::optional<QImage> shown;
    QVERIFY2(QTest::qWaitFor([&] {
                 shown = picture();
                 return shown && picture::differingPixels(*shown, *reference) == 0;
             }),
             qPrintable(QStringLiteral("the screen's picture at zoom %1 %2 the reference")
                            .arg(zoom)
                            .arg(shown ? QStringLiteral("differs from")
                                       : QStringLiteral("has uneven blocks, unlike"))));
    // What the picture leaves of its box is the window's background, not the picture's white.
    const QImage whole = screen();
    const QColor background = form->palette().color(QPalette::Window);
    if (whole.width() > reference->width * zoom)
        QCOMPARE(whole.pixelColor(whole.width() - 1, 0), background);
    if (whole.height() > reference->height * zoom)
        QCOMPARE(whole.pixelColor(0, whole.height() - 1), background);
}

void TestFonts::layoutGrowsWithTheFont_data() {
    addFontRows();
}

// The application's font set before the window opens, as a desktop sets it.
void TestFonts::layoutGrowsWithTheFont() {
    QFETCH(bool, design);
    QApplication::setFont(fetchedFont());
    openWindow();
    expectRoomForEveryCaption();
    if (design) {
        // The design font and smaller: every control where the window table has it.
        for (const expectedwindow::Place& row : expectedwindow::read().places) {
            if (row.control == "TForm1") {
                QCOMPARE(form->size(), QSize(row.width, row.height));
                continue;
            }
            QWidget* widget = control(QString::fromStdString(row.control));
            QCOMPARE(widget->mapTo(form.get(), QPoint(0, 0)), QPoint(row.left, row.top));
            if (row.follows.empty())
                QCOMPARE(widget->size(), QSize(row.width, row.height));
        }
    } else {
        const expectedwindow::Place window = expectedwindow::read().place("TForm1");
        QVERIFY(form->width() > window.width && form->height() > window.height);
    }
    expectKeyboardDrawPixelExact();
}

void TestFonts::layoutFollowsAFontChange_data() {
    addFontRows();
}

// The application's font changed while the window is up, as a desktop's settings do: the
// window is laid out again for the new font, and back at the design's places for the design
// font.
void TestFonts::layoutFollowsAFontChange() {
    openWindow();
    const QSize designSize = form->size();
    QApplication::setFont(fetchedFont());
    // Qt hands the new font to the window through its event loop.
    QCoreApplication::processEvents();
    expectRoomForEveryCaption();
    expectKeyboardDrawPixelExact();
    QApplication::setFont(designFont);
    QCoreApplication::processEvents();
    QCOMPARE(form->size(), designSize);
    const expectedwindow::Place instructions = expectedwindow::read().place("Label2");
    QCOMPARE(control(QStringLiteral("Label2"))->geometry(),
             QRect(instructions.left, instructions.top, instructions.width, instructions.height));
}

// Palettes as desktops set them: a dark one, and high contrast white on black and black on
// white, each at the default font and at GNOME's 11 points.
void TestFonts::coloursFollowThePalette_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<double>("points");
    const QList<QPair<const char*, QPalette>> palettes = {
        {"dark",
         paletteOf(QColor(0x31, 0x36, 0x3b), QColor(0xfc, 0xfc, 0xfc), QColor(0x23, 0x26, 0x29),
                   QColor(0x42, 0x47, 0x4d), QColor(0x3d, 0xae, 0xe9))},
        {"high contrast black", paletteOf(Qt::black, Qt::white, Qt::black, Qt::black, Qt::cyan)},
        {"high contrast white", paletteOf(Qt::white, Qt::black, Qt::white, Qt::white, Qt::blue)},
    };
    for (const auto& [name, palette] : palettes)
        for (double points : {9.0, 11.0})
            QTest::addRow("%s, %g pt", name, points) << palette << points;
}

// Every control's text in the palette's text colour on its background, 4.5 : 1 or more as the
// screen shows it; every boundary standing out from the window as well as in Qt's own palette
// or by WCAG's 3 : 1 for a control's boundary; the picture black on white whatever the palette,
// the rest of its box the window's colour.
void TestFonts::coloursFollowThePalette() {
    QFETCH(QPalette, palette);
    QFETCH(double, points);
    QFont font = designFont;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    QApplication::setFont(font);
    QApplication::setPalette(palette);
    openWindow();
    for (const QString& name : controlNames()) {
        QWidget* widget = control(name);
        const bool button = qobject_cast<QPushButton*>(widget);
        const bool captioned = qobject_cast<QLabel*>(widget) || qobject_cast<QRadioButton*>(widget);
        if (!button && !captioned)
            continue;
        const QRect room = captionRoom(*widget);
        const QImage shown = widget->grab(room).toImage();
        // The room's left edge halfway down, where no caption starts, shows the background: the
        // window's behind a label or radio button, a shade of the button's colour on a button.
        const QColor background = shown.pixelColor(0, room.height() / 2);
        if (!button)
            QCOMPARE(background.name(), palette.color(QPalette::Window).name());
        const QColor ink = palette.color(button ? QPalette::ButtonText : QPalette::WindowText);
        const QColor seen = mostContrasting(shown, background);
        QVERIFY2(seen.rgb() == ink.rgb(),
                 qPrintable(name + "'s text is " + seen.name() + ", not " + ink.name()));
        QVERIFY(contrast(seen, background) >= 4.5);
    }
    const QMap<QString, double> boundaries = boundaryContrasts(*form);
    QStringList faint;
    for (auto each = boundaries.cbegin(); each != boundaries.cend(); ++each)
        if (each.value() < std::min(3.0, designBoundaries[each.key()]))
            faint << QStringLiteral("the %1's at %2 : 1 (in Qt's own palette %3 : 1)")
                         .arg(each.key())
                         .arg(each.value(), 0, 'f', 2)
                         .arg(designBoundaries[each.key()], 0, 'f', 2);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
    expectKeyboardDrawPixelExact();
    auto* box = qobject_cast<PictureBox*>(control(QStringLiteral("Image1")));
    QVERIFY(picture::isBlackAndWhite(imageOf(box->raster())));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
