#pragma once

#include <string>
#include <string_view>

// Conversions between the engine's UTF-8 and the UTF-16 of the Windows API.
namespace utf {

// UTF-8 to UTF-16; bytes that are no UTF-8 become U+FFFD.
std::wstring widen(std::string_view text);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD, which no digit check lets through.
std::string narrow(std::wstring_view text);

} // namespace utf
