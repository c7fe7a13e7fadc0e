#include "frmMouseHide.h"

#include "dialogs/windowplace.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace panel {

namespace {

/// The classic desktop colour; the toolkit knows no colour of the desktop itself.
const QColor kDesktopColour(0, 128, 128);
const QColor kShapeBorder(255, 0, 0);

/// The edges and corners of the screen the boxes stand for, in the order of chckEdge.
constexpr std::array<const char*, 8> kEdgeNames{
    "Top edge",        "Bottom edge",      "Left edge",          "Right edge",
    "Top left corner", "Top right corner", "Bottom left corner", "Bottom right corner"};

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::half;
using desktop::Kind;
using desktop::less;

/// The switch and its text, the picture of the screen with a box at each edge and corner, the two
/// options, OK and Cancel in the middle.
std::vector<Control> mouseHideForm() {
    std::vector<Control> rows;
    rows.push_back({.name = u"chckMouseHideOn"_s,
                    .kind = Kind::CheckBox,
                    .caption = u"&On"_s,
                    .place = {165, 165, less(330), 300}});
    rows.push_back({.name = u"lbl(0)"_s,
                    .kind = Kind::Label,
                    .caption = u"Hide/show Plinkerpad window if the"_s,
                    .place = {165, 555, less(330), 240}});
    rows.push_back({.name = u"lbl(1)"_s,
                    .kind = Kind::Label,
                    .caption = u"mouse pointer touches edges of the screen :"_s,
                    .place = {165, 855, less(330), 240}});
    rows.push_back({.name = u"Shape1"_s,
                    .kind = Kind::Custom,
                    .place = {half(-1650), 1155, 3300, 2100},
                    .make = [](QWidget& parent) -> QWidget* { return new ScreenShape(&parent); }});
    // Each box just inside the picture, at its edge or corner; in the order the screen reads.
    const desktop::Twips left = 60;
    const desktop::Twips middleX = half(-105);
    const desktop::Twips rightX = less(270);
    const desktop::Twips top = 60;
    const desktop::Twips middleY = half(-120);
    const desktop::Twips bottom = less(285);
    const std::array<std::pair<int, std::pair<desktop::Twips, desktop::Twips>>, 8> edges{{
        {4, {left, top}},
        {0, {middleX, top}},
        {5, {rightX, top}},
        {2, {left, middleY}},
        {3, {rightX, middleY}},
        {6, {left, bottom}},
        {1, {middleX, bottom}},
        {7, {rightX, bottom}},
    }};
    for (const auto& [k, at] : edges)
        rows.push_back({.name = desktop::indexed("chckEdge", k),
                        .kind = Kind::CheckBox,
                        .place = {at.first, at.second, 210, 225},
                        .parent = u"Shape1"_s,
                        .role = QLatin1String(kEdgeNames[static_cast<std::size_t>(k)])});
    rows.push_back({.name = u"Label1"_s,
                    .kind = Kind::Label,
                    .caption = u"Sorry, this is not a billard game ;-- ("_s,
                    .place = {half(-1612), 3345, 3225, 240}});
    rows.push_back({.name = u"chckWithClick"_s,
                    .kind = Kind::CheckBox,
                    .caption = u"Left mouse click confirmation"_s,
                    .place = {165, 3645, less(330), 300},
                    .toolTip = u" Will work only with an additional mouse click "_s});
    rows.push_back({.name = u"chckFollow"_s,
                    .kind = Kind::CheckBox,
                    .caption = u"Follow mouse pointer"_s,
                    .place = {165, 4035, less(330), 300},
                    .toolTip = u" PP-window will open near the mouse pointer "_s});
    rows.push_back({.name = u"cmdMain(0)"_s,
                    .kind = Kind::Button,
                    .caption = u"&OK"_s,
                    .place = {half(-1237), 4425, 1200, 330}});
    rows.push_back({.name = u"cmdMain(1)"_s,
                    .kind = Kind::Button,
                    .caption = u"&Cancel"_s,
                    .place = {half(53), 4425, 1200, 330}});
    // Outside the visible area: it holds the focus so that no visible control shows a focus mark.
    rows.push_back(
        {.name = u"cmdDummy"_s, .kind = Kind::Button, .caption = u"d"_s, .place = {-3000, -3000, 300, 300}});
    return rows;
}

int checked(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

} // namespace

ScreenShape::ScreenShape(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Shape1"));
}

void ScreenShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kDesktopColour);
    p.setPen(QPen(kShapeBorder, 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

frmMouseHide::frmMouseHide(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                           QTimer& timMousePos, std::function<bool()> save, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_state(state), m_screen(screen), m_stacking(stacking), m_timMousePos(timMousePos),
      m_save(std::move(save)), m_form(*this, mouseHideForm()) {
    setObjectName(QStringLiteral("frmMouseHide"));
    setWindowTitle(QStringLiteral("Hide at Mouse Posiion [SH+F12]"));

    chckMouseHideOn = m_form.get<QCheckBox>(u"chckMouseHideOn"_s);
    connect(chckMouseHideOn, &QCheckBox::clicked, this, &frmMouseHide::onRule);
    for (std::size_t i = 0; i < lbl.size(); ++i)
        lbl[i] = m_form.get<QLabel>(desktop::indexed("lbl", static_cast<int>(i)));
    Shape1 = static_cast<ScreenShape*>(m_form.widget(u"Shape1"_s));
    for (std::size_t k = 0; k < chckEdge.size(); ++k) {
        chckEdge[k] = m_form.get<QCheckBox>(desktop::indexed("chckEdge", static_cast<int>(k)));
        connect(chckEdge[k], &QCheckBox::clicked, this, [this] { cmdDummy->setFocus(); });
    }
    Label1 = m_form.get<QLabel>(u"Label1"_s);
    chckWithClick = m_form.get<QCheckBox>(u"chckWithClick"_s);
    connect(chckWithClick, &QCheckBox::clicked, this, [this] { cmdDummy->setFocus(); });
    chckFollow = m_form.get<QCheckBox>(u"chckFollow"_s);
    connect(chckFollow, &QCheckBox::clicked, this, [this] { cmdDummy->setFocus(); });
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        const int index = static_cast<int>(i);
        cmdMain[i] = m_form.get<QPushButton>(desktop::indexed("cmdMain", index));
        cmdMain[i]->setAutoDefault(false);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, index] { cmdMain_Click(index); });
    }
    cmdDummy = m_form.get<QPushButton>(u"cmdDummy"_s);
    cmdDummy->setAutoDefault(false);

    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {4365, 4920});
    setFixedSize(units.toPixels(size.width(), size.height()));

    load();
}

frmMouseHide::~frmMouseHide() {
    unload();
}

void frmMouseHide::load() {
    m_loaded = true;
    m_dialogOpen.emplace(m_state.dialogOpen);
    const store::MouseHideSettings& s = m_state.store.mouseHide;
    chckMouseHideOn->setChecked(s.mouseHideEnabled == 1);
    for (std::size_t k = 0; k < chckEdge.size(); ++k)
        chckEdge[k]->setChecked(s.hideEdges[k] == 1);
    chckWithClick->setChecked(s.clickConfirmation == 1);
    chckFollow->setChecked(s.followPointer == 1);
    onRule();
}

void frmMouseHide::onRule() {
    const bool on = chckMouseHideOn->isChecked();
    for (QCheckBox* edge : chckEdge)
        edge->setEnabled(on);
    chckWithClick->setEnabled(on);
    chckFollow->setEnabled(on);
    cmdDummy->setFocus();
}

void frmMouseHide::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen, above the other windows.
    dialogs::placeTopmostCentred(m_stacking, m_screen, *this, size());
    cmdDummy->setFocus();
}

void frmMouseHide::cmdMain_Click(int index) {
    if (index != 0) {
        reject();
        return;
    }
    store::MouseHideSettings& s = m_state.store.mouseHide;
    s.mouseHideEnabled = checked(chckMouseHideOn);
    for (std::size_t k = 0; k < chckEdge.size(); ++k)
        s.hideEdges[k] = checked(chckEdge[k]);
    s.clickConfirmation = checked(chckWithClick);
    s.followPointer = checked(chckFollow);
    if (m_save && !m_save()) return; // not saved: the window stays open
    if (s.mouseHideEnabled == 1)
        m_timMousePos.start();
    else
        m_timMousePos.stop();
    accept();
}

void frmMouseHide::done(int result) {
    unload();
    QDialog::done(result);
}

void frmMouseHide::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_dialogOpen.reset();
}

} // namespace panel
