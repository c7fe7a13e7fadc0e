#include "frmInfo.h"

#include "preferenceslog.h"

#include "desktop/failures.h"
#include "desktop/units.h"
#include "dialogs/windowplace.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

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

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::half;

/// The name and the on-top note across the top, the version, the three links in the middle, Back
/// and OK at the bottom corners.
std::vector<Control> infoForm(const InfoLinks& links) {
    const auto clickable = [](const QString& name, const QString& caption, desktop::TwipRect place,
                              const QString& toolTip, const QString& role) {
        return Control{
            .name = name,
            .kind = desktop::Kind::Custom,
            .caption = caption,
            .place = place,
            .toolTip = toolTip,
            .role = role,
            .make = [caption](QWidget& parent) -> QWidget* { return new ClickLabel(caption, &parent); }};
    };
    std::vector<Control> rows;
    Control name = clickable(u"lbl(0)"_s, productName(), {240, 180, desktop::less(480), 480},
                             u" B\u00e4h ! Here is no link "_s, productName());
    // Its animation shows the name a letter at a time: room for all of it.
    name.also = {productName()};
    rows.push_back(name);
    rows.push_back({.name = u"lblOnTop"_s,
                    .kind = desktop::Kind::Label,
                    .caption = u"Always on top !"_s,
                    .place = {240, 750, desktop::less(480), 240},
                    .role = u"Always on top !"_s});
    rows.push_back(clickable(u"lbl(2)"_s, u"Version :"_s, {780, 1200, 825, 195}, {}, u"Version :"_s));
    rows.push_back({.name = u"lblVersion"_s, .kind = desktop::Kind::Label, .place = {1695, 1200, 2025, 195}});
    rows.push_back(clickable(u"lbl(4)"_s, links.mail, {half(-1170), 1605, 2325, 195},
                             u" Click here to send an email to the author ! "_s, links.mail));
    rows.push_back(clickable(u"lbl(5)"_s, links.webPage, {half(-1455), 1890, 2895, 195},
                             u" Click here to visit the website of the author ! "_s, links.webPage));
    rows.push_back(clickable(u"lbl(7)"_s, u"Download Plinkerpad - Update"_s, {half(-1425), 2175, 2835, 195},
                             u" Click here to download the latest version of Plinkerpad ! "_s,
                             u"Download Plinkerpad - Update"_s));
    rows.push_back(clickable(u"lbl(6)"_s, u"Back"_s, {240, 2580, 465, 255},
                             u" Click here to close the info requester "_s, u"Back"_s));
    rows.push_back(clickable(u"lblOK(0)"_s, u" &OK"_s, {desktop::less(1140), 2580, 900, 255}, {}, u"OK"_s));
    return rows;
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
      m_state(state), m_screen(screen), m_programs(programs), m_stacking(stacking), m_links(std::move(links)),
      m_form(*this, infoForm(m_links)) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Info [F4]"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kOlive);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(classicFont(8));
    // Only labels: the keys come to the window itself.
    setFocusPolicy(Qt::StrongFocus);

    lbl[0] = m_form.get<ClickLabel>(u"lbl(0)"_s);
    lbl[0]->setFont(classicFont(20, true));
    setTextColour(*lbl[0], kDarkBlue);
    lbl[0]->setAlignment(Qt::AlignCenter);
    lbl[0]->hide();

    lblOnTop = m_form.get<QLabel>(u"lblOnTop"_s);
    lblOnTop->setFont(classicFont(10, true));
    setTextColour(*lblOnTop, kDarkBlue);
    lblOnTop->setAlignment(Qt::AlignCenter);
    lblOnTop->hide();

    lbl[2] = m_form.get<ClickLabel>(u"lbl(2)"_s);
    lblVersion = m_form.get<QLabel>(u"lblVersion"_s);
    lblVersion->setTextFormat(Qt::PlainText);

    lbl[4] = link(4);
    lbl[5] = link(5);
    lbl[7] = link(7);
    lbl[6] = link(6);
    connect(lbl[4], &ClickLabel::clicked, this,
            [this] { openLink(QStringLiteral("mailto:") + m_links.mail); });
    connect(lbl[5], &ClickLabel::clicked, this, [this] { openLink(m_links.webPage); });
    connect(lbl[7], &ClickLabel::clicked, this, [this] { openLink(m_links.download); });
    connect(lbl[6], &ClickLabel::clicked, this, [this] { accept(); });

    lblOK[0] = m_form.get<ClickLabel>(u"lblOK(0)"_s);
    lblOK[0]->setAlignment(Qt::AlignCenter);
    lblOK[0]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    lblOK[0]->setLineWidth(2);
    lblOK[0]->setAutoFillBackground(true);
    QPalette okPalette = lblOK[0]->palette();
    okPalette.setColor(QPalette::Window, kGreen);
    okPalette.setColor(QPalette::WindowText, Qt::black);
    lblOK[0]->setPalette(okPalette);
    connect(lblOK[0], &ClickLabel::clicked, this, [this] { accept(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &frmInfo::Timer1_Timer);

    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {4500, 3015});
    setFixedSize(units.toPixels(size.width(), size.height()));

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

ClickLabel* frmInfo::link(int index) {
    auto* label = m_form.get<ClickLabel>(desktop::indexed("lbl", index));
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    setTextColour(*label, kDarkBlue);
    label->setCursor(Qt::PointingHandCursor);
    return label;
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
