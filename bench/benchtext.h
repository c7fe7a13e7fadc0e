#pragma once
// The text the typing benchmarks type, the same on every platform: 2,000 characters of letters,
// digits, punctuation, a few accents and spaces, in lines of at most 60 characters, made by a
// seeded generator. Standard C++, for the Windows benchmark too.

#include <random>
#include <string>

namespace bench {

inline std::u32string benchmarkText() {
    const std::u32string letters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::u32string digits = U"0123456789";
    const std::u32string punctuation = U".,;:!?'\"()[]{}<>/\\|@#$%^&*_+=~`";
    const std::u32string accents = U"éüßñÄ";
    std::mt19937 random(20240611);
    std::u32string text;
    int lineLength = 0;
    while (text.size() < 2000) {
        const int pick = static_cast<int>(random() % 100);
        char32_t c;
        if (lineLength > 0 && pick < 12)
            c = U' ';
        else if (pick < 75)
            c = letters[random() % letters.size()];
        else if (pick < 85)
            c = digits[random() % digits.size()];
        else if (pick < 97)
            c = punctuation[random() % punctuation.size()];
        else
            c = accents[random() % accents.size()];
        if (lineLength >= 60 && text.size() < 1999) {
            text += U'\n';
            lineLength = 0;
            continue;
        }
        text += c;
        ++lineLength;
    }
    return text;
}

} // namespace bench
