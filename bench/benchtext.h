#pragma once
// The texts the typing benchmarks type, made by a seeded generator so that every run and every
// platform types the same: letters, digits, punctuation, spaces and a share of other characters,
// in lines of at most 60 characters. Standard C++, for the Windows benchmark too.

#include <cstddef>
#include <random>
#include <string>

namespace bench {

/// What a text is made of: the share of each kind in percent of the picks that are no space, and
/// the seed of its generator.
struct TextRecipe {
    int letters = 75;
    int digits = 10;
    int punctuation = 12; // the rest of the picks are `others`
    std::u32string punctuationMarks = U".,;:!?'\"()[]{}<>/\\|@#$%^&*_+=~`";
    std::u32string others = U"éüßñÄ";
    unsigned seed = 20240611;
    std::size_t length = 2000;
};

inline std::u32string generatedText(const TextRecipe& recipe) {
    const std::u32string letters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::u32string digits = U"0123456789";
    std::mt19937 random(recipe.seed);
    std::u32string text;
    int lineLength = 0;
    while (text.size() < recipe.length) {
        const int pick = static_cast<int>(random() % 100);
        char32_t c;
        if (lineLength > 0 && pick < 12)
            c = U' ';
        else if (pick < recipe.letters)
            c = letters[random() % letters.size()];
        else if (pick < recipe.letters + recipe.digits)
            c = digits[random() % digits.size()];
        else if (pick < recipe.letters + recipe.digits + recipe.punctuation || recipe.others.empty())
            c = recipe.punctuationMarks[random() % recipe.punctuationMarks.size()];
        else
            c = recipe.others[random() % recipe.others.size()];
        if (lineLength >= 60 && text.size() + 1 < recipe.length) {
            text += U'\n';
            lineLength = 0;
            continue;
        }
        text += c;
        ++lineLength;
    }
    return text;
}

/// 2,000 characters of letters, digits, punctuation, a few accents and spaces.
inline std::u32string benchmarkText() {
    return generatedText({});
}

} // namespace bench
