#include "frmOverview.h"

#include "editorlog.h"
#include "surveyheader.h"
#include "surveyrows.h"

#include "desktop/failures.h"
#include "desktop/units.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace editor {

namespace {

// Sizes are counted as the window rules count them, with a sizeable window's usual frame.
constexpr double kFrameWidth = 120;
constexpr double kFrameHeight = 420;
constexpr double kMinWidth = 2850;
constexpr double kMinHeight = 2000;
constexpr double kDesignWidth = 10500;
constexpr double kDesignHeight = 6000;
constexpr double kButtonWidth = 1100;
constexpr double kButtonHeight = 375;

const QColor kHeaderBack(255, 255, 192);

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::half;
using desktop::Kind;
using desktop::less;

/// The column titles, the list, Send or Edit and Cancel; the places count from the inner size.
std::vector<Control> surveyForm(bool fromKeysEdit) {
    const QString take = fromKeysEdit ? u"&Edit"_s : u"&Send"_s;
    return {
        {.name = u"lst"_s,
         .kind = Kind::List,
         .place = {120, 360, less(240), less(900)},
         .role = u"Button assigns"_s,
         .fit = desktop::Fit::None},
        {.name = u"lbl(0)"_s,
         .kind = Kind::Custom,
         .caption = u" Name                          Tool Tip Text                         Button "
                    "assign (1st row = left mouse button, 2nd row = right mouse button)"_s,
         .place = {120, 60, less(240), 255},
         .role = u"Column titles"_s,
         .make = [](QWidget& parent) -> QWidget* {
             return new SurveyHeader(*parent.findChild<QListWidget*>(u"lst"_s), &parent);
         }},
        {.name = u"lst2"_s, .kind = Kind::List, .role = u"Sorted rows"_s, .fit = desktop::Fit::None},
        {.name = u"cmdMain(0)"_s,
         .kind = Kind::Button,
         .caption = take,
         .place = {half(-1250), less(450), kButtonWidth, kButtonHeight},
         .role = QString(take).remove(u'&')},
        {.name = u"cmdMain(1)"_s,
         .kind = Kind::Button,
         .caption = u"&Cancel"_s,
         .place = {half(150), less(450), kButtonWidth, kButtonHeight},
         .role = u"Cancel"_s},
    };
}

} // namespace

frmOverview::frmOverview(const dialogs::WindowContext& context, EditorMemory& memory)
    : QDialog(context.panelWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                       Qt::WindowCloseButtonHint),
      m_state(context.state), m_screen(context.desktop.screen), m_stacking(context.widgets.stacking),
      m_memory(memory), m_form(*this, surveyForm(context.state.keysEditActive)) {
    setObjectName(QStringLiteral("frmOverview"));
    setSizeGripEnabled(true);

    lst = m_form.get<QListWidget>(u"lst"_s);
    QFont courier(QStringLiteral("Courier"));
    courier.setPointSizeF(9.75);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    lst->setFont(courier);
    lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lst->installEventFilter(this);
    connect(lst, &QListWidget::itemDoubleClicked, this, [this] { takeRow(); });

    lbl[0] = m_form.get<QLabel>(u"lbl(0)"_s);
    lbl[0]->setFrameShape(QFrame::Box);
    QPalette header = lbl[0]->palette();
    header.setColor(QPalette::Window, kHeaderBack);
    lbl[0]->setPalette(header);
    lbl[0]->setAutoFillBackground(true);

    lst2 = m_form.get<QListWidget>(u"lst2"_s);
    lst2->hide();

    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        cmdMain[i] = m_form.get<QPushButton>(desktop::indexed("cmdMain", static_cast<int>(i)));
        cmdMain[i]->setAutoDefault(false);
    }
    connect(cmdMain[0], &QPushButton::clicked, this, [this] { takeRow(); });
    connect(cmdMain[1], &QPushButton::clicked, this, [this] { cancel(); });

    timWinPos.setParent(this);
    timWinPos.setObjectName(QStringLiteral("timWinPos"));
    timWinPos.setInterval(10);
    connect(&timWinPos, &QTimer::timeout, this,
            [this] { desktop::containFailure(lcEditor(), "timWinPos", [this] { timWinPosTick(); }); });

    // Load.
    m_loaded = true;
    m_dialogOpen.emplace(m_state.dialogOpen);
    lst->hide();
    setWindowTitle(m_state.keysEditActive ? QStringLiteral("Survey of button assigns")
                                          : QStringLiteral("Survey of button assigns [F10]"));
    m_state.surveyWindow = static_cast<store::WindowHandle>(winId());

    // The window opens at its design size, or larger where its texts need it; the user can make it as
    // small as the least size.
    const desktop::Units units(m_screen);
    setMinimumSize(units.toPixels(kMinWidth - kFrameWidth), units.toPixels(kMinHeight - kFrameHeight));
    const QSizeF inner = m_form.fit(units, {kDesignWidth - kFrameWidth, kDesignHeight - kFrameHeight});
    const QRect centred = units.centredOnScreen(units.toPixels(inner.width(), inner.height()));
    move(centred.topLeft());
    resize(centred.size());
    timWinPos.start();
}

frmOverview::~frmOverview() {
    unload();
}

void frmOverview::timWinPosTick() {
    timWinPos.stop();
    const RememberedRect& r = m_memory.surveyRect;
    if (r.height <= 0) return;
    const desktop::Units units(m_screen);
    move(units.toPixels(r.left), units.toPixels(r.top));
    resize(units.toPixels(std::max(r.width - kFrameWidth, 1.0)),
           units.toPixels(std::max(r.height - kFrameHeight, 1.0)));
}

void frmOverview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    desktop::containFailure(lcEditor(), "survey layout", [this] { layOut(); });
}

void frmOverview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isVisible()) desktop::containFailure(lcEditor(), "survey layout", [this] { layOut(); });
}

void frmOverview::layOut() {
    if (m_building) return;
    m_building = true;
    lst->hide();
    if (!isMaximized())
        desktop::skipFailure(lcEditor(), "survey topmost",
                             [this] { m_stacking.setTopmost(*this, desktop::screenRect(*this), true); });
    const desktop::Units units(m_screen);
    m_form.place(units, {units.toTwips(width()), units.toTwips(height())});
    buildList();
    lst->show();
    lst->setFocus();
    m_building = false;
}

void frmOverview::buildList() {
    lst->clear();
    lst2->clear();
    const QStringList full = surveyFullRows(m_state.store, m_state.currentProfile);
    lst2->addItems(full);
    m_rows = surveyShownRows(full);
    lst->addItems(m_rows);
    const std::optional<int> row =
        surveySelection(m_rows, m_state.currentButton, m_state.keysEditActive && m_state.currentSide == 2);
    if (row) lst->setCurrentRow(*row);
}

bool frmOverview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lst && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Every key that yields a character takes the row; the arrow and paging keys only move.
        const bool character = !key->text().isEmpty() || key->key() == Qt::Key_Escape ||
                               key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               key->key() == Qt::Key_Backspace;
        const bool modifierOnly = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                                  key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
        if (character && !modifierOnly) {
            takeRow();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmOverview::takeRow() {
    const std::optional<SurveyChoice> choice = surveyChoice(m_rows, lst->currentRow());
    if (!choice) {
        // Nothing to take (an empty list): the window closes without a choice.
        cancel();
        return;
    }
    m_state.currentButton = choice->button;
    m_state.currentSide = choice->side;
    m_state.surveyChosen = true;
    accept();
}

void frmOverview::cancel() {
    m_state.surveyChosen = false;
    reject();
}

void frmOverview::done(int result) {
    // The close box and Esc outside the list leave without a choice.
    if (result != QDialog::Accepted) m_state.surveyChosen = false;
    unload();
    QDialog::done(result);
}

void frmOverview::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_dialogOpen.reset();
    if (!isMaximized()) {
        const desktop::Units units(m_screen);
        m_memory.surveyRect =
            RememberedRect{rectValue(units.toTwips(pos().y())), rectValue(units.toTwips(pos().x())),
                           rectValue(units.toTwips(height()) + kFrameHeight),
                           rectValue(units.toTwips(width()) + kFrameWidth)};
    }
}

} // namespace editor
