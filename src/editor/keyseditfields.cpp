// The button the Keys Edit window shows: its six fields in the boxes (FillDates and the boxes' change
// events), the colours with their steppers and the picker, the tools (their logic: buttontools.h)
// and the switch between the left and the right assign.

#include "frmOptKeys.h"

#include "assignbox.h"
#include "buttonfields.h"
#include "buttontools.h"
#include "frmColor.h"
#include "keyseditform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>

namespace editor {

using namespace keysedit;

store::ButtonRecord& frmOptKeys::button() {
    return m_state.store.button(m_state.currentProfile,
                                std::clamp(m_state.currentButton, 0, store::kButtonCount - 1));
}

QString& frmOptKeys::shownAssign() {
    store::ButtonRecord& b = button();
    return m_state.currentSide == 2 ? b.rightAssign : b.leftAssign;
}

void frmOptKeys::setAssignBox(const QString& assign) {
    const QString shown = shownForm(assign);
    if (boxText(*txtStore) != shown) txtStore->setPlainText(shown);
    txtStore->moveCursor(QTextCursor::End);
}

QString frmOptKeys::assignBoxText() const {
    return storedForm(boxText(*txtStore));
}

void frmOptKeys::FillDates() {
    m_filling = true;
    const store::ButtonRecord b = button();
    {
        const QSignalBlocker blockName(txtButtText);
        const QSignalBlocker blockTip(txtTTT);
        const QSignalBlocker blockAssign(txtStore);
        txtButtText->setText(b.caption);
        txtTTT->setText(b.toolTip);
        // A long text shows from its beginning.
        txtButtText->setCursorPosition(0);
        txtTTT->setCursorPosition(0);
        setAssignBox(m_state.currentSide == 2 ? b.rightAssign : b.leftAssign);
    }
    // Each box's change writes its value back and refreshes the panel button.
    txtButtText_Change();
    txtTTT_Change();
    txtStore_Change();
    m_filling = false;
    ShowColorSample();
    m_memory.toolUndo = ButtonFields{};
    lblLeftRight->setText(m_state.currentSide == 2 ? QStringLiteral("Right") : QStringLiteral("Left"));
    UpdateToolState();
}

void frmOptKeys::ShowColorSample() {
    const store::ButtonRecord& b = button();
    const int back = colourIndexOf(b.backColorIndex);
    const int fore = colourIndexOf(b.fontColorIndex);
    QPalette p = lblColor->palette();
    p.setColor(QPalette::Window, paletteColour(m_state.store.palette, back));
    p.setColor(QPalette::WindowText, paletteColour(m_state.store.palette, fore));
    lblColor->setPalette(p);
    lblColor->setAutoFillBackground(true);
    lblColorNo[0]->setText(QString::number(back + 1));
    lblColorNo[1]->setText(QString::number(fore + 1));
}

void frmOptKeys::UpdateToolState() {
    if (m_recorder.recording()) return;
    const store::ButtonRecord& b = button();
    const QString& other = m_state.currentSide == 2 ? b.leftAssign : b.rightAssign;
    const QString assignShown = boxText(*txtStore);
    ButtonFields shown{txtButtText->text(),   txtTTT->text(),       assignShown, other,
                       lblColorNo[0]->text(), lblColorNo[1]->text()};
    const ToolState state = toolState(shown, b, m_memory);
    cmdTool[0]->setEnabled(state.deleteCutCopy);
    cmdTool[3]->setEnabled(state.deleteCutCopy);
    cmdTool[1]->setEnabled(state.deleteCutCopy);
    cmdTool[4]->setEnabled(state.undo);
    cmdTool[2]->setEnabled(state.paste);
    const bool empty = assignShown.isEmpty();
    cmdRec->setEnabled(empty);
    lblRecAction->setText(empty ? QStringLiteral("Free") : QStringLiteral("Full"));
    const bool normal = !isMaximized();
    for (QToolButton* b2 : {cmdSize[0], cmdSize[1], cmdPos[0], cmdPos[1]})
        b2->setEnabled(normal);
}

void frmOptKeys::txtButtText_Change() {
    button().caption = txtButtText->text();
    m_shell.showEditedButton(m_state.currentButton);
    UpdateToolState();
}

void frmOptKeys::txtTTT_Change() {
    button().toolTip = txtTTT->text();
    m_shell.showEditedButton(m_state.currentButton);
    UpdateToolState();
}

void frmOptKeys::txtStore_Change() {
    // The box shows line breaks as LF: an assign whose shown form is unchanged keeps its own line
    // ends (a lone CR or LF stays what it was).
    QString& assign = shownAssign();
    if (shownForm(assign) != boxText(*txtStore)) assign = assignBoxText();
    if (txtStore->hasFocus()) updateAssignCheck();
    if (!m_filling) UpdateToolState();
}

void frmOptKeys::focusName() {
    txtButtText->setFocus();
}

// ==================================================================== colours

void frmOptKeys::cmdColor_Click(int index) {
    QString& f = index % 2 == 0 ? button().backColorIndex : button().fontColorIndex;
    int value = colourIndexOf(f);
    if (index < 2) {
        value = value + 1;
        if (value == store::kPaletteSize) value = 0;
    } else {
        value = value - 1;
        if (value == -1) value = store::kPaletteSize - 1;
    }
    f = QString::number(value);
    ShowColorSample();
    m_shell.showEditedButton(m_state.currentButton);
    UpdateToolState();
    focusName();
}

void frmOptKeys::cmdColReq_Click(int index) {
    QLabel* label = lbl.at(static_cast<std::size_t>(index));
    setTextColour(*label, kHintColour);
    {
        const QRectF rect = rectTwips();
        frmColor picker(m_state, m_screen, m_stacking, m_memory, rect.topLeft(), this);
        const store::FlagScope open(m_state.dialogOpen);
        picker.exec();
    }
    if (m_memory.pickedColor >= 0) {
        (index == 0 ? button().backColorIndex : button().fontColorIndex) =
            QString::number(m_memory.pickedColor);
        ShowColorSample();
        m_shell.showEditedButton(m_state.currentButton);
        UpdateToolState();
    }
    label->setPalette(QPalette());
    focusName();
}

// ==================================================================== tools

void frmOptKeys::cmdTool_Click(int index) {
    const auto tool = static_cast<Tool>(index);
    runTool(tool, button(), m_memory);
    if (tool == Tool::Delete || tool == Tool::Cut) {
        m_shell.showEditedButton(m_state.currentButton);
        txtButtText->clear();
        txtTTT->clear();
        setAssignBox(QString());
    } else if (tool == Tool::Paste || tool == Tool::Undo) {
        reloadBoxes();
    }
    ShowColorSample();
    UpdateToolState();
    focusName();
}

void frmOptKeys::reloadBoxes() {
    const store::ButtonRecord b = button();
    txtButtText->setText(b.caption);
    txtTTT->setText(b.toolTip);
    setAssignBox(m_state.currentSide == 2 ? b.rightAssign : b.leftAssign);
    m_shell.showEditedButton(m_state.currentButton);
}

// ==================================================================== left and right

void frmOptKeys::cmdLeftRight_Click() {
    m_state.currentSide = m_state.currentSide == 1 ? 2 : 1;
    FillDates();
    focusName();
}

} // namespace editor
