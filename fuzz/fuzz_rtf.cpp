// The RTF reader on arbitrary text, as rich blocks and other programs' clipboard contents give it:
// it reads any text without failing.

#include "desktop/richtext/rtfreader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Latin-1 keeps every byte one character, so that the fuzzer's bytes are the reader's characters.
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const desktop::richtext::RtfRendering rendering = desktop::richtext::renderRtf(text);
    if (desktop::richtext::isRtf(text) && rendering.plainText != desktop::richtext::plainTextOfRtf(text))
        __builtin_trap();
    return 0;
}
