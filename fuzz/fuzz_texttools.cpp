// Remove chars and Replace Chars on arbitrary short texts over a small alphabet: every call ends (the
// fuzzer's time limit catches one that does not), and where replacing the first occurrence one at a
// time ends, the result is the same. The first byte chooses the case sensitivity and the lengths of
// the search text (1 to 4) and of the replacement (0 to 7); each byte after it is one character.

#include "common/replaceonebyone.h"
#include "tools/texttools.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

using testing::oneAtATime;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 80) return 0;
    static const char16_t alphabet[] = u"abAB";
    const bool caseSensitive = (data[0] & 0x80) != 0;
    const qsizetype patternLength = 1 + (data[0] & 0x03);
    const qsizetype replacementLength = (data[0] >> 2) & 0x07;
    QString chars;
    for (std::size_t i = 1; i < size; ++i)
        chars += QChar(alphabet[data[i] % 4]);
    if (chars.size() < patternLength + replacementLength) return 0;
    const QString pattern = chars.left(patternLength);
    const QString replacement = chars.mid(patternLength, replacementLength);
    const QString text = chars.mid(patternLength + replacementLength);

    const QString replaced = tools::replaceAll(text, pattern, replacement, caseSensitive);
    const std::optional<QString> expected = oneAtATime(text, pattern, &replacement, caseSensitive, 400);
    if (expected && replaced != *expected) std::abort();
    if (tools::removeChars(text, pattern, caseSensitive) !=
        oneAtATime(text, pattern, nullptr, caseSensitive, 1 << 20))
        std::abort();
    return 0;
}
