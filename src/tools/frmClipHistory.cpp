#include "frmClipHistory.h"

#include "frmRemove.h"
#include "frmReplace.h"
#include "toolplace.h"
#include "toolwindows.h"

#include "assign/cliphistory.h"
#include "desktop/failures.h"
#include "desktop/units.h"
#include "dialogs/textbox.h"
#include "dialogs/windowplace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace tools {

namespace {

constexpr const char* kCaption = "Clip History [SH+F9]";
constexpr const char* kInputCaption = "Finish input with ENTER";

/// The built-in assigns of the runner for Trim, Upper and Lower (the shift argument of playClick).
constexpr int kBuiltInTrim = 10;
constexpr int kBuiltInUpper = 11;
constexpr int kBuiltInLower = 12;

struct FunctionButton {
    const char* caption;
    const char* toolTip;
};
// cmdFunc(0) .. cmdFunc(7).
constexpr std::array<FunctionButton, 8> kFunctions{{
    {"Cut &Left", " Cut one char from left "},
    {"Cut &Rght", " Cut one char from right "},
    {"Un&do", " Undo "},
    {"&Trim", " Cut spaces and CR from left and right "},
    {"&Upper", " Convert to upper cases "},
    {"&Lower", " Convert to lower cases "},
    {"Re&move", " Remove chars "},
    {"Re&place", " Replace chars "},
}};
// Left to right in the row of buttons: Cut Left, Cut Rght, Trim, Upper, Lower, Remove, Replace, Undo.
constexpr std::array<int, 8> kFunctionOrder{0, 1, 3, 4, 5, 6, 7, 2};

// The layout, in twips.
constexpr int kMargin = 60;
constexpr int kTopRow = 60;
constexpr int kTopRowHeight = 390;
constexpr int kButtonRow = 540;
constexpr int kButtonHeight = 360;
constexpr int kGap = 30;
constexpr int kComboWidth = 7380;
constexpr int kExpandLeft = kMargin + kComboWidth + kGap; // lblExpRahmen
constexpr int kExpandWidth = 420;
constexpr int kClrLeft = kExpandLeft + kExpandWidth + kGap;
constexpr int kClrWidth = 660;
constexpr int kOkLeft = kClrLeft + kClrWidth + kGap;
constexpr int kOkWidth = 720;
constexpr int kCaretWidth = 420;
constexpr int kFunctionWidth = 840;
constexpr int kListTop = 1005;

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::Kind;

QString withoutAccessMark(const QString& caption) {
    return QString(caption).remove(u'&');
}

/// The combo's row, the row of buttons under it, and the sorted list shown when expanded.
std::vector<Control> historyForm() {
    std::vector<Control> rows;
    rows.push_back({.name = u"cboHistory"_s,
                    .kind = Kind::Combo,
                    .place = {kMargin, kTopRow, kComboWidth, kTopRowHeight},
                    .role = u"Clip history"_s,
                    .fit = desktop::Fit::None});
    rows.push_back({.name = u"lblExpRahmen"_s,
                    .kind = Kind::Label,
                    .place = {kExpandLeft, kTopRow, kExpandWidth, kTopRowHeight},
                    .role = u"Expand frame"_s});
    rows.push_back({.name = u"cmdExpande"_s,
                    .kind = Kind::ToolButton,
                    .place = {15, 15, desktop::less(30), desktop::less(30)},
                    .parent = u"lblExpRahmen"_s,
                    .toolTip = u" View sorted history list "_s,
                    .role = u"View sorted history list"_s});
    rows.push_back(
        {.name = u"cmdCLR"_s,
         .kind = Kind::Button,
         .caption = u"&CLR"_s,
         .place = {kClrLeft, kTopRow, kClrWidth, kTopRowHeight},
         .toolTip = u" 1st click will clear the history list, 2nd click will clear the clipboard "_s,
         .role = u"CLR"_s});
    rows.push_back({.name = u"cmdOK"_s,
                    .kind = Kind::Button,
                    .caption = u"&OK"_s,
                    .place = {kOkLeft, kTopRow, kOkWidth, kTopRowHeight},
                    .toolTip = u" Close Clip History (dates will not be deleted) "_s,
                    .role = u"OK"_s});

    int left = kMargin;
    const std::array<QString, 2> caretCaptions{u"| <"_s, u"> |"_s};
    const std::array<QString, 2> caretTips{u" Cursor to left "_s, u" Cursor to right "_s};
    for (std::size_t i = 0; i < caretCaptions.size(); ++i) {
        rows.push_back({.name = desktop::indexed("Command1", static_cast<int>(i)),
                        .kind = Kind::Button,
                        .caption = caretCaptions[i],
                        .place = {left, kButtonRow, kCaretWidth, kButtonHeight},
                        .toolTip = caretTips[i],
                        .role = caretTips[i].trimmed()});
        left += kCaretWidth + kGap;
    }
    for (const int i : kFunctionOrder) {
        const FunctionButton& f = kFunctions[static_cast<std::size_t>(i)];
        const QString caption = QString::fromLatin1(f.caption);
        rows.push_back({.name = desktop::indexed("cmdFunc", i),
                        .kind = Kind::Button,
                        .caption = caption,
                        .place = {left, kButtonRow, kFunctionWidth, kButtonHeight},
                        .toolTip = QString::fromLatin1(f.toolTip),
                        .role = withoutAccessMark(caption)});
        left += kFunctionWidth + kGap;
    }
    // The box takes the rest of the row.
    rows.push_back({.name = u"chckOver"_s,
                    .kind = Kind::CheckBox,
                    .caption = u"Over&write"_s,
                    .place = {left + kGap, kButtonRow, desktop::less(left + kGap + kMargin), kButtonHeight},
                    .toolTip = u" Overwrite chars while writing in the clipboard combo "_s,
                    .role = u"Overwrite"_s});
    rows.push_back({.name = u"lstHistory"_s,
                    .kind = Kind::List,
                    .place = {kMargin, kListTop, desktop::less(2 * kMargin),
                              frmClipHistory::kExpandedHeight - kListTop - kMargin},
                    .role = u"Sorted history"_s,
                    .fit = desktop::Fit::None});
    return rows;
}

} // namespace

frmClipHistory::frmClipHistory(const dialogs::WindowContext& context, ToolMemory& memory)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      m_context(context), m_state(context.state), m_clips(context.clipHistory),
      m_screen(context.desktop.screen), m_clipboard(context.desktop.clipboard),
      m_stacking(context.widgets.stacking), m_memory(memory), m_form(*this, historyForm()) {
    setObjectName(QStringLiteral("frmClipHistory"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setAttribute(Qt::WA_AlwaysShowToolTips);

    cboHistory = m_form.get<QComboBox>(u"cboHistory"_s);
    dialogs::holdAnyLength(*cboHistory->lineEdit());
    cboHistory->setInsertPolicy(QComboBox::NoInsert);
    cboHistory->setCompleter(nullptr);
    cboHistory->setMaxVisibleItems(20);
    QFont courier(QStringLiteral("Courier"), 12, QFont::Bold);
    courier.setStyleHint(QFont::TypeWriter);
    cboHistory->setFont(courier);
    // The combo is the focus widget (its line edit hands the focus on to it): the keys a user types
    // come to the combo, which passes them to the line edit directly, past any filter on the line
    // edit. So the window watches the combo's keys; a change that comes in without a key (an input
    // method, the line edit's own menu) counts as typing too.
    cboHistory->installEventFilter(this);
    connect(cboHistory->lineEdit(), &QLineEdit::textEdited, this, [this] { startInput(); });
    connect(cboHistory, &QComboBox::activated, this, [this] {
        desktop::containFailure(lcToolWindows(), "choose from the history", [this] { cboHistory_Click(); });
    });

    lblExpRahmen = m_form.get<QLabel>(u"lblExpRahmen"_s);
    lblExpRahmen->setFrameStyle(QFrame::Box | QFrame::Plain);
    cmdExpande = m_form.get<QToolButton>(u"cmdExpande"_s);
    cmdExpande->setArrowType(Qt::DownArrow);
    cmdExpande->setAutoRaise(true);
    connect(cmdExpande, &QToolButton::clicked, this, [this] { cmdExpande_Click(); });

    cmdCLR = m_form.get<QPushButton>(u"cmdCLR"_s);
    connect(cmdCLR, &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcToolWindows(), "CLR", [this] { cmdCLR_Click(); }); });
    cmdOK = m_form.get<QPushButton>(u"cmdOK"_s);
    connect(cmdOK, &QPushButton::clicked, this, [this] { close(); });

    for (std::size_t i = 0; i < Command1.size(); ++i) {
        const int index = static_cast<int>(i);
        Command1[i] = m_form.get<QPushButton>(desktop::indexed("Command1", index));
        connect(Command1[i], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
    }
    for (std::size_t i = 0; i < cmdFunc.size(); ++i) {
        const int index = static_cast<int>(i);
        cmdFunc[i] = m_form.get<QPushButton>(desktop::indexed("cmdFunc", index));
        connect(cmdFunc[i], &QPushButton::clicked, this, [this, index] {
            desktop::containFailure(lcToolWindows(), "clip history function", [&] { cmdFunc_Click(index); });
        });
    }

    chckOver = m_form.get<QCheckBox>(u"chckOver"_s);
    connect(chckOver, &QCheckBox::clicked, this, [this](bool checked) {
        m_memory.historyOverwrite = checked ? 1 : 0;
        Command1_Click(0);
    });

    lstHistory = m_form.get<QListWidget>(u"lstHistory"_s);
    lstHistory->setSortingEnabled(true);
    lstHistory->setTextElideMode(Qt::ElideRight);
    connect(lstHistory, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        desktop::containFailure(lcToolWindows(), "choose from the sorted history",
                                [&] { lstHistory_Click(item); });
    });
    connect(lstHistory, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        desktop::containFailure(lcToolWindows(), "choose from the sorted history",
                                [&] { lstHistory_Click(item); });
    });

    timChckButt.setObjectName(QStringLiteral("timChckButt"));
    timChckButt.setInterval(100);
    connect(&timChckButt, &QTimer::timeout, this, [this] { timChckButt_Timer(); });

    // Load: collapsed, the history (a single empty entry when nothing was recorded yet) in both lists.
    setHeight(kCollapsedHeight);
    assign::ensureClipHistory(m_clips);
    fillLists();
    // A password manager's secret on the clipboard is not shown.
    desktop::skipFailure(lcToolWindows(), "show the clipboard text", [this] {
        const QString text = m_clipboard.clipboardMarkedSecret() ? QString() : m_clipboard.clipboardText();
        cboHistory->setEditText(assign::shownHistoryText(text));
    });
    chckOver->setChecked(m_memory.historyOverwrite == 1);
    timChckButt_Timer();
    timChckButt.start();
}

frmClipHistory::~frmClipHistory() {
    m_state.clipHistoryOpen = false;
}

void frmClipHistory::setHeight(int twips) {
    m_height = twips;
    lstHistory->setVisible(twips != kCollapsedHeight);
    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {kWidth, static_cast<double>(twips)});
    setFixedSize(units.toPixels(size.width(), size.height()));
}

bool frmClipHistory::expanded() const {
    return m_height != kCollapsedHeight;
}

void frmClipHistory::fillLists() {
    cboHistory->clear();
    lstHistory->clear();
    for (const QString& entry : m_clips.clipHistory) {
        const QString shown = assign::shownHistoryText(entry);
        cboHistory->addItem(shown);
        lstHistory->addItem(shown);
    }
}

void frmClipHistory::showRecorded() {
    bool same = cboHistory->count() == m_clips.clipHistory.size();
    for (int i = 0; same && i < cboHistory->count(); ++i)
        same = cboHistory->itemText(i) == assign::shownHistoryText(m_clips.clipHistory.at(i));
    if (!same) fillLists();
    const QString shown = assign::shownHistoryText(m_clips.lastClipText);
    if (cboHistory->currentText() != shown) {
        cboHistory->setEditText(shown);
        cboHistory->lineEdit()->setCursorPosition(0);
    }
}

void frmClipHistory::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_state.clipHistoryOpen) return;
    // The first showing: at the top edge of the screen, centred, when it opens the first time in this
    // run; where it was closed the last time otherwise.
    const desktop::Units units(m_screen);
    const RememberedPlace remembered = m_memory.clipHistoryPlace;
    const bool first = remembered.left <= 0 && remembered.top <= 0;
    const auto frameAt = [first, remembered, units](const QSize& frame) {
        if (first) return QPoint(units.centredOnScreen(frame).left(), 0);
        return QPoint(units.toPixels(remembered.left), units.toPixels(remembered.top));
    };
    dialogs::placeTopmost(m_stacking, *this, QRect(frameAt(frameGeometry().size()), size()));
    dialogs::keepFrameAt(*this, frameAt);
    m_state.clipHistoryOpen = true;
    Command1_Click(0);
}

void frmClipHistory::closeEvent(QCloseEvent* event) {
    const desktop::Units units(m_screen);
    const QPoint at = frameGeometry().topLeft();
    m_memory.clipHistoryPlace = RememberedPlace{static_cast<std::int16_t>(qRound(units.toTwips(at.x()))),
                                                static_cast<std::int16_t>(qRound(units.toTwips(at.y())))};
    m_state.clipHistoryOpen = false;
    m_inputPending = false;
    timChckButt.stop();
    event->accept();
}

void frmClipHistory::Command1_Click(int index) {
    cboHistory->setFocus();
    QLineEdit* edit = cboHistory->lineEdit();
    if (index == 0) edit->setCursorPosition(0);
    if (index == 1) edit->setCursorPosition(static_cast<int>(edit->text().size()));
}

void frmClipHistory::putOnClipboard(const QString& text) {
    desktop::skipFailure(lcToolWindows(), "put the text on the clipboard",
                         [&] { m_clipboard.setClipboardText(text); });
}

void frmClipHistory::cboHistory_Click() {
    m_inputPending = false;
    putOnClipboard(assign::findHistoryEntry(m_clips, cboHistory->currentText()));
    Command1_Click(0);
}

void frmClipHistory::lstHistory_Click(QListWidgetItem* item) {
    if (!item || !item->isSelected()) return;
    putOnClipboard(assign::findHistoryEntry(m_clips, item->text()));
    lstHistory->clearSelection();
    setHeight(kCollapsedHeight);
    cboHistory->setFocus();
    m_inputPending = false;
}

bool frmClipHistory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboHistory && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return comboKey(key->key(), key->text(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

bool frmClipHistory::comboKey(int key, const QString& text, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter confirms a typed text: it goes on the clipboard, and the recording takes it up.
        putOnClipboard(cboHistory->currentText());
        m_inputPending = false;
        return true;
    }
    // A key that types (a character, Backspace, Delete, a control character) starts an input.
    if (text.isEmpty() && key != Qt::Key_Delete) return false;
    startInput();
    // Overwrite mode: a printable character takes the place of the one after the caret.
    QLineEdit* edit = cboHistory->lineEdit();
    if (chckOver->isChecked() && !text.isEmpty() && text.at(0).unicode() >= 32 &&
        text.at(0).unicode() != 127 && !edit->hasSelectedText() &&
        edit->cursorPosition() < edit->text().size())
        edit->setSelection(edit->cursorPosition(), 1);
    return false;
}

void frmClipHistory::startInput() {
    m_memory.undoText.clear();
    m_inputPending = true;
}

void frmClipHistory::cmdExpande_Click() {
    setHeight(expanded() ? kCollapsedHeight : kExpandedHeight);
    Command1_Click(0);
}

void frmClipHistory::cmdCLR_Click() {
    // With one real entry or none (the combo holds the empty entry too), CLR clears the clipboard as
    // well; with more, the second click does.
    if (cboHistory->count() < 3)
        desktop::skipFailure(lcToolWindows(), "clear the clipboard",
                             [this] { m_clipboard.clearClipboard(); });
    assign::resetClipHistory(m_clips);
    cboHistory->clear();
    lstHistory->clear();
    // The next recording step takes up the clipboard text again.
    m_clips.lastClipText.clear();
    Command1_Click(0);
}

void frmClipHistory::cmdFunc_Click(int index) {
    // The function works on the history's entry of the shown text. A text the history does not hold
    // (confirmed with Enter while the recording was switched off) is taken as it is shown, so that
    // the function never puts an empty text in the place of the user's clipboard.
    const QString shown = cboHistory->currentText();
    QString entry = assign::findHistoryEntry(m_clips, shown);
    if (entry.isEmpty()) entry = shown;
    if (index != Undo) m_memory.undoText = entry;
    QPointer<frmClipHistory> self(this);
    switch (index) {
    case CutLeft:
        putOnClipboard(entry.mid(1));
        break;
    case CutRight:
        putOnClipboard(entry.left(std::max<qsizetype>(0, entry.size() - 1)));
        break;
    case Undo: {
        // A swap: a second Undo puts back what the first one took away.
        const QString current = desktop::valueOrSkip(lcToolWindows(), "read the clipboard", QString(),
                                                     [this] { return m_clipboard.clipboardText(); });
        putOnClipboard(m_memory.undoText);
        m_memory.undoText = current;
        m_inputPending = false;
        break;
    }
    case Trim:
        m_context.runner.playClick(0, 0, kBuiltInTrim);
        break;
    case Upper:
        m_context.runner.playClick(0, 0, kBuiltInUpper);
        break;
    case Lower:
        m_context.runner.playClick(0, 0, kBuiltInLower);
        break;
    case Remove:
    case Replace: {
        m_memory.toolText = entry;
        if (index == Remove) {
            frmRemove dialog(m_state, m_screen, m_stacking, m_memory, this);
            dialog.exec();
        } else {
            frmReplace dialog(m_state, m_screen, m_stacking, m_memory, m_context.saveStore, this);
            dialog.exec();
        }
        putOnClipboard(m_memory.toolText);
        break;
    }
    default:
        return;
    }
    if (!self) return;
    // The recording takes up the new clipboard text meanwhile and shows it in the combo.
    m_context.runner.Pause(0.1, true);
    if (!self) return;
    Command1_Click(index == CutRight ? 1 : 0);
}

void frmClipHistory::timChckButt_Timer() {
    const bool enabled = !cboHistory->currentText().isEmpty() && !m_inputPending;
    cmdCLR->setEnabled(enabled);
    for (QPushButton* caret : Command1)
        caret->setEnabled(enabled);
    for (std::size_t i = 0; i < cmdFunc.size(); ++i)
        cmdFunc[i]->setEnabled(i == Undo ? !m_memory.undoText.isEmpty() : enabled);
    const QString caption = QString::fromLatin1(m_inputPending ? kInputCaption : kCaption);
    if (windowTitle() != caption) setWindowTitle(caption);
}

} // namespace tools
