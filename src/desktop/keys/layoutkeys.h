#pragma once
// The virtual-key codes of the keys whose code depends on the keyboard layout: the digit row, the
// letters and the punctuation keys of the main block. They are the codes a Windows keyboard of the
// same layout gives (on a German keyboard "ä" is 222 and "#" 191, on a French one "!" is 223), so that
// what Keyprobe shows and what /SEND.KEY presses are the same key, and profiles mean the same keys on
// both platforms. Standard C++ only: a back end names a key by its set-1 scan code and says which
// symbol it types unshifted (an X keysym, the numbers xkbcommon uses too).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace desktop::keys {

/// The set-1 scan codes of the keys whose code comes from the layout, in rising order: the digit
/// row, the three letter rows and the punctuation keys, with the key beside the left Shift of
/// 102-key keyboards.
std::span<const int> layoutPlaces();

/// The codes a layout gives the keys at layoutPlaces(), each code to one key at most. In this
/// order:
/// 1. the digit row gives VK_1 .. VK_0 by place, whatever it types; a key that types a Latin letter
///    unshifted gives that letter's code (VK_Z is where "z" is); the layout's own codes, for the
///    layouts "us", "de" (and "at"), "fr" and "gb";
/// 2. a key that types no punctuation character of a US keyboard gives the code of the US key at its
///    place (the letters of another script are named as the US letters at their places);
/// 3. a key that types one (",", "/", "'" ...) gives the code of the US key of that character, else
///    the code of the US key at its place;
/// 4. a key whose code is taken by then gives the first VK_OEM_* code still free.
class LayoutCodes {
public:
    /// No layout: no key has a code.
    LayoutCodes() = default;
    /// The codes of the layout `layout` (an XKB layout name: "de", "fr(oss)"), where `keysymAt` tells
    /// the symbol the key at a place types unshifted (an X keysym; 0 for a place the keyboard lacks,
    /// which gets no code).
    LayoutCodes(std::string_view layout, const std::function<std::uint32_t(int scanCode)>& keysymAt);

    /// The code of the key at the place `scanCode`; 0 for a place that is none of layoutPlaces() or
    /// has no key.
    int codeAt(int scanCode) const;
    /// The place of the key with the code `virtualKey`; 0 when no key of the layout has it.
    int placeOf(int virtualKey) const;

private:
    std::vector<std::pair<int, int>> m_codes; // place, code
};

/// Whether `virtualKey` is one of the codes that LayoutCodes gives (digits, letters, VK_OEM_*).
bool isLayoutKey(int virtualKey);

/// The layout of the keyboard group `group` (0 for the first) named in an XKB symbols name:
/// "pc+us+de:2+inet(evdev)" holds "us" in group 0 and "de" in group 1. Empty when none is named.
std::string layoutOfSymbols(std::string_view symbols, int group);

} // namespace desktop::keys
