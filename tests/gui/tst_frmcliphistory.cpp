// The Clip History window on the real panel controller (offscreen, fake desktop), opened with SH+F9:
// what the recording shows in its lists, choosing entries, typing with "Finish input with ENTER",
// overwrite mode, CLR's two clicks, the functions with Undo's swap, Remove and Replace through
// their dialogs, the place kept for the next opening.

#include "panelrig.h"

#include "assign/cliphistory.h"
#include "tools/frmClipHistory.h"
#include "tools/frmRemove.h"
#include "tools/frmReplace.h"
#include "tools/toolwindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using assign::AppWindow;
using guitest::PanelRig;
using tools::frmClipHistory;

namespace {

QStringList comboItems(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

QStringList listItems(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

/// Runs `answer` on the next modal dialog of type D once it is open.
template <class D> void whenOpen(std::function<void(D&)> answer) {
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) answer(*dialog);
    });
}

} // namespace

class tst_FrmClipHistory : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PanelRig> rig;

    /// Another program copies `text`; one tracking tick follows.
    void copy(const QString& text) {
        rig->desktop.clipboard() = desktop::FakeDesktop::Clipboard{};
        rig->desktop.clipboard().plainText = text;
        rig->c().tracker().tick();
    }
    QString clipboard() { return rig->desktop.clipboardText(); }

    frmClipHistory* open() {
        rig->key(Qt::Key_F9, Qt::ShiftModifier);
        auto* window = rig->c().windows().find<frmClipHistory>(AppWindow::ClipHistory);
        if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }

    /// Clicks function button `index` once the button check has run; false when it is disabled.
    [[nodiscard]] bool clickFunction(frmClipHistory& w, int index) {
        w.timChckButt_Timer();
        QPushButton& button = *w.cmdFunc[static_cast<std::size_t>(index)];
        if (!button.isEnabled()) return false;
        button.click();
        return true;
    }

private slots:
    void init() {
        rig = std::make_unique<PanelRig>();
        rig->state.store.preferences.clipHistoryRecording = 1;
        tools::registerToolWindows(rig->c().windows(), rig->c().windowContext());
        QVERIFY(rig->start());
        // The recording step runs in the waits of the window's functions, as the tracking tick would.
        rig->desktop.onPump([this] { rig->c().clipHistoryStep(); });
    }
    void cleanup() { rig.reset(); }

    void opensCollapsedWithTheHistoryAndShowsWhatIsRecorded() {
        copy(QStringLiteral("alpha"));
        copy(QStringLiteral("Beta"));
        frmClipHistory* w = open();
        QVERIFY(w);
        QVERIFY(rig->state.clipHistoryOpen);
        QCOMPARE(w->windowTitle(), QStringLiteral("Clip History [SH+F9]"));
        QCOMPARE(w->size(), QSize(632, 75)); // 9480 x 1125 twips
        QVERIFY(!w->expanded());
        QCOMPARE(comboItems(*w->cboHistory), (QStringList{"Beta", "alpha", ""}));
        QCOMPARE(w->cboHistory->currentText(), QStringLiteral("Beta"));
        // The first opening of the run: at the top edge of the screen, centred.
        QCOMPARE(w->frameGeometry().topLeft(), QPoint((1024 - w->frameGeometry().width()) / 2, 0));

        copy(QStringLiteral("gamma"));
        QCOMPARE(comboItems(*w->cboHistory), (QStringList{"gamma", "Beta", "alpha", ""}));
        QCOMPARE(listItems(*w->lstHistory), (QStringList{"", "Beta", "alpha", "gamma"}));
        // A text already in the history is shown, not added.
        copy(QStringLiteral("alpha"));
        QCOMPARE(w->cboHistory->currentText(), QStringLiteral("alpha"));
        QCOMPARE(w->cboHistory->count(), 4);

        w->cmdExpande->click();
        QCOMPARE(w->height(), 320); // 4800 twips
        QVERIFY(w->expanded());
        // A click in the sorted list puts the entry on the clipboard and collapses the window.
        QListWidgetItem* beta = w->lstHistory->findItems(QStringLiteral("Beta"), Qt::MatchExactly).value(0);
        QVERIFY(beta);
        w->lstHistory->setCurrentItem(beta);
        emit w->lstHistory->itemClicked(beta);
        QCOMPARE(clipboard(), QStringLiteral("Beta"));
        QVERIFY(!w->expanded());
        QVERIFY(w->lstHistory->selectedItems().isEmpty());
    }

    void longTextsShowCutAndComeBackWhole() {
        const QString common(assign::kShownHistoryLength, u'x');
        copy(common + QStringLiteral("older"));
        copy(common + QStringLiteral("newer"));
        copy(QStringLiteral("short"));
        frmClipHistory* w = open();
        QVERIFY(w);
        QCOMPARE(w->cboHistory->itemText(1), common);
        // Down in the combo chooses the next item: both long items give the newer entry.
        QTest::keyClick(w->cboHistory, Qt::Key_Down);
        QCOMPARE(w->cboHistory->currentIndex(), 1);
        QCOMPARE(clipboard(), common + QStringLiteral("newer"));
        QTest::keyClick(w->cboHistory, Qt::Key_Down);
        QCOMPARE(clipboard(), common + QStringLiteral("newer"));
    }

    void typingWaitsForEnter() {
        copy(QStringLiteral("abc"));
        frmClipHistory* w = open();
        QVERIFY(w);
        // Keys go to the combo, the focus widget, as in the running program (its line edit hands the
        // focus on to it).
        QLineEdit* edit = w->cboHistory->lineEdit();
        w->cboHistory->setFocus();
        edit->setCursorPosition(3);
        QTest::keyClicks(w->cboHistory, QStringLiteral("de"));
        w->timChckButt_Timer();
        QCOMPARE(w->windowTitle(), QStringLiteral("Finish input with ENTER"));
        QVERIFY(!w->cmdCLR->isEnabled());
        for (QPushButton* caret : w->Command1)
            QVERIFY(!caret->isEnabled());
        for (std::size_t i = 0; i < w->cmdFunc.size(); ++i)
            QVERIFY2(!w->cmdFunc[i]->isEnabled(), qPrintable(w->cmdFunc[i]->objectName()));
        QCOMPARE(clipboard(), QStringLiteral("abc"));

        QTest::keyClick(w->cboHistory, Qt::Key_Return);
        QCOMPARE(clipboard(), QStringLiteral("abcde"));
        w->timChckButt_Timer();
        QCOMPARE(w->windowTitle(), QStringLiteral("Clip History [SH+F9]"));
        QVERIFY(w->cmdFunc[frmClipHistory::CutLeft]->isEnabled());
        QVERIFY(w->cmdCLR->isEnabled());
        rig->c().clipHistoryStep();
        QCOMPARE(comboItems(*w->cboHistory), (QStringList{"abcde", "abc", ""}));

        // A change without a key (the line edit's own menu, an input method) waits for Enter too.
        edit->insert(QStringLiteral("!"));
        emit edit->textEdited(edit->text());
        w->timChckButt_Timer();
        QCOMPARE(w->windowTitle(), QStringLiteral("Finish input with ENTER"));
    }

    // With the recording switched off while the window is open, a confirmed text is in no entry of
    // the history: a function works on it as shown, and Undo brings it back.
    void aTextTheHistoryLacksIsNotLost() {
        copy(QStringLiteral("abc"));
        frmClipHistory* w = open();
        QVERIFY(w);
        rig->state.store.preferences.clipHistoryRecording = 0;
        w->cboHistory->setFocus();
        w->cboHistory->lineEdit()->setCursorPosition(3);
        QTest::keyClicks(w->cboHistory, QStringLiteral("de"));
        QTest::keyClick(w->cboHistory, Qt::Key_Return);
        rig->c().clipHistoryStep();
        QCOMPARE(clipboard(), QStringLiteral("abcde"));
        QVERIFY(clickFunction(*w, frmClipHistory::CutLeft));
        QCOMPARE(clipboard(), QStringLiteral("bcde"));
        QVERIFY(clickFunction(*w, frmClipHistory::Undo));
        QCOMPARE(clipboard(), QStringLiteral("abcde"));
    }

    void overwriteTakesThePlaceOfTheNextCharacter() {
        copy(QStringLiteral("abc"));
        frmClipHistory* w = open();
        QVERIFY(w);
        w->chckOver->click();
        QLineEdit* edit = w->cboHistory->lineEdit();
        edit->setCursorPosition(1);
        QTest::keyClicks(w->cboHistory, QStringLiteral("XY"));
        QCOMPARE(edit->text(), QStringLiteral("aXY"));
        // At the end there is nothing to take the place of: the typed character stays.
        QTest::keyClicks(w->cboHistory, QStringLiteral("Z"));
        QCOMPARE(edit->text(), QStringLiteral("aXYZ"));
        w->close();
        QTRY_VERIFY(!rig->c().windows().isOpen(AppWindow::ClipHistory));
        // The check box is remembered for the run.
        w = open();
        QVERIFY(w);
        QVERIFY(w->chckOver->isChecked());
    }

    void clrWithTwoRealEntriesNeedsTwoClicks() {
        copy(QStringLiteral("one"));
        copy(QStringLiteral("two"));
        frmClipHistory* w = open();
        QVERIFY(w);
        w->timChckButt_Timer();
        w->cmdCLR->click();
        QCOMPARE(w->cboHistory->count(), 0);
        QCOMPARE(w->lstHistory->count(), 0);
        QCOMPARE(rig->c().clipHistory().clipHistory, QStringList{QString()});
        QCOMPARE(clipboard(), QStringLiteral("two"));
        // The next tick brings the clipboard text back: it and the empty entry.
        rig->c().tracker().tick();
        QCOMPARE(comboItems(*w->cboHistory), (QStringList{"two", ""}));
        w->timChckButt_Timer();
        w->cmdCLR->click();
        QVERIFY(!rig->desktop.clipboardHasFormat(desktop::ClipFormat::PlainText));
        rig->c().tracker().tick();
        QCOMPARE(w->cboHistory->count(), 0);
        QCOMPARE(w->lstHistory->count(), 0);
    }

    void clrWithOneRealEntryClearsTheClipboardAtOnce() {
        copy(QStringLiteral("only"));
        frmClipHistory* w = open();
        QVERIFY(w);
        w->timChckButt_Timer();
        w->cmdCLR->click();
        QVERIFY(!rig->desktop.clipboardHasFormat(desktop::ClipFormat::PlainText));
        QCOMPARE(rig->c().clipHistory().clipHistory, QStringList{QString()});
    }

    void functionsChangeTheClipboardAndUndoSwaps() {
        copy(QStringLiteral(" Mixed Case "));
        frmClipHistory* w = open();
        QVERIFY(w);
        w->timChckButt_Timer();
        QVERIFY(!w->cmdFunc[frmClipHistory::Undo]->isEnabled());

        QVERIFY(clickFunction(*w, frmClipHistory::Upper)); // the runner's built-in assign 11
        QCOMPARE(clipboard(), QStringLiteral(" MIXED CASE "));
        QCOMPARE(w->cboHistory->currentText(), QStringLiteral(" MIXED CASE "));
        QCOMPARE(w->cboHistory->lineEdit()->cursorPosition(), 0);

        QVERIFY(clickFunction(*w, frmClipHistory::Undo));
        QCOMPARE(clipboard(), QStringLiteral(" Mixed Case "));
        QVERIFY(clickFunction(*w, frmClipHistory::Undo));
        QCOMPARE(clipboard(), QStringLiteral(" MIXED CASE "));

        QVERIFY(clickFunction(*w, frmClipHistory::Trim));
        QCOMPARE(clipboard(), QStringLiteral("MIXED CASE"));
        QVERIFY(clickFunction(*w, frmClipHistory::CutLeft));
        QCOMPARE(clipboard(), QStringLiteral("IXED CASE"));
        QVERIFY(clickFunction(*w, frmClipHistory::CutRight));
        QCOMPARE(clipboard(), QStringLiteral("IXED CAS"));
        // After Cut Rght the caret stands at the end.
        QCOMPARE(w->cboHistory->lineEdit()->cursorPosition(), 8);
        QVERIFY(clickFunction(*w, frmClipHistory::Lower));
        QCOMPARE(clipboard(), QStringLiteral("ixed cas"));
        QCOMPARE(comboItems(*w->cboHistory).mid(0, 2), (QStringList{"ixed cas", "IXED CAS"}));
    }

    void removeAndReplaceGoThroughTheirDialogs() {
        rig->state.store.replace.replacePatterns = {QStringLiteral("old"), QString(), QString(), QString()};
        copy(QStringLiteral("Banana"));
        frmClipHistory* w = open();
        QVERIFY(w);

        bool hideLockWhileOpen = false;
        QString shown;
        bool caseTicked = false;
        whenOpen<tools::frmRemove>([&](tools::frmRemove& d) {
            hideLockWhileOpen = rig->state.hideLock;
            shown = d.lblText->text();
            caseTicked = d.chckCase->isChecked();
            d.chckCase->click();
            d.txtToRemove->setText(QStringLiteral("a"));
            d.cmdMain[0]->click();
        });
        QVERIFY(clickFunction(*w, frmClipHistory::Remove));
        QVERIFY(hideLockWhileOpen);
        QVERIFY(!rig->state.hideLock);
        QCOMPARE(shown, QStringLiteral("Banana"));
        QVERIFY(caseTicked);
        QCOMPARE(clipboard(), QStringLiteral("Bnn"));

        // The next opening shows the string last removed, with the case box ticked again.
        caseTicked = false;
        whenOpen<tools::frmRemove>([&](tools::frmRemove& d) {
            shown = d.txtToRemove->text();
            caseTicked = d.chckCase->isChecked();
            d.cmdMain[1]->click();
        });
        QVERIFY(clickFunction(*w, frmClipHistory::Remove));
        QCOMPARE(shown, QStringLiteral("a"));
        QVERIFY(caseTicked);
        QCOMPARE(clipboard(), QStringLiteral("Bnn"));

        // Cancel stores nothing, yet the unchanged text goes on the clipboard.
        rig->desktop.clearJournal();
        whenOpen<tools::frmReplace>([](tools::frmReplace& d) {
            d.txtReplace[0]->setText(QStringLiteral("n"));
            d.cmdMain[1]->click();
        });
        QVERIFY(clickFunction(*w, frmClipHistory::Replace));
        QVERIFY(rig->desktop.journal().contains(QStringLiteral("clipboard text \"Bnn\"")));
        QCOMPARE(rig->state.store.replace.replacePatterns[0], QStringLiteral("old"));

        const int saves = rig->saves;
        whenOpen<tools::frmReplace>([](tools::frmReplace& d) {
            d.txtReplace[0]->setText(QStringLiteral("n"));
            d.txtTo[0]->setText(QStringLiteral("N"));
            d.chckOn[1]->click();
            d.txtReplace[1]->setText(QStringLiteral("N"));
            d.txtTo[1]->setText(QStringLiteral("nn"));
            d.cmdMain[0]->click();
        });
        QVERIFY(clickFunction(*w, frmClipHistory::Replace));
        QCOMPARE(clipboard(), QStringLiteral("Bnnnn"));
        QCOMPARE(rig->saves, saves + 1);
        const store::ReplaceSettings& s = rig->state.store.replace;
        QCOMPARE(s.replacePatterns[1], QStringLiteral("N"));
        QCOMPARE(s.replaceTexts[1], QStringLiteral("nn"));
        QCOMPARE(s.replaceOn, (std::array<int, 4>{1, 1, 0, 0}));
    }

    void replaceDialogKeepsOnePairOn() {
        rig->state.store.replace.replaceOn = {0, 0, 1, 0};
        rig->state.store.replace.replaceCaseSensitive = 0;
        tools::ToolMemory memory;
        tools::frmReplace d(rig->state, rig->desktop, rig->desktop, memory, {});
        QVERIFY(!d.chckCase->isChecked());
        QVERIFY(d.txtReplace[2]->isEnabled());
        QVERIFY(!d.txtReplace[0]->isEnabled() && !d.txtTo[1]->isEnabled());
        // Unticking the last pair that is on ticks "On #1" again at once.
        d.chckOn[2]->click();
        QVERIFY(d.chckOn[0]->isChecked());
        QVERIFY(d.txtReplace[0]->isEnabled() && d.txtTo[0]->isEnabled());
        QVERIFY(!d.txtReplace[2]->isEnabled());
        d.txtReplace[0]->setText(QStringLiteral("x"));
        d.chckOn[3]->click();
        d.cmdCLR->click();
        QVERIFY(d.txtReplace[0]->text().isEmpty());
        QVERIFY(d.chckOn[0]->isChecked() && !d.chckOn[3]->isChecked());
    }

    void reopensCollapsedWhereItWasClosed() {
        frmClipHistory* w = open();
        QVERIFY(w);
        w->cmdExpande->click();
        w->move(200, 150);
        w->cmdOK->click();
        QVERIFY(!rig->state.clipHistoryOpen);
        QTRY_VERIFY(!rig->c().windows().isOpen(AppWindow::ClipHistory));
        w = open();
        QVERIFY(w);
        QCOMPARE(w->pos(), QPoint(200, 150));
        QVERIFY(!w->expanded());
    }

    void secretOnTheClipboardIsNotShown() {
        rig->desktop.clipboard().plainText = QStringLiteral("hunter2");
        rig->desktop.clipboard().markedSecret = true;
        rig->c().tracker().tick();
        frmClipHistory* w = open();
        QVERIFY(w);
        QCOMPARE(w->cboHistory->currentText(), QString());
        QCOMPARE(comboItems(*w->cboHistory), QStringList{QString()});
    }
};

QTEST_MAIN(tst_FrmClipHistory)
#include "tst_frmcliphistory.moc"
