#include "frmInfo.h"

#include "preferenceslog.h"

#include "desktop/failures.h"
#include "desktop/units.h"
#include "desktop/widgets/accessiblenames.h"
#include "dialogs/windowplace.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tools {

namespace {

const QColor kOlive(112, 128, 0);
const QColor kDarkBlue(0, 0, 128);
const QColor kGreen(0, 192, 0);

const QString& productName() {
    static const QString name = QStringLiteral("Plinkerpad");
    return name;
}

constexpr int kTickMilliseconds = 105;

/// Bold "MS Sans Serif" at `points`; a desktop without that face gives its own sans-serif face.
QFont classicFont(int points, bool italic = false) {
    QString family = QStringLiteral("MS Sans Serif");
    if (!QFontDatabase::hasFamily(family)) {
        QFont sans(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        sans.setStyleHint(QFont::SansSerif);
        family = QFontInfo(sans).family();
    }
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

/// Kept in the layout while hidden, so that the window does not change its shape as it blinks.
void keepPlaceWhenHidden(QWidget& widget) {
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

} // namespace

// ==================================================================== ClickLabel

ClickLabel::ClickLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    // A label with a buddy reads its caption's access key: "&" marks it, "&&" shows one "&".
    if (caption.contains(u'&')) setBuddy(this);
}

bool ClickLabel::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        emit clicked();
        return true;
    }
    return QLabel::event(event);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

// ==================================================================== frmInfo

frmInfo::frmInfo(store::AppState& state, desktop::Screen& screen, desktop::Programs& programs,
                 desktop::Stacking& stacking, InfoLinks links, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state), m_screen(screen), m_programs(programs), m_stacking(stacking),
      m_links(std::move(links)) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Info [F4]"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kOlive);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(classicFont(8));
    // Only labels: the keys come to the window itself.
    setFocusPolicy(Qt::StrongFocus);

    lbl[0] = makeLabel(0, productName(), QStringLiteral(" Bäh ! Here is no link "));
    lbl[0]->setFont(classicFont(20, true));
    setTextColour(*lbl[0], kDarkBlue);
    lbl[0]->setAlignment(Qt::AlignCenter);
    lbl[0]->setAccessibleName(productName());
    keepPlaceWhenHidden(*lbl[0]);
    lbl[0]->hide();

    lblOnTop = new QLabel(QStringLiteral("Always on top !"), this);
    lblOnTop->setObjectName(QStringLiteral("lblOnTop"));
    lblOnTop->setFont(classicFont(10, true));
    setTextColour(*lblOnTop, kDarkBlue);
    lblOnTop->setAlignment(Qt::AlignCenter);
    lblOnTop->setAccessibleName(lblOnTop->text());
    keepPlaceWhenHidden(*lblOnTop);
    lblOnTop->hide();

    lbl[2] = makeLabel(2, QStringLiteral("Version :"), QString());
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setTextFormat(Qt::PlainText);

    lbl[4] = makeLink(4, m_links.mail, QStringLiteral(" Click here to send an email to the author ! "));
    lbl[5] =
        makeLink(5, m_links.webPage, QStringLiteral(" Click here to visit the website of the author ! "));
    lbl[7] = makeLink(7, QStringLiteral("Download Plinkerpad - Update"),
                      QStringLiteral(" Click here to download the latest version of Plinkerpad ! "));
    lbl[6] = makeLink(6, QStringLiteral("Back"), QStringLiteral(" Click here to close the info requester "));
    connect(lbl[4], &ClickLabel::clicked, this,
            [this] { openLink(QStringLiteral("mailto:") + m_links.mail); });
    connect(lbl[5], &ClickLabel::clicked, this, [this] { openLink(m_links.webPage); });
    connect(lbl[7], &ClickLabel::clicked, this, [this] { openLink(m_links.download); });
    connect(lbl[6], &ClickLabel::clicked, this, [this] { accept(); });

    lblOK[0] = new ClickLabel(QStringLiteral(" &OK"), this);
    lblOK[0]->setObjectName(QStringLiteral("lblOK(0)"));
    lblOK[0]->setAccessibleName(QStringLiteral("OK"));
    lblOK[0]->setAlignment(Qt::AlignCenter);
    lblOK[0]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    lblOK[0]->setLineWidth(2);
    lblOK[0]->setAutoFillBackground(true);
    QPalette okPalette = lblOK[0]->palette();
    okPalette.setColor(QPalette::Window, kGreen);
    okPalette.setColor(QPalette::WindowText, Qt::black);
    lblOK[0]->setPalette(okPalette);
    lblOK[0]->setMinimumWidth(60);
    connect(lblOK[0], &ClickLabel::clicked, this, [this] { accept(); });

    auto* version = new QHBoxLayout;
    version->addStretch();
    version->addWidget(lbl[2]);
    version->addWidget(lblVersion);
    version->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lbl[6]);
    bottom->addStretch();
    bottom->addWidget(lblOK[0]);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(lbl[0]);
    layout->addWidget(lblOnTop);
    layout->addSpacing(8);
    layout->addLayout(version);
    layout->addSpacing(8);
    layout->addWidget(lbl[4], 0, Qt::AlignHCenter);
    layout->addWidget(lbl[5], 0, Qt::AlignHCenter);
    layout->addWidget(lbl[7], 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addLayout(bottom);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &frmInfo::Timer1_Timer);

    // The size of the whole name, whatever the animation shows at a time.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));

    // Load.
    lblVersion->setText(m_state.versionText + QStringLiteral(" (11/99 - 03/00)"));
    m_loaded = true;
    m_dialogOpen.emplace(m_state.dialogOpen);
    m_counter = 0;
    lbl[0]->setText(QString());
    Timer1->start();
}

frmInfo::~frmInfo() {
    unload();
}

ClickLabel* frmInfo::makeLabel(int index, const QString& caption, const QString& toolTip) {
    auto* label = new ClickLabel(caption, this);
    label->setObjectName(QStringLiteral("lbl(%1)").arg(index));
    label->setAccessibleName(desktop::withoutAccessKey(caption).trimmed());
    if (!toolTip.isEmpty()) label->setToolTip(toolTip);
    return label;
}

ClickLabel* frmInfo::makeLink(int index, const QString& caption, const QString& toolTip) {
    ClickLabel* link = makeLabel(index, caption, toolTip);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    setTextColour(*link, kDarkBlue);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

void frmInfo::Timer1_Timer() {
    lbl[0]->show();
    ++m_counter;
    lbl[0]->setText(productName().left(m_counter));
    // Three blinks, then it stays.
    const int n = m_counter;
    if (n >= 16) lblOnTop->setVisible(!((n >= 21 && n <= 25) || (n >= 31 && n <= 35)));
    if (n >= kLastTick) Timer1->stop();
}

void frmInfo::openLink(const QString& address) {
    desktop::skipFailure(lcPreferences(), "open the link",
                         [&] { m_programs.openDocument(address, QString()); });
    accept();
}

void frmInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placeOnScreen();
    setFocus();
}

void frmInfo::placeOnScreen() {
    // Centred on the screen, above the other windows.
    QRect place = desktop::Units(m_screen).centredOnScreen(frameGeometry().size());
    place.setSize(size());
    dialogs::placeTopmost(m_stacking, *this, place);
}

void frmInfo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmInfo::done(int result) {
    unload();
    QDialog::done(result);
}

void frmInfo::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    Timer1->stop();
    m_dialogOpen.reset();
}

} // namespace tools
