#pragma once
// Conversion between the Windows-1250 (Central European) code page, in which
// the program keeps its 8-bit texts, and UTF-8, in which it draws and reports them.
#include <string>
#include <string_view>

namespace platform {

std::string cp1250ToUtf8(std::string_view text);
// Characters that Windows-1250 lacks become '?'.
std::string utf8ToCp1250(std::string_view text);
// The upper-case form of a Windows-1250 character (Polish letters included).
unsigned char cp1250ToUpper(unsigned char c);

}  // namespace platform
