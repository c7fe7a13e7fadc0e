// The virtual-key codes of the main block's keys on real layouts, both ways: the keymaps of the US,
// German, French and British layouts (and two the program has no table for) are built by xkbcommon
// from the system's layout data, as the X server builds them for `setxkbmap`; each key gives the code
// a Windows keyboard of that layout gives, and that code names exactly that key again.

#include "desktop/keys/layoutkeys.h"
#include "desktop/keys/virtualkeys.h"

#include <QTest>

#include <xkbcommon/xkbcommon.h>

#include <map>
#include <memory>

namespace {

using desktop::keys::LayoutCodes;
using desktop::keys::layoutPlaces;

constexpr int kKeycodeOffset = 8; // an evdev keycode is the scan code plus 8 on the main block

/// A layout's keymap as xkbcommon builds it, its first level of the first group by scan code.
class Layout {
public:
    explicit Layout(const QByteArray& name) {
        m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
        const QList<QByteArray> parts = name.split('(');
        const QByteArray layout = parts.front();
        const QByteArray variant = parts.size() > 1 ? parts[1].chopped(1) : QByteArray();
        const xkb_rule_names names{"evdev", "pc105", layout.constData(), variant.constData(), ""};
        if (m_context)
            m_keymap.reset(xkb_keymap_new_from_names(m_context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    }
    bool valid() const { return m_keymap != nullptr; }
    /// The codes of the layout's keys.
    LayoutCodes codes(const QByteArray& name) const {
        return LayoutCodes(name.toStdString(), [this](int scan) { return keysymAt(scan); });
    }

    std::uint32_t keysymAt(int scan) const {
        const xkb_keysym_t* syms = nullptr;
        const int n = xkb_keymap_key_get_syms_by_level(m_keymap.get(), scan + kKeycodeOffset, 0, 0, &syms);
        return n > 0 ? syms[0] : 0;
    }
    /// The place of the key that types `keysym` unshifted; 0 when none does.
    int placeOf(std::uint32_t keysym) const {
        for (int scan : layoutPlaces())
            if (keysymAt(scan) == keysym) return scan;
        return 0;
    }

private:
    struct ContextFree {
        void operator()(xkb_context* c) const { xkb_context_unref(c); }
    };
    struct KeymapFree {
        void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
    };
    std::unique_ptr<xkb_context, ContextFree> m_context;
    std::unique_ptr<xkb_keymap, KeymapFree> m_keymap;
};

} // namespace

class tst_LayoutKeys : public QObject {
    Q_OBJECT
private slots:
    void bothWays_data() {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<QByteArray>("keysym"); // what the key types unshifted
        QTest::addColumn<int>("code");
        const auto rows = [](const char* layout, std::initializer_list<std::pair<const char*, int>> keys) {
            for (const auto& [keysym, code] : keys)
                QTest::addRow("%s %s", layout, keysym) << QByteArray(layout) << QByteArray(keysym) << code;
        };
        rows("us", {{"grave", 192},
                    {"minus", 189},
                    {"equal", 187},
                    {"bracketleft", 219},
                    {"bracketright", 221},
                    {"backslash", 220},
                    {"semicolon", 186},
                    {"apostrophe", 222},
                    {"comma", 188},
                    {"period", 190},
                    {"slash", 191},
                    {"less", 226},
                    {"a", 65},
                    {"z", 90},
                    {"1", 49},
                    {"0", 48}});
        rows("de", {{"adiaeresis", 222},
                    {"odiaeresis", 192},
                    {"udiaeresis", 186},
                    {"ssharp", 219},
                    {"numbersign", 191},
                    {"less", 226},
                    {"dead_circumflex", 220},
                    {"dead_acute", 221},
                    {"plus", 187},
                    {"minus", 189},
                    {"comma", 188},
                    {"period", 190},
                    {"z", 90},
                    {"y", 89}});
        rows("fr", {{"twosuperior", 222},
                    {"parenright", 219},
                    {"equal", 187},
                    {"dead_circumflex", 221},
                    {"dollar", 186},
                    {"ugrave", 192},
                    {"asterisk", 220},
                    {"comma", 188},
                    {"semicolon", 190},
                    {"colon", 191},
                    {"exclam", 223},
                    {"less", 226},
                    {"a", 65},
                    {"q", 81},
                    {"z", 90},
                    {"w", 87},
                    {"m", 77},
                    {"ampersand", 49},
                    {"agrave", 48}});
        rows("gb", {{"grave", 223},
                    {"apostrophe", 192},
                    {"numbersign", 222},
                    {"backslash", 220},
                    {"minus", 189},
                    {"bracketleft", 219},
                    {"semicolon", 186},
                    {"slash", 191}});
        // Without a table of their own: punctuation by the US key of the character, letters of
        // another script by the US letter at their place.
        rows("us(dvorak)", {{"apostrophe", 222}, {"comma", 188}, {"slash", 191}, {"o", 79}, {"q", 81}});
        rows("ru", {{"Cyrillic_shorti", 81}, {"Cyrillic_ef", 65}, {"period", 191}});
    }
    void bothWays() {
        QFETCH(QByteArray, layout);
        QFETCH(QByteArray, keysym);
        QFETCH(int, code);
        const Layout keymap(layout);
        QVERIFY(keymap.valid());
        const std::uint32_t sym = xkb_keysym_from_name(keysym.constData(), XKB_KEYSYM_NO_FLAGS);
        QVERIFY(sym != XKB_KEY_NoSymbol);
        const int place = keymap.placeOf(sym);
        QVERIFY2(place != 0, "no key of the layout types it");
        const LayoutCodes codes = keymap.codes(layout);
        QCOMPARE(codes.codeAt(place), code);
        QCOMPARE(codes.placeOf(code), place);
    }

    // Every key of the main block has a code of its own, so that every code names one key; the other
    // keys, and codes the layout has no key for, have none.
    void everyKeyHasACodeOfItsOwn_data() {
        QTest::addColumn<QByteArray>("layout");
        for (const char* layout :
             {"us", "de", "fr", "gb", "at", "de(nodeadkeys)", "us(dvorak)", "ru", "es", "ch"})
            QTest::newRow(layout) << QByteArray(layout);
    }
    void everyKeyHasACodeOfItsOwn() {
        QFETCH(QByteArray, layout);
        const Layout keymap(layout);
        QVERIFY(keymap.valid());
        const LayoutCodes codes = keymap.codes(layout);
        std::map<int, int> placeOfCode;
        for (int scan : layoutPlaces()) {
            const int code = codes.codeAt(scan);
            QVERIFY2(desktop::keys::isLayoutKey(code), qPrintable(QString::number(scan, 16)));
            const auto [it, fresh] = placeOfCode.emplace(code, scan);
            QVERIFY2(fresh, qPrintable(QStringLiteral("code %1 at %2 and %3")
                                           .arg(code)
                                           .arg(it->second, 0, 16)
                                           .arg(scan, 0, 16)));
        }
        for (int scan : {0x01, 0x0E, 0x0F, 0x1C, 0x1D, 0x2A, 0x36, 0x39, 0x47, 0x52, 0x53})
            QCOMPARE(codes.codeAt(scan), 0);
        QCOMPARE(codes.placeOf(desktop::keys::VK_RETURN), 0);
        if (layout == "us") QCOMPARE(codes.placeOf(desktop::keys::VK_OEM_8), 0);
    }

    void layoutOfTheSymbolsName_data() {
        QTest::addColumn<QString>("symbols");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("layout");
        QTest::newRow("one layout") << "pc+de+inet(evdev)" << 0 << "de";
        QTest::newRow("variant") << "pc+de(nodeadkeys)+inet(evdev)" << 0 << "de(nodeadkeys)";
        QTest::newRow("first of two") << "pc+us+de:2+inet(evdev)+group(alt_shift_toggle)" << 0 << "us";
        QTest::newRow("second of two") << "pc+us+de:2+inet(evdev)+group(alt_shift_toggle)" << 1 << "de";
        QTest::newRow("no third") << "pc+us+de:2+inet(evdev)" << 2 << "";
        QTest::newRow("no model") << "gb+inet(evdev)" << 0 << "gb";
        QTest::newRow("empty") << "" << 0 << "";
    }
    void layoutOfTheSymbolsName() {
        QFETCH(QString, symbols);
        QFETCH(int, group);
        QFETCH(QString, layout);
        QCOMPARE(QString::fromStdString(desktop::keys::layoutOfSymbols(symbols.toStdString(), group)),
                 layout);
    }
};

QTEST_APPLESS_MAIN(tst_LayoutKeys)
#include "tst_layoutkeys.moc"
