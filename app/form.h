#pragma once

#include "app/texts.h"
#include "barcode/layout.h"
#include "barcode/symbology.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

// The window as a form designer describes it: its place, size and title, and for each control
// its kind, place, size, caption, place in the tab order and what a screen reader hears. Every
// front end lays out its window from this one description: the Qt and Windows windows build
// their controls from it, the page's generator writes them into the page.
namespace form {

// In pixels: left and top in the parent's client area, x to the right and y downwards.
struct Box {
    int left;
    int top;
    int width;
    int height;

    friend constexpr bool operator==(const Box&, const Box&) = default;
};

enum class Kind {
    group,       // the frame around the radio buttons, without a caption; takes no focus
    radioButton, // stands in the group; selecting one deselects the other
    picture,     // the picture area the barcode engine paints on
    input,       // a single-line text input
    pushButton,  // none is the default button: Enter presses only a focused one
    label,       // text that takes no focus
};

// What a control's size follows besides its box.
enum class Fit {
    box,        // the box's, whatever it shows
    fontHeight, // as high as its font needs, the box's width
    text,       // as large as its caption
};

struct Control {
    std::string_view name; // the form's name, which the front ends find the control by
    Kind kind;
    Box box; // in the window's client area; a radio button's in its group's client area
    Fit fit;
    std::string_view caption;
    int tabOrder; // its place in the round of the Tab key, from 0; -1 when it takes no focus
    // What a screen reader hears: a name (none: the caption) and a description where the name
    // is not enough. The picture's description is the code it shows (heardPicture).
    std::string_view heardName;
    std::string_view heardDescription;
    bool checked = false; // a radio button selected at start
};

// Where the window's top-left corner opens on the screen, and its client area's size.
inline constexpr Box window = {432, 205, 587, 297};
inline constexpr std::string_view title = texts::windowTitle;

namespace heard = texts::accessible;

// In the order of the Windows program's control identifiers; the group comes before the radio
// buttons it holds.
// clang-format off
inline constexpr std::array<Control, 10> controls = {{
    // name, kind, box, fit, caption, tab order,
    //     heard name, heard description, checked at start
    {"RadioGroup1", Kind::group, {304, 0, 105, 105}, Fit::box, {}, -1,
        heard::symbologyGroup, {}},
    {"RadioButton1", Kind::radioButton, {6, 0, 89, 44}, Fit::box, "EAN-8", 0,
        heard::ean8, {}, true},
    {"RadioButton2", Kind::radioButton, {6, 44, 89, 43}, Fit::box, "EAN-13", 1,
        heard::ean13, {}},
    {"Edit1", Kind::input, {417, 8, 163, 21}, Fit::fontHeight, {}, 2,
        heard::input, heard::inputDescription},
    {"Button1", Kind::pushButton, {417, 40, 75, 25}, Fit::box, "Draw", 3,
        heard::draw, {}},
    {"Button2", Kind::pushButton, {504, 40, 75, 25}, Fit::box, "Clear", 4,
        heard::clear, {}},
    {"Button3", Kind::pushButton, {8, 268, 75, 25}, Fit::box, "Close", 5,
        heard::close, {}},
    // Read by its caption.
    {"Label1", Kind::label, {470, 280, 110, 13}, Fit::text, texts::credit, -1,
        {}, {}},
    // Described by the instructions themselves, in full.
    {"Label2", Kind::label, {8, 2, 288, 256}, Fit::box, texts::instructions, -1,
        heard::instructions, texts::instructions},
    {"Image1", Kind::picture, {304, 112, 276, 162}, Fit::box, {}, -1,
        heard::picture, {}},
}};
// clang-format on

// Not constexpr, so that a constant evaluation that reaches it fails; a build without
// exceptions takes no throw even there.
[[noreturn]] inline void noSuchControl() {
    std::abort();
}

// The control named `name`; a name the form lacks does not compile where it is asked for at
// compile time.
constexpr const Control& control(std::string_view name) {
    for (const Control& each : controls)
        if (each.name == name)
            return each;
    noSuchControl();
}

// Where the focus is when the window opens: the first control in the tab order, and in the
// group of radio buttons the one selected, where Tab enters the group.
// By index, not by pointer: a null pointer compared in a constant expression is not constant
// to GCC once UndefinedBehaviorSanitizer instruments it.
constexpr const Control& firstFocus() {
    std::size_t first = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& each = controls[i];
        if (each.tabOrder >= 0 && (each.kind != Kind::radioButton || each.checked) &&
            (first == controls.size() || each.tabOrder < controls[first].tabOrder))
            first = i;
    }
    if (first == controls.size())
        noSuchControl();
    return controls[first];
}
static_assert(firstFocus().tabOrder >= 0);

// Exactly one radio button is selected at start.
static_assert([] {
    int checked = 0;
    for (const Control& each : controls)
        checked += each.kind == Kind::radioButton && each.checked;
    return checked == 1;
}());

// The group's client area inside its frame, in the group. The radio buttons stand in one column
// with equal side margins and share its inner height, so the frame is as wide at the sides as
// what the column leaves of the group's width, as wide at the bottom, and keeps the rest of its
// height at the top, where a caption would stand: 2 pixels, and 16 at the top.
constexpr Box groupClientArea() {
    const Box group = control("RadioGroup1").box;
    const Box first = control("RadioButton1").box;
    const Box last = control("RadioButton2").box;
    const int side = (group.width - (first.left + first.width + first.left)) / 2;
    const int inner = last.top + last.height;
    return {side, group.height - side - inner, group.width - 2 * side, inner};
}
static_assert(groupClientArea() == Box{2, 16, 101, 87});

// `control`'s box in its parent: for a radio button, in the group, frame included.
constexpr Box inParent(const Control& control) {
    if (control.kind != Kind::radioButton)
        return control.box;
    const Box client = groupClientArea();
    return {client.left + control.box.left, client.top + control.box.top, control.box.width,
            control.box.height};
}

// `control`'s box in the window's client area.
constexpr Box inWindow(const Control& control) {
    Box box = inParent(control);
    if (control.kind == Kind::radioButton) {
        box.left += form::control("RadioGroup1").box.left;
        box.top += form::control("RadioGroup1").box.top;
    }
    return box;
}

static_assert(control("Image1").box.width == barcode::pictureWidth &&
              control("Image1").box.height == barcode::pictureHeight);

// Each symbology is chosen by a radio button of the form, and each radio button chooses one.
static_assert([] {
    for (const barcode::SymbologyDescription& symbology : barcode::symbologies)
        if (control(symbology.radioButton).kind != Kind::radioButton)
            return false;
    for (const Control& each : controls) {
        int chosen = 0;
        for (const barcode::SymbologyDescription& symbology : barcode::symbologies)
            chosen += symbology.radioButton == each.name;
        if (chosen != (each.kind == Kind::radioButton ? 1 : 0))
            return false;
    }
    return true;
}());

// `text` as screen readers are given it: CR LF, which the form's texts end their lines with, as
// a plain LF. The page shows its texts so too, its text boxes breaking at LF.
inline std::string plainLineEnds(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    return result;
}

// What a screen reader hears of the picture after a Draw or Clear: it is named "Штрихкод" and
// described by the symbology and the code the engine drew, check digit included ("EAN-13
// 5901234123457", "EAN-8 12345670"); without a code (cleared, or an input refused) it has no
// description.
struct Heard {
    std::string_view name;
    std::string description;
};

inline Heard heardPicture(barcode::Symbology symbology, std::string_view drawnCode) {
    // Found at compile time, so that the form's table stays out of the program.
    constexpr std::string_view name = control("Image1").heardName;
    Heard heard{name, {}};
    if (!drawnCode.empty())
        heard.description =
            std::string(barcode::describe(symbology).name) + ' ' + std::string(drawnCode);
    return heard;
}

} // namespace form
