// The prompts offscreen: the code prompt frmASCASK (digits and Backspace only, a beep otherwise,
// emptied above 255, Enter as the answer, its place at the panel) and the text prompt frmInput (OK,
// Cancel, Enter as OK), both setting dialogOpen while open. Then a run of /SEND.ASC.ASK and
// /SEND.TEXT.ASK whose shell opens the real prompts.

#include "assign/assignrunner.h"
#include "common/nullshell.h"
#include "desktop/fake/fakedesktop.h"
#include "dialogs/frmascask.h"
#include "dialogs/frminput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using dialogs::frmASCASK;
using dialogs::frmInput;

namespace {

int beeps(const desktop::FakeDesktop& desktop) {
    return static_cast<int>(desktop.journal().count("beep"));
}

// Runs `answer` once a modal dialog named `name` is open (events can run before it opens: the runner
// pumps them while it types). A dialog the answer leaves open is closed a moment later, so that a
// failing test cannot hang.
void whenModal(const QString& name, std::function<void(QWidget*)> answer, int triesLeft = 200) {
    QTimer::singleShot(10, [name, answer, triesLeft] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != name) {
            if (triesLeft > 0) whenModal(name, answer, triesLeft - 1);
            return;
        }
        answer(dialog);
        QTimer::singleShot(1000, dialog, [dialog] {
            if (dialog->isVisible()) dialog->close();
        });
    });
}

// A panel that opens the real prompts, as the program's panel does, and nothing else.
class PromptShell : public testing::NullShell {
public:
    PromptShell(store::AppState& state, desktop::FakeDesktop& desktop) : m_state(state), m_desktop(desktop) {}

    std::optional<QString> askCode() override {
        frmASCASK prompt(m_state, m_desktop, m_desktop, m_desktop);
        prompt.exec();
        return prompt.answer();
    }
    std::optional<QString> askText() override {
        frmInput prompt(m_state, m_desktop, m_desktop);
        prompt.exec();
        return prompt.answer();
    }

private:
    store::AppState& m_state;
    desktop::FakeDesktop& m_desktop;
};

} // namespace

class tst_prompts : public QObject {
    Q_OBJECT
private slots:
    // --------------------------------------------------------------- frmASCASK

    void codeForm() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        frmASCASK prompt(state, desktop, desktop, desktop);
        QCOMPARE(prompt.objectName(), QStringLiteral("frmASCASK"));
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Code"));
        QCOMPARE(prompt.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(prompt.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        auto* txt = prompt.findChild<QLineEdit*>("txt");
        QVERIFY(txt);
        QCOMPARE(txt->toolTip(), QStringLiteral(" Please insert ascii code and finish with [ENTER] "));
        // 285 twips high at 15 twips per pixel, fixed; 630 twips wide, or as wide as its title needs
        // beside the title bar's buttons.
        QCOMPARE(prompt.minimumSize(), prompt.maximumSize());
        QCOMPARE(prompt.height(), 19);
        QFont bold = prompt.font();
        bold.setBold(true);
        QVERIFY(prompt.width() >= std::max(42, QFontMetrics(bold).horizontalAdvance(prompt.windowTitle())));
    }

    void codePlace_data() {
        QTest::addColumn<bool>("withPanel");
        QTest::addColumn<bool>("borderless");
        QTest::addColumn<QPoint>("place"); // of the frame's top left; 200 twips are 13 pixels
        QTest::newRow("below the panel") << true << false << QPoint(13, 13);
        QTest::newRow("top of the borderless panel") << true << true << QPoint(13, 13);
        QTest::newRow("no panel: centred") << false << false << QPoint(-1, 374); // x: across the screen
    }
    void codePlace() {
        QFETCH(bool, withPanel);
        QFETCH(bool, borderless);
        QFETCH(QPoint, place);
        store::AppState state;
        desktop::FakeDesktop desktop;
        QWidget panel;
        panel.setGeometry(300, 200, 200, 100);
        QWidget borderlessPanel;
        borderlessPanel.setGeometry(50, 60, 200, 100);
        state.borderlessShown = borderless;
        frmASCASK prompt(state, desktop, desktop, desktop, withPanel ? &panel : nullptr, &borderlessPanel);
        prompt.show();
        // Left from the bordered panel's frame, top from the frame of the panel in use.
        if (withPanel)
            place += QPoint(panel.frameGeometry().left(),
                            (borderless ? borderlessPanel : panel).frameGeometry().top());
        else
            place.setX((1024 - prompt.width()) / 2);
        QCOMPARE(desktop.journal().filter("topmost"),
                 QStringList{QStringLiteral("topmost \"frmASCASK\" %1,%2 %3x19 on")
                                 .arg(place.x())
                                 .arg(place.y())
                                 .arg(prompt.width())});
        prompt.close();
    }

    void codeTakesDigitsOnly() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        frmASCASK prompt(state, desktop, desktop, desktop);
        prompt.show();
        QVERIFY(state.dialogOpen);
        QCOMPARE(prompt.answer(), std::nullopt); // nothing confirmed at the opening
        QTest::keyClicks(prompt.txt, "1a2");
        QCOMPARE(prompt.txt->text(), QStringLiteral("12"));
        QCOMPARE(beeps(desktop), 1);
        QTest::keyClick(prompt.txt, Qt::Key_Backspace);
        QCOMPARE(prompt.txt->text(), QStringLiteral("1"));
        QTest::keyClicks(prompt.txt, " -.");
        QCOMPARE(beeps(desktop), 4);
        QTest::keyClick(prompt.txt, Qt::Key_Escape); // a key like any other: beep, stays open
        QCOMPARE(beeps(desktop), 5);
        QVERIFY(prompt.isVisible());
        QTest::keyClick(prompt.txt, Qt::Key_Left); // editing keys work
        QTest::keyClicks(prompt.txt, "2");
        QCOMPARE(prompt.txt->text(), QStringLiteral("21"));
        QCOMPARE(beeps(desktop), 5);
        // A paste brings what keys cannot: only the digits are kept.
        prompt.txt->setText("6x5");
        QCOMPARE(prompt.txt->text(), QStringLiteral("65"));
        QCOMPARE(beeps(desktop), 6);

        QTest::keyClick(prompt.txt, Qt::Key_Return);
        QVERIFY(!prompt.isVisible());
        QCOMPARE(prompt.answer(), std::optional<QString>(QStringLiteral("65")));
        QVERIFY(!state.dialogOpen);
    }

    void codeAbove255IsCleared() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        frmASCASK prompt(state, desktop, desktop, desktop);
        prompt.show();
        QTest::keyClicks(prompt.txt, "25");
        QTest::keyClicks(prompt.txt, "5");
        QCOMPARE(prompt.txt->text(), QStringLiteral("255"));
        QCOMPARE(beeps(desktop), 0);
        prompt.txt->clear();
        QTest::keyClicks(prompt.txt, "30");
        QTest::keyClicks(prompt.txt, "0");
        QCOMPARE(prompt.txt->text(), QString());
        QCOMPARE(beeps(desktop), 1);
        QTest::keyClick(prompt.txt, Qt::Key_Enter); // keypad Enter
        QCOMPARE(prompt.answer(), std::optional<QString>(QString()));
    }

    void codeClosedWithoutEnter() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        frmASCASK prompt(state, desktop, desktop, desktop);
        prompt.show();
        QTest::keyClicks(prompt.txt, "65");
        prompt.close(); // the close box
        QCOMPARE(prompt.answer(), std::nullopt);
        QVERIFY(!state.dialogOpen);
    }

    // --------------------------------------------------------------- frmInput

    void textForm() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        frmInput prompt(state, desktop, desktop);
        QCOMPARE(prompt.objectName(), QStringLiteral("frmInput"));
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Text input"));
        QCOMPARE(prompt.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        auto* txt = prompt.findChild<QLineEdit*>("txt");
        auto* ok = prompt.findChild<QPushButton*>("cmdMain(0)");
        auto* cancel = prompt.findChild<QPushButton*>("cmdMain(1)");
        QVERIFY(txt && ok && cancel);
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(prompt.minimumSize(), QSize(312, 71));
        QCOMPARE(prompt.maximumSize(), QSize(312, 71));
        prompt.show();
        // Centred by its frame, 2 pixels each side offscreen.
        QCOMPARE(desktop.journal().filter("topmost"), QStringList{"topmost \"frmInput\" 354,346 312x71 on"});
        QVERIFY(txt->geometry().bottom() < ok->geometry().top()); // the box above the buttons
    }

    void textButtons_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<std::optional<QString>>("result");
        QTest::newRow("OK") << "ok" << std::optional<QString>("Dear Sir");
        QTest::newRow("Enter is OK") << "enter" << std::optional<QString>("Dear Sir");
        QTest::newRow("Cancel") << "cancel" << std::optional<QString>();
        QTest::newRow("close box") << "close" << std::optional<QString>();
    }
    void textButtons() {
        QFETCH(QString, how);
        QFETCH(std::optional<QString>, result);
        store::AppState state;
        desktop::FakeDesktop desktop;
        frmInput prompt(state, desktop, desktop);
        prompt.show();
        QVERIFY(state.dialogOpen);
        QCOMPARE(prompt.answer(), std::nullopt);
        QTest::keyClicks(prompt.txt, "Dear Sir");
        if (how == "ok")
            QTest::mouseClick(prompt.cmdMain[0], Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(prompt.txt, Qt::Key_Return);
        else if (how == "cancel")
            QTest::mouseClick(prompt.cmdMain[1], Qt::LeftButton);
        else
            prompt.close();
        QVERIFY(!prompt.isVisible());
        QCOMPARE(prompt.answer(), result);
        QCOMPARE(prompt.txt->text(), QStringLiteral("Dear Sir")); // Enter was not typed into it
        QVERIFY(!state.dialogOpen);
    }

    // A prompt that opens while another window holds dialogOpen gives back what it found: the flag
    // stays set for that window, and goes when that one closes.
    void promptsGiveBackTheFlagTheyFound() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        std::optional<store::FlagScope> otherDialog(std::in_place, state.dialogOpen);
        {
            frmInput text(state, desktop, desktop);
            text.show();
            text.close();
            QVERIFY(state.dialogOpen);
            frmASCASK code(state, desktop, desktop, desktop);
            code.show();
            code.close();
            QVERIFY(state.dialogOpen);
        }
        otherDialog.reset();
        QVERIFY(!state.dialogOpen);
    }

    // --------------------------------------------------------------- a run with the real prompts

    void runAsksForACode() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        const desktop::WindowId target = desktop.addWindow("Editor", true);
        state.windowHistory[0] = target;
        PromptShell shell(state, desktop);
        assign::AssignRunner runner(state, desktop, shell);
        state.store.button(0, 0).leftAssign = "{/SEND.ASC.ASK}{/SEND.TEXT.ASK}";
        bool dialogOpenMeanwhile = false;
        whenModal("frmASCASK", [&](QWidget* code) {
            dialogOpenMeanwhile = state.dialogOpen;
            auto* txt = code->findChild<QLineEdit*>("txt");
            QTest::keyClicks(txt, "65");
            QTest::keyClick(txt, Qt::Key_Return);
            whenModal("frmInput", [](QWidget* text) {
                QTest::keyClicks(text->findChild<QLineEdit*>("txt"), "b+c");
                QTest::mouseClick(text->findChild<QPushButton*>("cmdMain(0)"), Qt::LeftButton);
            });
        });
        runner.playClick(0, 1, 0);
        QVERIFY(dialogOpenMeanwhile);
        QVERIFY(!state.dialogOpen);
        QCOMPARE(desktop.journal().filter("keys"), (QStringList{"keys \"A\" wait", "keys \"b+c\" wait"}));
    }
};

QTEST_MAIN(tst_prompts)
#include "tst_prompts.moc"
