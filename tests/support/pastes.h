#pragma once

#include "app/input.h"

#include <cstddef>
#include <string>
#include <vector>

// What a paste or a drop puts into the input, by the rules of app/input.h: the one table that
// tst_input holds the rules to and that each front end's window test runs through its own paths
// (keyboard, menu, drop). Toolkit-free, so that the Qt and the Windows tests read it alike.
namespace pastes {

struct Paste {
    const char* name;
    std::size_t length;   // units in the input before, every one a '1'
    std::size_t selected; // of those, how many at the end are selected; the caret at the end
    std::u16string pasted;
    std::u16string part; // what goes in, in place of the selection

    std::u16string before() const { return std::u16string(length, u'1'); }
    std::u16string after() const { return std::u16string(length - selected, u'1') + part; }
};

inline const std::vector<Paste> all = {
    {"first line of LF", 0, 0, u"1234567\n", u"1234567"},
    {"first line of CR LF", 0, 0, u"1234567\r\n890", u"1234567"},
    {"first line of CR", 0, 0, u"12\r34", u"12"},
    {"a second line", 0, 0, u"590123412345\r\n7654321\r\n", u"590123412345"},
    {"a line break first", 2, 0, u"\n1234567", u""},
    {"a line break first, over the whole input", 4, 4, u"\r\n1234", u""},
    {"one line as it is", 0, 0, u" 12a4567\t", u" 12a4567\t"},
    {"in place of the selection", 3, 3, u"1234567\n", u"1234567"},
    // The input holds input::maxLength units; a paste takes what is left and drops the rest.
    {"more than the input holds", 0, 0, std::u16string(100'000, u'7'),
     std::u16string(input::maxLength, u'7')},
    {"cut at the room", input::maxLength - 7, 0, u"123456789\n", u"1234567"},
    {"into a full input", input::maxLength, 0, u"7", u""},
    {"over a full input's selection", input::maxLength, 5, u"77777777", u"77777"},
    // Never half a character: no room for its second unit keeps out the first.
    {"no half of a pair at the limit", input::maxLength - 2, 0, u"7\U0001F600", u"7"},
    {"a pair where there is room", input::maxLength - 3, 0, u"7\U0001F6001", u"7\U0001F600"},
};

} // namespace pastes
