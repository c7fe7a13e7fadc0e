// The HTML another program offers on the clipboard, read as the desktop reads it for a rich paste:
// whether it shows text, and when it does, its RTF; that RTF read back as the reader reads it.

#include "desktop/richtext/rtfreader.h"
#include "desktop/richtext/rtfwriter.h"
#include "fuzzsupport.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!desktop::richtext::htmlShowsText(html)) return 0;
    const QString rtf = desktop::richtext::rtfOfHtml(html);
    if (!desktop::richtext::isRtf(rtf)) __builtin_trap();
    desktop::richtext::renderRtf(rtf);
    return 0;
}
