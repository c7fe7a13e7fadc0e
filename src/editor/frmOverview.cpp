#include "frmOverview.h"

#include "editorlog.h"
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

} // namespace

frmOverview::frmOverview(const dialogs::WindowContext& context, EditorMemory& memory)
    : QDialog(context.panelWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                       Qt::WindowCloseButtonHint),
      m_state(context.state), m_screen(context.desktop.screen), m_stacking(context.widgets.stacking),
      m_memory(memory) {
    setObjectName(QStringLiteral("frmOverview"));
    setSizeGripEnabled(true);

    lbl[0] = new QLabel(
        QStringLiteral(" Name                          Tool Tip Text                         Button "
                       "assign (1st row = left mouse button, 2nd row = right mouse button)"),
        this);
    lbl[0]->setObjectName(QStringLiteral("lbl(0)"));
    lbl[0]->setAccessibleName(QStringLiteral("Column titles"));
    lbl[0]->setFrameShape(QFrame::Box);
    QPalette header = lbl[0]->palette();
    header.setColor(QPalette::Window, kHeaderBack);
    lbl[0]->setPalette(header);
    lbl[0]->setAutoFillBackground(true);

    QFont courier(QStringLiteral("Courier"));
    courier.setPointSizeF(9.75);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);

    lst = new QListWidget(this);
    lst->setObjectName(QStringLiteral("lst"));
    lst->setAccessibleName(QStringLiteral("Button assigns"));
    lst->setFont(courier);
    lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lst->installEventFilter(this);
    connect(lst, &QListWidget::itemDoubleClicked, this, [this] { takeRow(); });

    lst2 = new QListWidget(this);
    lst2->setObjectName(QStringLiteral("lst2"));
    lst2->setAccessibleName(QStringLiteral("Sorted rows"));
    lst2->hide();

    const std::array<QString, 2> captions{m_state.keysEditActive ? QStringLiteral("&Edit")
                                                                 : QStringLiteral("&Send"),
                                          QStringLiteral("&Cancel")};
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        cmdMain[i] = new QPushButton(captions[i], this);
        cmdMain[i]->setObjectName(QStringLiteral("cmdMain(%1)").arg(i));
        QString name = captions[i];
        cmdMain[i]->setAccessibleName(name.remove(QLatin1Char('&')));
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

    const desktop::Units units(m_screen);
    setMinimumSize(units.toPixels(kMinWidth - kFrameWidth), units.toPixels(kMinHeight - kFrameHeight));
    const QRect centred =
        units.centredOnScreen(units.toPixels(kDesignWidth - kFrameWidth, kDesignHeight - kFrameHeight));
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
    const double iw = units.toTwips(width());
    const double ih = units.toTwips(height());
    auto place = [&units](QWidget* w, double left, double top, double width, double height) {
        w->setGeometry(units.toPixels(left), units.toPixels(top),
                       units.spanPixels(left, std::max(width, 0.0)),
                       units.spanPixels(top, std::max(height, 0.0)));
    };
    place(lbl[0], 120, 60, iw - 240, 255);
    place(lst, 120, 360, iw - 240, ih - 900);
    place(cmdMain[0], iw / 2 - 1250, ih - 450, kButtonWidth, kButtonHeight);
    place(cmdMain[1], iw / 2 + 150, ih - 450, kButtonWidth, kButtonHeight);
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
