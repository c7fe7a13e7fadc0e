// The aids of the Keys Edit window's assign box: the command list and the description of its
// selected entry, the key converter, rich paste, and the assign check in the box's tool tip (their
// logic: commandlist.h, assigncheck.h).

#include "frmOptKeys.h"

#include "assignbox.h"
#include "assigncheck.h"
#include "commandlist.h"
#include "editorlog.h"

#include "desktop/failures.h"
#include "desktop/keyevents.h"
#include "store/programpath.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace editor {

void frmOptKeys::insertAtCaret(const QString& text) {
    // As if typed at the caret, replacing the selection, but never through the key converter.
    QTextCursor cursor = txtStore->textCursor();
    cursor.insertText(shownForm(text));
    txtStore->setTextCursor(cursor);
}

void frmOptKeys::insertSelectedEntry() {
    txtStore->setFocus();
    const QListWidgetItem* item = lstOverview->currentItem();
    if (!item) return;
    insertAtCaret(insertionFor(item->text()));
}

void frmOptKeys::descriptionTick() {
    const int selected = lstOverview->currentRow();
    if (selected == m_descIndex) return;
    m_descIndex = selected;
    if (selected < 0) {
        lblCmdDesc->clear();
        return;
    }
    lblCmdDesc->clear();
    const std::optional<QString> description = describeEntryFromFile(
        lstOverview->item(selected)->text(), store::ProgramPath(QLatin1String(kCommandListFile)));
    lblCmdDesc->setText(description ? *description : QLatin1String(kNoHelpFile));
}

void frmOptKeys::richTick() {
    const desktop::Point at = m_input.getCursorPos();
    const QString x = QString::number(at.x);
    const QString y = QString::number(at.y);
    if (lblMxy[0]->text() != x) lblMxy[0]->setText(x);
    if (lblMxy[1]->text() != y) lblMxy[1]->setText(y);
    const bool rich = desktop::valueOrSkip(lcEditor(), "look for rich text", false, [this] {
        return m_clipboard.clipboardHasFormat(desktop::ClipFormat::RichText);
    });
    if (cmdPasteRick->isEnabled() != rich) cmdPasteRick->setEnabled(rich);
}

void frmOptKeys::cmdPasteRick_Click() {
    txtStore->setFocus();
    const QString rich = m_clipboard.clipboardText(desktop::ClipFormat::RichText);
    insertAtCaret(QStringLiteral("{/RICH.BEGIN}") + rich + QStringLiteral("{/RICH.END}"));
}

bool frmOptKeys::convertKey(QKeyEvent& event) {
    if (!chckConvert->isChecked()) return false;
    const std::optional<ConvertedKey> converted = convertedKey(desktop::virtualKeyOf(event, m_input));
    if (!converted) return false;
    insertAtCaret(QLatin1Char('{') + converted->token + QLatin1Char('}'));
    // The character this key would type goes with this very event; a key that types nothing yet (a
    // dead key) leaves the character to be dropped from the next one.
    m_swallowChar = event.text().isEmpty() ? converted->swallowChar : 0;
    if (converted->beep) desktop::skipFailure(lcEditor(), "beep", [this] { m_sound.beep(); });
    return true;
}

bool frmOptKeys::convertCaretKey(const desktop::NativeKeyPress& press) {
    // The key with code 220 gives {KEY.TAB} also where it is a dead key, which the toolkit's
    // composing would take before the assign box sees it (and turn "^" and "a" into "â"): the press
    // is taken here, before the toolkit has it.
    if (!chckConvert->isChecked() || press.window != windowHandle() || !txtStore->hasFocus()) return false;
    if (m_input.virtualKeyOfKey(press.nativeScanCode, 0) != kCaretKey) return false;
    const std::optional<ConvertedKey> converted = convertedKey(kCaretKey);
    if (!converted) return false;
    insertAtCaret(QLatin1Char('{') + converted->token + QLatin1Char('}'));
    m_swallowChar = 0;
    return true;
}

bool frmOptKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtStore) {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (chckConvert->isChecked() && convertedKey(desktop::virtualKeyOf(*key, m_input)))
                event->accept();
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            bool handled = false;
            desktop::containFailure(lcEditor(), "key converter", [&] { handled = convertKey(*key); });
            if (handled) return true;
            const int swallow = m_swallowChar;
            m_swallowChar = 0;
            if (swallow != 0 && !key->text().isEmpty() && key->text().at(0).unicode() == swallow) return true;
            break;
        }
        case QEvent::FocusIn:
            updateAssignCheck();
            break;
        case QEvent::FocusOut:
            txtStore->setToolTip(QString());
            txtStore->setAccessibleDescription(QString());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmOptKeys::updateAssignCheck() {
    const QString text = assignCheckText(checkAssign(shownAssign(), m_state.store));
    if (txtStore->toolTip() != text) txtStore->setToolTip(text);
    txtStore->setAccessibleDescription(text);
}

} // namespace editor
