#pragma once

#include <cstddef>
#include <string_view>

// The rules of the digits input, which every front end applies alike. Lengths count UTF-16
// units, as Qt's, Windows' and the browser's inputs all do.
namespace input {

// The most the input holds: far beyond any code, and as much as a Windows edit control holds
// unless told otherwise.
inline constexpr std::size_t maxLength = 32'767;

// What the input has room for when `selected` of its `length` units are about to be replaced;
// none when what stays already fills it.
constexpr std::size_t room(std::size_t length, std::size_t selected) {
    const std::size_t kept = length - selected;
    return kept < maxLength ? maxLength - kept : 0;
}

// The part of a pasted or dropped text that goes in: up to its first line break (CR, LF or
// CR LF, however the text ends its lines), and no more than `room` units, without cutting a
// character of two UTF-16 units in half.
template <typename Char>
constexpr std::basic_string_view<Char> pastedPart(std::basic_string_view<Char> text,
                                                  std::size_t room) {
    constexpr Char lineBreaks[] = {Char('\r'), Char('\n'), Char(0)};
    auto part = text.substr(0, text.find_first_of(lineBreaks)).substr(0, room);
    if constexpr (sizeof(Char) == 2) {
        const bool cutPair =
            part.size() < text.size() && !part.empty() && (part.back() & 0xFC00) == 0xD800;
        if (cutPair)
            part.remove_suffix(1);
    }
    return part;
}

} // namespace input
