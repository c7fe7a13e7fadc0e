#include "frmMouseHide.h"

#include "dialogs/windowplace.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace panel {

namespace {

/// The classic desktop colour; the toolkit knows no colour of the desktop itself.
const QColor kDesktopColour(0, 128, 128);
const QColor kShapeBorder(255, 0, 0);

/// The edges and corners of the screen the boxes stand for, in the order of chckEdge.
constexpr std::array<const char*, 8> kEdgeNames{
    "Top edge",        "Bottom edge",      "Left edge",          "Right edge",
    "Top left corner", "Top right corner", "Bottom left corner", "Bottom right corner"};

constexpr int kShapeWidth = 220; // pixels
constexpr int kShapeHeight = 140;

int checked(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

} // namespace

ScreenShape::ScreenShape(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Shape1"));
    setFixedSize(kShapeWidth, kShapeHeight);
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
      m_save(std::move(save)) {
    setObjectName(QStringLiteral("frmMouseHide"));
    setWindowTitle(QStringLiteral("Hide at Mouse Posiion [SH+F12]"));

    chckMouseHideOn = new QCheckBox(QStringLiteral("&On"), this);
    chckMouseHideOn->setObjectName(QStringLiteral("chckMouseHideOn"));
    connect(chckMouseHideOn, &QCheckBox::clicked, this, &frmMouseHide::onRule);

    const std::array<QString, 2> texts{QStringLiteral("Hide/show Plinkerpad window if the"),
                                       QStringLiteral("mouse pointer touches edges of the screen :")};
    for (std::size_t i = 0; i < lbl.size(); ++i) {
        lbl[i] = new QLabel(texts[i], this);
        lbl[i]->setObjectName(QStringLiteral("lbl(%1)").arg(i));
    }

    Shape1 = new ScreenShape(this);
    for (std::size_t k = 0; k < chckEdge.size(); ++k) {
        chckEdge[k] = new QCheckBox(Shape1);
        chckEdge[k]->setObjectName(QStringLiteral("chckEdge(%1)").arg(k));
        chckEdge[k]->setAccessibleName(QLatin1String(kEdgeNames[k]));
        connect(chckEdge[k], &QCheckBox::clicked, this, [this] { cmdDummy->setFocus(); });
    }
    placeEdges();

    Label1 = new QLabel(QStringLiteral("Sorry, this is not a billard game ;-- ("), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    chckWithClick = new QCheckBox(QStringLiteral("Left mouse click confirmation"), this);
    chckWithClick->setObjectName(QStringLiteral("chckWithClick"));
    chckWithClick->setToolTip(QStringLiteral(" Will work only with an additional mouse click "));
    connect(chckWithClick, &QCheckBox::clicked, this, [this] { cmdDummy->setFocus(); });

    chckFollow = new QCheckBox(QStringLiteral("Follow mouse pointer"), this);
    chckFollow->setObjectName(QStringLiteral("chckFollow"));
    chckFollow->setToolTip(QStringLiteral(" PP-window will open near the mouse pointer "));
    connect(chckFollow, &QCheckBox::clicked, this, [this] { cmdDummy->setFocus(); });

    const std::array<QString, 2> captions{QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        cmdMain[i] = new QPushButton(captions[i], this);
        cmdMain[i]->setObjectName(QStringLiteral("cmdMain(%1)").arg(i));
        cmdMain[i]->setAutoDefault(false);
        const int index = static_cast<int>(i);
        connect(cmdMain[i], &QPushButton::clicked, this, [this, index] { cmdMain_Click(index); });
        buttons->addWidget(cmdMain[i]);
    }
    buttons->addStretch();

    // Outside the visible area: it holds the focus so that no visible control shows a focus mark.
    cmdDummy = new QPushButton(QStringLiteral("d"), this);
    cmdDummy->setObjectName(QStringLiteral("cmdDummy"));
    cmdDummy->setAutoDefault(false);
    cmdDummy->setGeometry(-200, -200, 20, 20);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chckMouseHideOn);
    layout->addWidget(lbl[0]);
    layout->addWidget(lbl[1]);
    layout->addWidget(Shape1, 0, Qt::AlignHCenter);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(chckWithClick);
    layout->addWidget(chckFollow);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    load();
}

frmMouseHide::~frmMouseHide() {
    unload();
}

void frmMouseHide::placeEdges() {
    // 0 the middle of the top edge, 1 of the bottom edge, 2 of the left edge, 3 of the right edge,
    // 4..7 the corners top-left, top-right, bottom-left, bottom-right; each just inside the picture.
    const QSize box = chckEdge[0]->sizeHint();
    const int inset = 4;
    const int left = inset;
    const int right = kShapeWidth - box.width() - inset;
    const int centreX = (kShapeWidth - box.width()) / 2;
    const int top = inset;
    const int bottom = kShapeHeight - box.height() - inset;
    const int centreY = (kShapeHeight - box.height()) / 2;
    const std::array<QPoint, 8> at{QPoint(centreX, top),   QPoint(centreX, bottom), QPoint(left, centreY),
                                   QPoint(right, centreY), QPoint(left, top),       QPoint(right, top),
                                   QPoint(left, bottom),   QPoint(right, bottom)};
    for (std::size_t k = 0; k < chckEdge.size(); ++k)
        chckEdge[k]->setGeometry(QRect(at[k], box));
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
