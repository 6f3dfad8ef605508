#pragma once

#include <array>
#include <string_view>

// What a screen reader hears of each control, by the control's name in the form: the rows every
// front end's window test holds its controls to. Written out here, not read from the program's
// texts, so that a wrong text fails. The picture, heard by the code it shows, is not among them,
// and the instructions (Label2) are described by their own text, in full.
namespace heard {

struct Control {
    const char* control;
    std::string_view name;
    std::string_view description;
};

inline constexpr std::array<Control, 9> controls = {{
    {"RadioGroup1", "Вид кодировки штрихкода", ""},
    {"RadioButton1", "EAN-8, сокращённый", ""},
    {"RadioButton2", "EAN-13, полный", ""},
    {"Edit1", "Цифры штрихкода", "7 цифр для EAN-8 или 12 цифр для EAN-13"},
    {"Button1", "Нарисовать (Draw)", ""},
    {"Button2", "Очистить (Clear)", ""},
    {"Button3", "Закрыть (Close)", ""},
    {"Label1", "© 2026 EAN", ""},
    {"Label2", "Инструкция", ""},
}};

} // namespace heard
