#pragma once

#include <string_view>

// The window's own texts, which every front end shows alike. UTF-8.
namespace texts {

inline constexpr std::string_view windowTitle = "EAN-8 & EAN-13 ";

// What the page tells a search engine to show under its title: the desktop entry's Russian
// comment (app/desktop/project1.desktop.in) and the site manifest's description, word for word,
// as tst_resources holds them.
inline constexpr std::string_view summary = "Рисует штрихкоды EAN-8 и EAN-13 с контрольной цифрой";

// The one-line credit under the picture.
inline constexpr std::string_view credit = "© 2026 EAN";

// The instructions beside the picture: thirteen lines joined by CR LF, shown exactly as they
// stand, trailing blanks and the last line's single blank included.
inline constexpr std::string_view instructions = "1. Выберите вид кодировки штрихкода: \r\n"
                                                 "    сокращённый или полный.\r\n"
                                                 "2. Если вы выбрали EAN-8 - введите\r\n"
                                                 "    7 цифр штрихкода, а если EAN-13 - \r\n"
                                                 "    12 цифр. (Последнюю цифру программа\r\n"
                                                 "    подсчитает сама.)\r\n"
                                                 "3. Нажмите \"Draw\" и штрихкод \r\n"
                                                 "    будет нарисован.\r\n"
                                                 "4. Используйте кнопку \"Clear\" для\r\n"
                                                 "    очистки поля.\r\n"
                                                 "5. Используйте кнопку \"Close\" для \r\n"
                                                 "    выхода из программы.\r\n"
                                                 " ";

// A page cannot always close its browser tab: then the browser front end says that the program
// has ended and offers to start it again.
inline constexpr std::string_view programEnded = "Программа завершена.";
inline constexpr std::string_view startAgain = "Запустить снова";

// What screen readers read for the controls: a name for each, and a description where the name
// is not enough (app/form.h gives each control its own). The credit is read by its own text. A
// button's name begins with its caption, so that a speech-input user who says what the screen
// shows ("click Draw") reaches it; the Russian explanation follows.
namespace accessible {

inline constexpr std::string_view symbologyGroup = "Вид кодировки штрихкода";
inline constexpr std::string_view ean8 = "EAN-8, сокращённый";
inline constexpr std::string_view ean13 = "EAN-13, полный";
inline constexpr std::string_view picture = "Штрихкод";
inline constexpr std::string_view input = "Цифры штрихкода";
inline constexpr std::string_view inputDescription = "7 цифр для EAN-8 или 12 цифр для EAN-13";
inline constexpr std::string_view draw = "Draw (Нарисовать)";
inline constexpr std::string_view clear = "Clear (Очистить)";
inline constexpr std::string_view close = "Close (Закрыть)";
// Described by the instructions themselves, in full.
inline constexpr std::string_view instructions = "Инструкция";

// Announced after Clear, as the picture's description is after a Draw (form::heardPicture): the
// focus stays on the button, so the user hears that the command was carried out.
inline constexpr std::string_view cleared = "Штрихкод и поле ввода очищены";

} // namespace accessible

// The Windows program's messages when its window cannot be made or cannot go on, each followed
// by the reason.
inline constexpr std::string_view cannotCreateWindow = "Не удаётся создать окно: ";
inline constexpr std::string_view windowFailed = "Программа должна закрыться: ";

} // namespace texts
