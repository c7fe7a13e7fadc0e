#pragma once
// UTF-8 (the text of the os.h interface) of UTF-16 (the text of the Win32 API).

#include <string>
#include <string_view>

namespace desktop::win32 {

/// UTF-8 of UTF-16 text; unpaired surrogates become U+FFFD.
std::string toUtf8(std::wstring_view wide);

} // namespace desktop::win32
