#include "keystring.h"

#include "virtualkeys.h"

#include <cstddef>
#include <optional>

namespace desktop::keys {

namespace {

constexpr int kMaxRepeat = 10000;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::u32string fromUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    auto fail = [] { throw KeyStringError("The key string is not valid UTF-8 text."); };
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            fail();
        }
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) fail();
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) fail();
            c = (c << 6) | (cont & 0x3F);
        }
        constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) fail();
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// A left-to-right reader of the notation. `held` is the set of modifiers that enclosing "+(...)"
// groups hold; a prefix adds to it for one element. Groups are kept on a stack of their own rather
// than on the call stack, so that however deep they nest (a profile file can hold anything) they
// cannot overflow it.
class Parser {
public:
    explicit Parser(std::u32string_view keys) : m_keys(keys) {}

    std::vector<KeyAction> run() {
        unsigned held = NoModifier;
        std::vector<unsigned> enclosing; // what the groups around the current one hold
        while (m_pos < m_keys.size()) {
            if (m_keys[m_pos] == U')') {
                if (enclosing.empty())
                    throw KeyStringError("The key string has a \")\" without an opening \"(\".");
                ++m_pos;
                held = enclosing.back();
                enclosing.pop_back();
                continue;
            }
            if (const std::optional<unsigned> group = element(held)) {
                enclosing.push_back(held);
                held = *group;
            }
        }
        if (!enclosing.empty()) throw KeyStringError("The key string has a \"(\" without a closing \")\".");
        return std::move(m_actions);
    }

private:
    // Reads one element; when it opens a group, gives what the group holds.
    std::optional<unsigned> element(unsigned held) {
        unsigned modifiers = held;
        while (m_pos < m_keys.size()) {
            const char32_t c = m_keys[m_pos];
            if (c == U'+')
                modifiers |= ShiftModifier;
            else if (c == U'^')
                modifiers |= ControlModifier;
            else if (c == U'%')
                modifiers |= AltModifier;
            else
                break;
            ++m_pos;
        }
        // A modifier with nothing after it (at the end of the string or of a group) holds nothing
        // and types nothing.
        if (m_pos >= m_keys.size() || m_keys[m_pos] == U')') return std::nullopt;

        const char32_t c = m_keys[m_pos];
        switch (c) {
        case U'(':
            ++m_pos;
            return modifiers;
        case U'{':
            braceGroup(modifiers);
            break;
        case U'}':
            throw KeyStringError("The key string has a \"}\" without an opening \"{\".");
        case U'~':
            ++m_pos;
            emitKey(VK_RETURN, modifiers);
            break;
        case U'\r':
            ++m_pos;
            // CR LF is one line break.
            if (m_pos < m_keys.size() && m_keys[m_pos] == U'\n') ++m_pos;
            emitKey(VK_RETURN, modifiers);
            break;
        default:
            ++m_pos;
            emitCharacter(c, modifiers);
            break;
        }
        return std::nullopt;
    }

    void braceGroup(unsigned modifiers) {
        const std::size_t start = m_pos + 1;
        // "{}}" and "{} n}" name the closing brace itself, so the search for the end skips it.
        const std::size_t searchFrom = (start < m_keys.size() && m_keys[start] == U'}') ? start + 1 : start;
        const std::size_t close = m_keys.find(U'}', searchFrom);
        if (close == std::u32string_view::npos)
            throw KeyStringError("The key string has a \"{\" without a closing \"}\".");
        const std::u32string_view content = m_keys.substr(start, close - start);
        m_pos = close + 1;

        std::u32string_view name = content;
        int count = 1;
        const std::size_t blank = content.rfind(U' ');
        if (blank != std::u32string_view::npos && blank > 0 && blank + 1 < content.size()) {
            const std::u32string_view digits = content.substr(blank + 1);
            bool allDigits = true;
            for (char32_t d : digits)
                allDigits = allDigits && d >= U'0' && d <= U'9';
            if (allDigits) {
                long long value = 0;
                for (char32_t d : digits) {
                    value = value * 10 + (d - U'0');
                    if (value > kMaxRepeat)
                        throw KeyStringError("The repeat count in {" + toUtf8(content) + "} is larger than " +
                                             std::to_string(kMaxRepeat) + ".");
                }
                name = content.substr(0, blank);
                count = static_cast<int>(value);
            }
        }

        if (name.size() == 1) {
            // A single character in braces is that character itself; this covers the escapes
            // {+} {^} {%} {~} {(} {)} {{} {}}.
            for (int i = 0; i < count; ++i)
                emitCharacter(name[0], modifiers);
            return;
        }
        const int virtualKey = lookUpName(name);
        if (virtualKey == 0)
            throw KeyStringError("The key string names an unknown key: {" + toUtf8(content) + "}.");
        for (int i = 0; i < count; ++i)
            emitKey(virtualKey, modifiers);
    }

    static int lookUpName(std::u32string_view name) {
        std::string ascii;
        for (char32_t c : name) {
            if (c >= 0x80) return 0;
            ascii += static_cast<char>(c);
        }
        return virtualKeyFromName(ascii);
    }

    void emitCharacter(char32_t c, unsigned modifiers) {
        switch (c) {
        case U'\r':
        case U'\n':
            emitKey(VK_RETURN, modifiers);
            return;
        case U'\t':
            emitKey(VK_TAB, modifiers);
            return;
        default:
            m_actions.push_back(KeyAction{KeyAction::Kind::Character, c, 0, modifiers});
        }
    }

    void emitKey(int virtualKey, unsigned modifiers) {
        m_actions.push_back(KeyAction{KeyAction::Kind::VirtualKey, 0, virtualKey, modifiers});
    }

    std::u32string_view m_keys;
    std::size_t m_pos = 0;
    std::vector<KeyAction> m_actions;
};

} // namespace

std::vector<KeyAction> parseKeyString(std::u32string_view keys) {
    return Parser(keys).run();
}

std::vector<KeyAction> parseKeyString(std::string_view utf8Keys) {
    const std::u32string keys = fromUtf8(utf8Keys);
    return parseKeyString(std::u32string_view(keys));
}

} // namespace desktop::keys
