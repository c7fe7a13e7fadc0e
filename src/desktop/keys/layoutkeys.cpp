#include "layoutkeys.h"

#include "virtualkeys.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace desktop::keys {

namespace {

struct Place {
    int scan;
    int usKey; // the code of the US key at this place
};

// The places in rising order of scan code, with the codes of a US keyboard.
constexpr std::array<Place, 47> kPlaces{{
    {0x02, VK_0 + 1},      {0x03, VK_0 + 2},    {0x04, VK_0 + 3}, {0x05, VK_0 + 4}, {0x06, VK_0 + 5},
    {0x07, VK_0 + 6},      {0x08, VK_0 + 7},    {0x09, VK_0 + 8}, {0x0A, VK_0 + 9}, {0x0B, VK_0},
    {0x0C, VK_OEM_MINUS},  {0x0D, VK_OEM_PLUS}, {0x10, 'Q'},      {0x11, 'W'},      {0x12, 'E'},
    {0x13, 'R'},           {0x14, 'T'},         {0x15, 'Y'},      {0x16, 'U'},      {0x17, 'I'},
    {0x18, 'O'},           {0x19, 'P'},         {0x1A, VK_OEM_4}, {0x1B, VK_OEM_6}, {0x1E, 'A'},
    {0x1F, 'S'},           {0x20, 'D'},         {0x21, 'F'},      {0x22, 'G'},      {0x23, 'H'},
    {0x24, 'J'},           {0x25, 'K'},         {0x26, 'L'},      {0x27, VK_OEM_1}, {0x28, VK_OEM_7},
    {0x29, VK_OEM_3},      {0x2B, VK_OEM_5},    {0x2C, 'Z'},      {0x2D, 'X'},      {0x2E, 'C'},
    {0x2F, 'V'},           {0x30, 'B'},         {0x31, 'N'},      {0x32, 'M'},      {0x33, VK_OEM_COMMA},
    {0x34, VK_OEM_PERIOD}, {0x35, VK_OEM_2},
}};
// The key beside the left Shift (102-key keyboards) is not in the US rows above.
constexpr Place kExtraKey{0x56, VK_OEM_102};

// What Windows' own layouts give where they differ from the US one (place, code).
constexpr std::pair<int, int> kGerman[] = {
    {0x0C, VK_OEM_4},     // ß
    {0x0D, VK_OEM_6},     // ´ (dead)
    {0x1A, VK_OEM_1},     // ü
    {0x1B, VK_OEM_PLUS},  // +
    {0x27, VK_OEM_3},     // ö
    {0x28, VK_OEM_7},     // ä
    {0x29, VK_OEM_5},     // ^ (dead)
    {0x2B, VK_OEM_2},     // #
    {0x35, VK_OEM_MINUS}, // -
};
constexpr std::pair<int, int> kFrench[] = {
    {0x0C, VK_OEM_4},      // )
    {0x0D, VK_OEM_PLUS},   // =
    {0x1A, VK_OEM_6},      // ^ (dead)
    {0x1B, VK_OEM_1},      // $
    {0x28, VK_OEM_3},      // ù
    {0x29, VK_OEM_7},      // ²
    {0x2B, VK_OEM_5},      // *
    {0x32, VK_OEM_COMMA},  // ,
    {0x33, VK_OEM_PERIOD}, // ;
    {0x34, VK_OEM_2},      // :
    {0x35, VK_OEM_8},      // !
};
constexpr std::pair<int, int> kBritish[] = {
    {0x28, VK_OEM_3}, // '
    {0x29, VK_OEM_8}, // `
    {0x2B, VK_OEM_7}, // #
    {0x56, VK_OEM_5}, // backslash
};

/// The layout's own codes; empty for the US layout and for layouts without a table.
std::span<const std::pair<int, int>> tableOf(std::string_view layout) {
    std::string_view name = layout;
    std::string_view variant;
    if (const auto open = layout.find('('); open != std::string_view::npos) {
        name = layout.substr(0, open);
        variant = layout.substr(open + 1);
    }
    // Variants that put other characters on the keys are no longer the layout Windows knows.
    for (std::string_view rearranged : {"dvorak", "colemak", "bepo", "neo", "workman", "norman"})
        if (variant.find(rearranged) != std::string_view::npos) return {};
    if (name == "de" || name == "at") return kGerman;
    if (name == "fr") return kFrench;
    if (name == "gb") return kBritish;
    return {};
}

bool isLatinLetter(std::uint32_t keysym) {
    return (keysym >= 'a' && keysym <= 'z') || (keysym >= 'A' && keysym <= 'Z');
}

/// The code of the US key that types `keysym` unshifted, for the US punctuation characters.
int usPunctuationKey(std::uint32_t keysym) {
    switch (keysym) {
    case '-':
        return VK_OEM_MINUS;
    case '=':
        return VK_OEM_PLUS;
    case '[':
        return VK_OEM_4;
    case ']':
        return VK_OEM_6;
    case ';':
        return VK_OEM_1;
    case '\'':
        return VK_OEM_7;
    case '`':
        return VK_OEM_3;
    case '\\':
        return VK_OEM_5;
    case ',':
        return VK_OEM_COMMA;
    case '.':
        return VK_OEM_PERIOD;
    case '/':
        return VK_OEM_2;
    default:
        return 0;
    }
}

std::array<int, kPlaces.size() + 1> allPlaces() {
    std::array<int, kPlaces.size() + 1> scans{};
    for (std::size_t i = 0; i < kPlaces.size(); ++i)
        scans[i] = kPlaces[i].scan;
    scans.back() = kExtraKey.scan;
    return scans;
}

// The codes a key whose own is taken may have, in the order they are given.
constexpr int kSpareCodes[] = {VK_OEM_1, VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_PERIOD,
                               VK_OEM_2, VK_OEM_3,    VK_OEM_4,     VK_OEM_5,     VK_OEM_6,
                               VK_OEM_7, VK_OEM_8,    VK_OEM_102};

} // namespace

std::span<const int> layoutPlaces() {
    static const auto places = allPlaces();
    return places;
}

LayoutCodes::LayoutCodes(std::string_view layout,
                         const std::function<std::uint32_t(int scanCode)>& keysymAt) {
    struct Key {
        Place place;
        std::uint32_t keysym;
        int code = 0;
    };
    std::vector<Key> keys;
    for (const Place& place : kPlaces)
        if (const std::uint32_t keysym = keysymAt(place.scan)) keys.push_back({place, keysym});
    if (const std::uint32_t keysym = keysymAt(kExtraKey.scan)) keys.push_back({kExtraKey, keysym});

    std::set<int> taken;
    const auto give = [&](Key& key, int code) {
        if (key.code || !code || taken.count(code)) return false;
        key.code = code;
        taken.insert(code);
        return true;
    };
    const auto table = tableOf(layout);
    for (Key& key : keys) {
        if (key.place.usKey >= VK_0 && key.place.usKey <= VK_9) {
            give(key, key.place.usKey);
        } else if (isLatinLetter(key.keysym)) {
            give(key, VK_A + static_cast<int>((key.keysym | 0x20) - 'a'));
        } else {
            for (const auto& [scan, code] : table)
                if (scan == key.place.scan) give(key, code);
        }
    }
    for (Key& key : keys)
        if (!usPunctuationKey(key.keysym)) give(key, key.place.usKey);
    for (Key& key : keys)
        if (!give(key, usPunctuationKey(key.keysym))) give(key, key.place.usKey);
    for (Key& key : keys)
        for (int code : kSpareCodes)
            if (give(key, code)) break;

    for (const Key& key : keys)
        if (key.code) m_codes.emplace_back(key.place.scan, key.code);
}

int LayoutCodes::codeAt(int scanCode) const {
    for (const auto& [scan, code] : m_codes)
        if (scan == scanCode) return code;
    return 0;
}

int LayoutCodes::placeOf(int virtualKey) const {
    for (const auto& [scan, code] : m_codes)
        if (code == virtualKey) return scan;
    return 0;
}

bool isLayoutKey(int virtualKey) {
    return (virtualKey >= VK_0 && virtualKey <= VK_9) || (virtualKey >= VK_A && virtualKey <= VK_Z) ||
           (virtualKey >= VK_OEM_1 && virtualKey <= VK_OEM_2 + 1) || // 0xBA .. 0xC0
           (virtualKey >= VK_OEM_4 && virtualKey <= VK_OEM_8) || virtualKey == VK_OEM_102;
}

std::string layoutOfSymbols(std::string_view symbols, int group) {
    // Components joined by "+": the model's ("pc"), the layouts (the first without a group number,
    // later ones with ":2" .. ":4"), then options ("inet(evdev)", "group(...)").
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= symbols.size();) {
        const std::size_t end = std::min(symbols.find('+', start), symbols.size());
        parts.push_back(symbols.substr(start, end - start));
        start = end + 1;
    }
    std::size_t first = 0;
    if (!parts.empty() && (parts[0] == "pc" || parts[0].substr(0, 3) == "pc(")) first = 1;
    for (std::size_t i = first; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        int number = 1;
        if (const auto colon = part.find(':'); colon != std::string_view::npos) {
            number = 0;
            for (char c : part.substr(colon + 1))
                number = c >= '0' && c <= '9' ? number * 10 + (c - '0') : -1000;
            part = part.substr(0, colon);
        } else if (i != first) {
            continue; // an option, or a layout after the first without a number
        }
        if (number == group + 1 && !part.empty()) return std::string(part);
    }
    return {};
}

} // namespace desktop::keys
