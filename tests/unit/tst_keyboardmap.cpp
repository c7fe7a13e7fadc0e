// The virtual keyboard's keymap: what the compositor compiles from its text must give every symbol at
// the key (and level) the back end presses for it, spare keys included, and room is made by the
// least recently used spare symbols.

#include "desktop/wayland/keyboardmap.h"

#include <QTest>

#include <memory>

using desktop::wayland::KeyboardMap;

namespace {

/// What a compositor reads from the map's text: a context without any keyboard data.
struct Compiled {
    explicit Compiled(const std::string& text) {
        context = xkb_context_new(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                                 XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        keymap = xkb_keymap_new_from_string(context, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                            XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    ~Compiled() {
        xkb_keymap_unref(keymap);
        xkb_context_unref(context);
    }
    /// The symbol the key gives, with Shift held or not, as a client reads it.
    xkb_keysym_t symbolAt(std::uint32_t inputCode, bool shift) const {
        xkb_state* state = xkb_state_new(keymap);
        if (shift) xkb_state_update_key(state, desktop::wayland::kKeyLeftShift + 8, XKB_KEY_DOWN);
        const xkb_keysym_t symbol = xkb_state_key_get_one_sym(state, inputCode + 8);
        xkb_state_unref(state);
        return symbol;
    }
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(xkb_keysym_t)

class tst_KeyboardMap : public QObject {
    Q_OBJECT
private slots:
    void givesEachSymbolAtItsKey_data();
    void givesEachSymbolAtItsKey();
    void modifierKeysSetTheirModifiers();
    void makesRoomByTheLeastRecentlyUsedSymbols();
    void refusesMoreThanFitsAndKeepsTheMap();
};

void tst_KeyboardMap::givesEachSymbolAtItsKey_data() {
    QTest::addColumn<xkb_keysym_t>("symbol");
    QTest::addColumn<bool>("spare");
    QTest::newRow("a letter") << xkb_keysym_t(XKB_KEY_a) << false;
    QTest::newRow("its capital, with Shift") << xkb_keysym_t(XKB_KEY_A) << false;
    QTest::newRow("a shifted digit") << xkb_keysym_t(XKB_KEY_exclam) << false;
    QTest::newRow("tilde") << xkb_keysym_t(XKB_KEY_asciitilde) << false;
    QTest::newRow("Return") << xkb_keysym_t(XKB_KEY_Return) << false;
    QTest::newRow("a keypad digit") << xkb_keysym_t(XKB_KEY_KP_7) << false;
    QTest::newRow("F24") << xkb_keysym_t(XKB_KEY_F24) << false;
    QTest::newRow("an accent") << xkb_keysym_t(XKB_KEY_eacute) << true;
    QTest::newRow("its capital") << xkb_keysym_t(XKB_KEY_Eacute) << true;
    QTest::newRow("CJK") << xkb_utf32_to_keysym(U'漢') << true;
    QTest::newRow("emoji") << xkb_utf32_to_keysym(U'😀') << true;
}

void tst_KeyboardMap::givesEachSymbolAtItsKey() {
    QFETCH(xkb_keysym_t, symbol);
    QFETCH(bool, spare);
    KeyboardMap map;
    QCOMPARE(map.strokeFor(symbol).has_value(), !spare);
    if (spare) QVERIFY(map.add({symbol}, {}));
    const auto stroke = map.strokeFor(symbol);
    QVERIFY(stroke);
    QCOMPARE(map.hasKey(stroke->key), !spare);
    const Compiled compiled(map.text());
    QVERIFY2(compiled.keymap, "the map's text does not compile by itself");
    QCOMPARE(compiled.symbolAt(stroke->key, stroke->shift), symbol);
    // X11 programs on XWayland see key codes up to 255 only.
    QVERIFY(stroke->key + 8 <= 255);
}

void tst_KeyboardMap::modifierKeysSetTheirModifiers() {
    KeyboardMap map;
    const Compiled compiled(map.text());
    QVERIFY(compiled.keymap);
    const struct {
        std::uint32_t key;
        const char* modifier;
    } keys[] = {{desktop::wayland::kKeyLeftShift, XKB_MOD_NAME_SHIFT},
                {desktop::wayland::kKeyLeftControl, XKB_MOD_NAME_CTRL},
                {desktop::wayland::kKeyLeftAlt, XKB_MOD_NAME_ALT}};
    for (const auto& k : keys) {
        xkb_state* state = xkb_state_new(compiled.keymap);
        xkb_state_update_key(state, k.key + 8, XKB_KEY_DOWN);
        const bool active = xkb_state_mod_name_is_active(state, k.modifier, XKB_STATE_MODS_DEPRESSED) == 1;
        xkb_state_unref(state);
        QVERIFY2(active, k.modifier);
    }
}

void tst_KeyboardMap::makesRoomByTheLeastRecentlyUsedSymbols() {
    KeyboardMap map;
    std::vector<xkb_keysym_t> first;
    for (int i = 0; i < map.capacity(); ++i)
        first.push_back(xkb_utf32_to_keysym(0x4E00 + static_cast<char32_t>(i)));
    QVERIFY(map.add(first, {}));
    // The oldest two were typed again a moment ago: the next two symbols take the keys of the two
    // after them.
    map.touch({first[0], first[1]});
    const xkb_keysym_t more[] = {xkb_utf32_to_keysym(U'ᚠ'), xkb_utf32_to_keysym(U'ᚢ')};
    QVERIFY(map.add({more[0], more[1]}, {}));
    QVERIFY(map.strokeFor(first[0]));
    QVERIFY(map.strokeFor(first[1]));
    QVERIFY(!map.strokeFor(first[2]));
    QVERIFY(!map.strokeFor(first[3]));
    QVERIFY(map.strokeFor(first[4]));
    const Compiled compiled(map.text());
    QVERIFY(compiled.keymap);
    for (xkb_keysym_t symbol : more)
        QCOMPARE(compiled.symbolAt(map.strokeFor(symbol)->key, false), symbol);
}

void tst_KeyboardMap::refusesMoreThanFitsAndKeepsTheMap() {
    KeyboardMap map;
    QVERIFY(map.add({XKB_KEY_eacute}, {}));
    const std::string before = map.text();
    std::vector<xkb_keysym_t> all;
    for (int i = 0; i < map.capacity(); ++i)
        all.push_back(xkb_utf32_to_keysym(0x3400 + static_cast<char32_t>(i)));
    // What the stretch being typed needs stays: é must keep its key, one key is missing.
    QVERIFY(!map.add(all, {XKB_KEY_eacute}));
    QCOMPARE(map.text(), before);
    QVERIFY(map.strokeFor(XKB_KEY_eacute));
    QVERIFY(map.add(all, {}));
    QVERIFY(!map.strokeFor(XKB_KEY_eacute));
}

QTEST_APPLESS_MAIN(tst_KeyboardMap)
#include "tst_keyboardmap.moc"
