// The Keys editor of the real program on the virtual display, driven as a user would: F3 on the
// panel opens it, a click on a panel button selects that button, typing into the editor's boxes and
// OK write Profiles.dat (texts of any length whole, also those of a button only looked at), and the
// recorder turns keys typed and a click made in plinkerpad-target into an assign that plays the same
// into the target again; Help and Survey give the focus back to the editor. Every slot starts the
// program and the target afresh.

#include "accessibletree.h"
#include "common/filesystem.h"
#include "e2emain.h"
#include "runningpanel.h"
#include "target.h"

#include "store/appstate.h"
#include "store/profilesdat.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kCaption = QStringLiteral("Keys Test");
const QString kEditorCaption = QStringLiteral("Keys Edit [F3]");

// The controls of Keys Edit the slots work, by their accessible names and roles.
struct Control {
    QString name;
    QString role;
};
const Control kNameBox{QStringLiteral("Name"), QStringLiteral("text")};            // txtButtText
const Control kAssignBox{QStringLiteral("Button assign"), QStringLiteral("text")}; // txtStore
const Control kOk{QStringLiteral("OK"), QStringLiteral("push button")};            // cmdMain(0)
const Control kRec{QStringLiteral("REC"), QStringLiteral("push button")}; // cmdRec, STOP while it records
const Control kRecLamp{QStringLiteral("Recorder state"), QStringLiteral("label")}; // lblRecAction
const Control kConverter{QStringLiteral("Key - To - Command converter"),
                         QStringLiteral("check box")}; // chckConvert

// The colours the program shows: a panel button chosen in Keys Edit flashes in the colour of a left
// press; the recorder's lamp is yellow during the count-down, then blinks red and black.
const QColor kPressColour(255, 0, 255);
const QColor kRecordingColour(255, 0, 0);

/// A text longer than the toolkit's text boxes take by themselves (32,767 characters). Blanks, so that
/// a panel button with it as its lettering shows its colour in the middle.
QString longText(const QString& end) {
    return QString(40000, u' ') + end;
}

store::AppState fixtureState() {
    store::AppState state = e2e::smallProfiles();
    state.store.profile(0).name = kCaption;
    state.store.profile(0).isDefault = QStringLiteral("1");
    state.store.button(0, 0).caption = QStringLiteral("first");
    state.store.button(0, 0).leftAssign = QStringLiteral("one");
    state.store.button(0, 1).caption = longText(QStringLiteral("name"));
    state.store.button(0, 1).toolTip = longText(QStringLiteral("tip"));
    state.store.button(0, 1).leftAssign = QStringLiteral("long");
    return state;
}

} // namespace

class tst_KeysEditorE2E : public QObject {
    Q_OBJECT
public:
    explicit tst_KeysEditorE2E(e2e::VirtualDesktop& desktop) : m_desktop(desktop), m_controls(desktop) {}

private slots:
    void init() {
        m_panel = std::make_unique<e2e::RunningPanel>(m_desktop, fixtureState());
        QVERIFY(m_panel->shows(kCaption));
        m_target = std::make_unique<e2e::Target>(m_desktop, QStringLiteral("Keys target"), false,
                                                 QStringLiteral("500x300+40+40"));
        QVERIFY(m_target->ready());
    }
    void cleanup() {
        m_desktop.run(QStringLiteral("setxkbmap"), {QStringLiteral("us")}); // should a slot have left another
        m_target.reset();
        m_panel.reset();
    }

    void typeAnAssignAndSaveIt() {
        QVERIFY(openEditor());
        const std::uint64_t editor = m_panel->windowStartingWith(kEditorCaption);
        QVERIFY(select(3));
        QVERIFY(clickToType(editor, kNameBox));
        QVERIFY(type(QStringLiteral("Go")));
        QVERIFY(clickToType(editor, kAssignBox));
        QVERIFY(type(QStringLiteral("typed{KEY.ENTER}")));
        QVERIFY(clickOn(kOk));
        QVERIFY(
            e2e::VirtualDesktop::waitUntil([&] { return m_panel->windowStartingWith(kEditorCaption) == 0; }));

        store::AppState saved;
        QVERIFY(savedWhen(saved, [](const store::AppState& s) {
            return s.store.button(0, 3).caption == QLatin1String("Go");
        }));
        QCOMPARE(saved.store.button(0, 3).leftAssign, QStringLiteral("typed{KEY.ENTER}"));
        QCOMPARE(saved.store.button(0, 0).leftAssign, QStringLiteral("one"));

        // The saved button plays.
        QVERIFY(focusTarget());
        QVERIFY(m_panel->clickButton(3));
        QVERIFY2(m_target->waitForText(QStringLiteral("typed\n")), qPrintable(m_target->text()));
    }

    // With the converter on, the key with code 220 gives {KEY.TAB}: the backslash key of a US
    // keyboard, and on a German one the "^" key, a dead key that would otherwise wait for the next
    // letter ("^" and "a" make "â"). Shift+6, which types "^" on a US keyboard, gives no Tab.
    void theConverterGivesTabForTheKeyWithCode220() {
        QVERIFY(openEditor());
        const std::uint64_t editor = m_panel->windowStartingWith(kEditorCaption);
        QVERIFY(select(3));
        QVERIFY(clickToType(editor, kAssignBox));
        // The converter on: a click on its box, which gives the focus back to the assign box.
        QVERIFY(clickOn(kConverter));
        QVERIFY(keys({QStringLiteral("51"), QStringLiteral("shift+6"), QStringLiteral("x")}));
        QVERIFY(m_desktop.run(QStringLiteral("setxkbmap"), {QStringLiteral("de")}).exitCode == 0);
        QVERIFY(
            keys({QStringLiteral("49"), QStringLiteral("38"), QStringLiteral("49"), QStringLiteral("49")}));
        QVERIFY(m_desktop.run(QStringLiteral("setxkbmap"), {QStringLiteral("us")}).exitCode == 0);
        QVERIFY(clickOn(kOk));
        store::AppState saved;
        QVERIFY(savedWhen(
            saved, [](const store::AppState& s) { return !s.store.button(0, 3).leftAssign.isEmpty(); }));
        QCOMPARE(saved.store.button(0, 3).leftAssign,
                 QStringLiteral("{KEY.TAB}{HOLD.SHIFT}^x{KEY.TAB}a{KEY.TAB}{KEY.TAB}"));
    }

    void longTextsOfAButtonOnlySelectedAreSavedWhole() {
        QVERIFY(openEditor());
        const std::uint64_t editor = m_panel->windowStartingWith(kEditorCaption);
        QVERIFY(select(1));
        QVERIFY(select(3));
        QVERIFY(clickToType(editor, kNameBox));
        QVERIFY(type(QStringLiteral("x")));
        QVERIFY(clickOn(kOk));
        QVERIFY(
            e2e::VirtualDesktop::waitUntil([&] { return m_panel->windowStartingWith(kEditorCaption) == 0; }));

        store::AppState saved;
        QVERIFY(savedWhen(saved, [](const store::AppState& s) {
            return s.store.button(0, 3).caption == QLatin1String("x");
        }));
        QCOMPARE(saved.store.button(0, 1).caption, longText(QStringLiteral("name")));
        QCOMPARE(saved.store.button(0, 1).toolTip, longText(QStringLiteral("tip")));
    }

    void recordTypingAndAClickThenPlayThemBack() {
        QVERIFY(openEditor());
        const std::uint64_t editor = m_panel->windowStartingWith(kEditorCaption);
        QVERIFY(select(4)); // an empty button: REC can start
        const std::vector<int> full = m_panel->client(editor);
        QCOMPARE(full.size(), std::size_t(4));
        QVERIFY(clickOn(kRec));
        // The editor becomes the recorder's strip, narrower than the editor.
        int strip = 0;
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
            const std::vector<int> g = m_panel->client(editor);
            strip = g.size() == 4 ? g[2] : 0;
            return strip > 0 && strip < full[2];
        }));

        // Nothing counts during the five seconds of the count-down.
        QVERIFY(focusTarget());
        QVERIFY(type(QStringLiteral("zz")));
        QVERIFY(m_target->waitForText(QStringLiteral("zz")));
        QVERIFY(!recording());
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return recording(); }, 8000));

        QVERIFY(type(QStringLiteral("ab")));
        QVERIFY(m_target->waitForText(QStringLiteral("zzab")));
        const std::vector<int> t = m_panel->client(m_target->windowId());
        const QPoint click(t[0] + 250, t[1] + 250);
        m_desktop.xdotool(
            {QStringLiteral("mousemove"), QString::number(click.x()), QString::number(click.y())});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return !m_target->log().mouse().empty(); }));
        const std::size_t clicksBefore = m_target->log().mouse().size();

        // STOP, then OK.
        QVERIFY(clickOn(kRec));
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] {
            const std::vector<int> g = m_panel->client(editor);
            return g.size() == 4 && g[2] > strip;
        }));
        QVERIFY(clickOn(kOk));
        QVERIFY(
            e2e::VirtualDesktop::waitUntil([&] { return m_panel->windowStartingWith(kEditorCaption) == 0; }));

        const QString expected = QStringLiteral("{/SEND.KEY 65}{/SEND.KEY 66}{/APP.ACTIVATION.OFF}"
                                                "{/MOUSE.CLICK.LEFT %1,%2}")
                                     .arg(click.x())
                                     .arg(click.y());
        store::AppState saved;
        QVERIFY(savedWhen(
            saved, [](const store::AppState& s) { return !s.store.button(0, 4).leftAssign.isEmpty(); }));
        QCOMPARE(saved.store.button(0, 4).leftAssign, expected);

        // Played back: the same keys and a click at the same place.
        QVERIFY(m_panel->shows(kCaption)); // back on the screen
        QVERIFY(focusTarget());
        const QString typed = m_target->text();
        m_desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("20")});
        QVERIFY(m_panel->clickButton(4));
        QVERIFY2(m_target->waitForText(typed + QStringLiteral("ab")), qPrintable(m_target->text()));
        QVERIFY(
            e2e::VirtualDesktop::waitUntil([&] { return m_target->log().mouse().size() > clicksBefore; }));
        QCOMPARE(m_target->log().mouse().back().global, click);
    }

    // Help and Survey, opened from the editor, stand over it (transient for it), and when they close
    // the window manager gives the focus back to the editor, where it is in the Name box: what is
    // typed next goes there, and a digit does not switch the panel's profile.
    void theFocusComesBackFromHelpAndSurvey() {
        const QString manual = m_desktop.workDir() + QStringLiteral("/home/manual");
        QVERIFY(QDir().mkpath(manual));
        QVERIFY(testing::putContent(manual + QStringLiteral("/edit keys.txt"), "How to edit keys\r\n"));
        QVERIFY(openEditor());
        const std::uint64_t editor = m_panel->windowStartingWith(kEditorCaption);
        QVERIFY(e2e::VirtualDesktop::waitUntil([&] { return e2e::activeWindow(m_desktop) == editor; }));
        struct Opening {
            const char* key;
            const char* caption;
        };
        for (const Opening& opening :
             {Opening{"alt+h", "Text view"}, Opening{"alt+s", "Survey of button assigns"}}) {
            const char* key = opening.key;
            const char* caption = opening.caption;
            m_desktop.xdotool({QStringLiteral("key"), QLatin1String(key)});
            std::uint64_t opened = 0;
            QVERIFY2(e2e::VirtualDesktop::waitUntil([&] {
                         opened = m_panel->windowStartingWith(QLatin1String(caption));
                         return opened != 0 && e2e::activeWindow(m_desktop) == opened;
                     }),
                     caption);
            QCOMPARE(m_desktop.probe().transientFor(opened), editor);
            m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            QVERIFY(e2e::VirtualDesktop::waitUntil(
                [&] { return m_panel->windowStartingWith(QLatin1String(caption)) == 0; }));
            QVERIFY2(e2e::VirtualDesktop::waitUntil([&] { return e2e::activeWindow(m_desktop) == editor; }),
                     caption);
        }
        QVERIFY(type(QStringLiteral("2x")));
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("alt+o")});
        QVERIFY(
            e2e::VirtualDesktop::waitUntil([&] { return m_panel->windowStartingWith(kEditorCaption) == 0; }));
        store::AppState saved;
        QVERIFY(savedWhen(saved, [](const store::AppState& s) {
            return s.store.button(0, 0).caption != QLatin1String("first");
        }));
        // (Where the caret stands in the box is the toolkit's business.)
        QCOMPARE(QString(saved.store.button(0, 0).caption).remove(QStringLiteral("first")),
                 QStringLiteral("2x"));
        QCOMPARE(saved.store.button(1, 0).caption, QString());
        QVERIFY(m_panel->shows(kCaption)); // the panel stayed on the first profile
    }

private:
    QString profilesFile() const {
        return m_desktop.workDir() + QStringLiteral("/home/Profiles/Profiles.dat");
    }
    /// Reads Profiles.dat into `saved` until what it holds passes `done` (the program saves it a
    /// moment after OK); false when it never did.
    [[nodiscard]] bool savedWhen(store::AppState& saved,
                                 const std::function<bool(const store::AppState&)>& done) {
        return e2e::VirtualDesktop::waitUntil([&] {
            try {
                store::loadStoreFrom(saved, profilesFile());
            } catch (const std::exception&) {
                return false;
            }
            return done(saved);
        });
    }

    /// The colour the display shows at a point of the screen.
    static QColor colourAt(const QPoint& at) {
        const QImage pixel = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
        return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
    }
    /// True while the recorder's lamp in the strip shows red: it records. Looked at inside its frame,
    /// left of its lettering.
    bool recording() {
        const std::optional<QRect> lamp =
            m_controls.control(QStringLiteral("plinkerpad"), kEditorCaption, kRecLamp.name, kRecLamp.role);
        return lamp && colourAt(QPoint(lamp->left() + 3, lamp->center().y())) == kRecordingColour;
    }

    /// Brings the target to the front; true once the window manager announces it there, which the
    /// program hears of at once.
    [[nodiscard]] bool focusTarget() {
        m_desktop.xdotool({QStringLiteral("windowactivate"), QString::number(m_target->windowId())});
        return m_target->waitInFront();
    }
    /// Presses keys as xdotool names them (a keycode, "shift+6"), one after the other.
    [[nodiscard]] bool keys(const QStringList& names) {
        return m_desktop
                   .xdotool(
                       QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} +
                       names)
                   .exitCode == 0;
    }
    [[nodiscard]] bool type(const QString& text) {
        return m_desktop
                   .xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text})
                   .exitCode == 0;
    }
    /// F3 on the panel; true once Keys Edit is there.
    [[nodiscard]] bool openEditor() {
        if (!m_panel->focus()) return false;
        m_desktop.xdotool({QStringLiteral("key"), QStringLiteral("F3")});
        return e2e::VirtualDesktop::waitUntil(
            [&] { return m_panel->windowStartingWith(kEditorCaption) != 0; });
    }
    /// Left-clicks panel button `index` (an empty one) while Keys Edit is open; true once the button
    /// flashes, which it does when the editor shows it: seen in the press colour, then in another.
    [[nodiscard]] bool select(int index) {
        const QPoint at = m_panel->buttonCentre(m_panel->bordered(), index);
        if (!m_panel->clickButton(index)) return false;
        bool pressed = false;
        return e2e::VirtualDesktop::waitUntil([&] {
            const bool pressColour = colourAt(at) == kPressColour;
            pressed = pressed || pressColour;
            return pressed && !pressColour;
        });
    }
    /// The place on the screen of a control of Keys Edit, once it shows.
    std::optional<QRect> place(const Control& control) {
        std::optional<QRect> box;
        e2e::VirtualDesktop::waitUntil([&] {
            box =
                m_controls.control(QStringLiteral("plinkerpad"), kEditorCaption, control.name, control.role);
            return box.has_value();
        });
        return box;
    }
    /// Clicks the middle of a control of Keys Edit; false when it does not show.
    [[nodiscard]] bool clickOn(const Control& control) {
        const std::optional<QRect> box = place(control);
        if (!box) return false;
        m_desktop.xdotool({QStringLiteral("mousemove"), QString::number(box->center().x()),
                           QString::number(box->center().y())});
        m_desktop.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        return true;
    }
    /// Clicks into a box of the window; true once the window is the active one, so that what is typed
    /// next reaches that box.
    [[nodiscard]] bool clickToType(std::uint64_t window, const Control& control) {
        return clickOn(control) &&
               e2e::VirtualDesktop::waitUntil([&] { return e2e::activeWindow(m_desktop) == window; });
    }

    e2e::VirtualDesktop& m_desktop;
    e2e::AccessibleTree m_controls;
    std::unique_ptr<e2e::RunningPanel> m_panel;
    std::unique_ptr<e2e::Target> m_target;
};

PLINKERPAD_E2E_MAIN_WITH(tst_KeysEditorE2E, {.accessibility = true})
#include "tst_keyseditor.moc"
