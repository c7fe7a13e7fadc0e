#include "frmOptProfiles.h"

#include "controls.h"
#include "frmImport.h"
#include "frmProfCopy.h"
#include "plxfile.h"
#include "profileslog.h"

#include "desktop/failures.h"
#include "desktop/reporterror.h"
#include "desktop/units.h"
#include "desktop/widgets/messagebox.h"
#include "dialogs/savestore.h"
#include "dialogs/textbox.h"
#include "dialogs/windowplace.h"
#include "store/numbers.h"
#include "store/profilesdat.h"
#include "store/programpath.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace profiles {

namespace {

constexpr double kGapTwips = 300; // between the panel and the window above or below it

const QString& needsFolderMessage() {
    static const QString text =
        QStringLiteral("Plinkerpad needs a sub folder in the Plinkerpad folder namend "
                       "<Profiles> for the Im- & Export function!");
    return text;
}

/// The characters the name box refuses at any length: the name becomes a file name on export.
bool refusedNameCharacter(QChar c) {
    static const QString refused = QStringLiteral("./\\:|<>+;,?*");
    const char16_t code = c.unicode();
    if (code < 35 && code != 8 && code != 32) return true; // control characters, "!" and the quote
    return refused.contains(c);
}

QFrame* separator(QWidget* parent, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* plusButton(QWidget* parent, const QString& name, const QString& role) {
    auto* button = new QPushButton(QStringLiteral("+"), parent);
    nameControl(*button, name, role);
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("+")) + 18);
    return button;
}

QLabel* numberLabel(QWidget* parent, const QString& name, const QString& role) {
    auto* label = new QLabel(parent);
    nameControl(*label, name, role);
    whiteBox(*label);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 10);
    return label;
}

/// The stepper rule: the number shown + 1, back to 1 past `highest`. A value a file brought from
/// outside the range (or no number at all) starts again at 1 too.
int stepped(const QString& shown, int highest) {
    const int next = store::leadingInt(shown) + 1;
    return next < 1 || next > highest ? 1 : next;
}

} // namespace

frmOptProfiles::frmOptProfiles(const dialogs::WindowContext& context)
    : QDialog(context.panelWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context), m_state(context.state), m_screen(context.desktop.screen),
      m_sound(context.desktop.sound), m_messageBoxes(context.desktop.messageBoxes),
      m_stacking(context.widgets.stacking), m_shell(context.shell) {
    setObjectName(QStringLiteral("frmOptProfiles"));
    setWindowTitle(QStringLiteral("Profile Edit [SH+F2]"));
    const desktop::Units units(m_screen);

    txtProfName = dialogs::newTextBox(this);
    nameControl(*txtProfName, QStringLiteral("txtProfName"), QStringLiteral("Profile name"));
    txtProfName->setToolTip(QStringLiteral(" Edit the profile name if you want "));
    txtProfName->installEventFilter(this);
    connect(txtProfName, &QLineEdit::textChanged, this, [this] { txtProfName_Change(); });

    const std::array<QString, 5> captions{
        QStringLiteral("Col."), QStringLiteral("Row"), QStringLiteral("Button width"),
        QStringLiteral("Auto - Switch at window title :"), QStringLiteral("Matrix")};
    for (std::size_t i = 0; i < lbl.size(); ++i) {
        lbl[i] = new QLabel(captions[i], this);
        nameControl(*lbl[i], QStringLiteral("lbl(%1)").arg(i), captions[i]);
    }

    const std::array<QString, 2> matrixRoles{QStringLiteral("Columns"), QStringLiteral("Rows")};
    for (std::size_t i = 0; i < 2; ++i) {
        lblMatrix[i] = numberLabel(this, QStringLiteral("lblMatrix(%1)").arg(i), matrixRoles[i]);
        cmdMatrix[i] = plusButton(this, QStringLiteral("cmdMatrix(%1)").arg(i),
                                  QStringLiteral("More ") + matrixRoles[i].toLower());
        const int index = static_cast<int>(i);
        connect(cmdMatrix[i], &QPushButton::clicked, this, [this, index] {
            desktop::containFailure(lcProfiles(), "matrix stepper", [&] { cmdMatrix_Click(index); });
        });
    }
    lblLarge = numberLabel(this, QStringLiteral("lblLarge"), QStringLiteral("Button width"));
    cmdLarge = plusButton(this, QStringLiteral("cmdLarge"), QStringLiteral("Wider buttons"));
    connect(cmdLarge, &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcProfiles(), "width stepper", [&] { cmdLarge_Click(); }); });

    lblSampleBG = new QFrame(this);
    nameControl(*lblSampleBG, QStringLiteral("lblSampleBG"), QStringLiteral("Width sample frame"));
    lblSampleBG->setAutoFillBackground(true);
    {
        QPalette colours = lblSampleBG->palette();
        colours.setColor(QPalette::Window, Qt::white);
        lblSampleBG->setPalette(colours);
    }
    lblSampleBG->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblSampleBG->setFixedSize(units.toPixels(kSampleFrameTwips), units.toPixels(255) + 8);
    lblSample = new QLabel(lblSampleBG);
    nameControl(*lblSample, QStringLiteral("lblSample"), QStringLiteral("Button width sample"));
    lblSample->setAutoFillBackground(true);
    {
        QPalette colours = lblSample->palette();
        colours.setColor(QPalette::Window, QColor(255, 255, 0));
        colours.setColor(QPalette::WindowText, Qt::black);
        lblSample->setPalette(colours);
    }
    lblSample->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblSample->setAlignment(Qt::AlignCenter);

    struct ButtonText {
        const char* caption;
        const char* tip;
    };
    auto button = [this](const QString& name, const ButtonText& text) {
        auto* b = new QPushButton(QString::fromUtf8(text.caption), this);
        nameControl(*b, name, QString::fromUtf8(text.caption));
        b->setToolTip(QString::fromUtf8(text.tip));
        b->setAutoDefault(false);
        return b;
    };
    cmdReset[1] = button(QStringLiteral("cmdReset(1)"), {"Clea&r profile", " To clear this profile "});
    cmdReset[2] = button(QStringLiteral("cmdReset(2)"),
                         {"Cop&y profile", " You can copy an existing profile to this place "});
    cmdImExport[1] = button(QStringLiteral("cmdImExport(1)"),
                            {"&Import", " Import an exported profile into this profile, roger? "});
    cmdImExport[0] =
        button(QStringLiteral("cmdImExport(0)"),
               {"&Export", " Save only this profile i.e. to import it into an other profile.dat "});
    connect(cmdReset[1], &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcProfiles(), "clear profile", [&] { clearProfile(); }); });
    connect(cmdReset[2], &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcProfiles(), "copy profile", [&] { copyProfile(); }); });
    connect(cmdImExport[0], &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcProfiles(), "export", [&] { exportProfile(); }); });
    connect(cmdImExport[1], &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcProfiles(), "import", [&] { importProfile(); }); });

    for (std::size_t k = 0; k < txtAutoSwitch.size(); ++k) {
        txtAutoSwitch[k] = dialogs::newTextBox(this);
        nameControl(*txtAutoSwitch[k], QStringLiteral("txtAutoSwitch(%1)").arg(k),
                    QStringLiteral("Window title %1").arg(k + 1));
        txtAutoSwitch[k]->setToolTip(
            QStringLiteral(" Enter wintitle * Wintitles are case-sensitive * Wildcards "
                           "(*) are automaticly set before and after the title "));
        connect(txtAutoSwitch[k], &QLineEdit::textChanged, this,
                [this, k](const QString& text) { profile().autoSwitchTitles[k] = text; });
    }

    chckDefault = new QCheckBox(QStringLiteral("&Default"), this);
    nameControl(*chckDefault, QStringLiteral("chckDefault"), chckDefault->text());
    chckDefault->setToolTip(
        QStringLiteral(" Select Default if this profile should be the first shown profile after start "));
    connect(chckDefault, &QCheckBox::clicked, this, [this] { chckDefault_Click(); });
    chckSavWin = new QCheckBox(QStringLiteral("&Save window position"), this);
    nameControl(*chckSavWin, QStringLiteral("chckSavWin"), chckSavWin->text());
    chckSavWin->setToolTip(QStringLiteral(" ... of this profile "));
    connect(chckSavWin, &QCheckBox::clicked, this, [this] { focusName(); });

    cmdMain[1] = button(QStringLiteral("cmdMain(1)"), {"&OK", ""});
    cmdMain[2] = button(QStringLiteral("cmdMain(2)"), {"&Cancel", ""});
    cmdMain[1]->setToolTip(QString());
    cmdMain[2]->setToolTip(QString());
    connect(cmdMain[1], &QPushButton::clicked, this, &frmOptProfiles::accept);
    connect(cmdMain[2], &QPushButton::clicked, this, &frmOptProfiles::reject);

    // ---- layout, top to bottom, thin lines between the blocks
    auto* matrix = new QGridLayout;
    matrix->addWidget(lbl[4], 0, 0, 1, 3);
    matrix->addWidget(lbl[0], 1, 0);
    matrix->addWidget(lblMatrix[0], 1, 1);
    matrix->addWidget(cmdMatrix[0], 1, 2);
    matrix->addWidget(lbl[1], 2, 0);
    matrix->addWidget(lblMatrix[1], 2, 1);
    matrix->addWidget(cmdMatrix[1], 2, 2);
    auto* width = new QGridLayout;
    width->addWidget(lbl[2], 0, 0, 1, 2);
    width->addWidget(lblLarge, 1, 0);
    width->addWidget(cmdLarge, 1, 1, Qt::AlignLeft);
    width->addWidget(lblSampleBG, 2, 0, 1, 2);
    auto* sizes = new QHBoxLayout;
    sizes->addLayout(matrix);
    sizes->addWidget(separator(this, QFrame::VLine));
    sizes->addLayout(width);

    auto* resets = new QGridLayout;
    resets->addWidget(cmdReset[1], 0, 0);
    resets->addWidget(cmdReset[2], 0, 1);
    resets->addWidget(cmdImExport[1], 1, 0);
    resets->addWidget(cmdImExport[0], 1, 1);

    auto* checks = new QVBoxLayout;
    checks->addWidget(chckDefault);
    checks->addWidget(chckSavWin);

    auto* main = new QHBoxLayout;
    main->addStretch();
    main->addWidget(cmdMain[1]);
    main->addWidget(cmdMain[2]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtProfName);
    layout->addWidget(separator(this, QFrame::HLine));
    layout->addLayout(sizes);
    layout->addWidget(separator(this, QFrame::HLine));
    layout->addLayout(resets);
    layout->addWidget(separator(this, QFrame::HLine));
    layout->addWidget(lbl[3]);
    for (QLineEdit* title : txtAutoSwitch)
        layout->addWidget(title);
    layout->addWidget(separator(this, QFrame::HLine));
    layout->addLayout(checks);
    layout->addLayout(main);
    setFixedSize(sizeHint());

    // Load
    m_loaded = true;
    m_dialogOpen.emplace(m_state.dialogOpen);
    m_storeAtOpen = m_state.store;
    FillProfile();
}

frmOptProfiles::~frmOptProfiles() {
    unload();
}

store::ProfileRecord& frmOptProfiles::profile() {
    return m_state.store.profile(m_state.currentProfile);
}

void frmOptProfiles::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred across the screen, above the panel, or below it when there is no room above.
    // The gap above is counted from the frame, whose height is known only once the window manager
    // has framed the window: the place is worked out again then.
    const QRectF panel = m_shell.panelFrameTwips();
    dialogs::placeTopmostBy(m_stacking, *this, size(), [this, panel](const QSize& frame) {
        const desktop::Units units(m_screen);
        double top = panel.top() - units.toTwips(frame.height()) - kGapTwips;
        if (top < 0) top = panel.top() + panel.height() + kGapTwips;
        return QPoint((units.screenPixels().width() - frame.width()) / 2, units.toPixels(top));
    });
    activateWindow();
    raise();
    focusName();
}

void frmOptProfiles::focusName() {
    txtProfName->setFocus();
}

void frmOptProfiles::FillProfile() {
    const store::ProfileRecord& r = profile();
    txtProfName->setText(r.name);
    lblMatrix[0]->setText(r.columns);
    lblMatrix[1]->setText(r.rows);
    // setChecked does not run the box's click rule.
    chckDefault->setChecked(store::leadingNumber(r.isDefault) != 0);
    lblLarge->setText(QString::number(r.buttonWidth + 1));
    ShowWidthSample();
    for (std::size_t k = 0; k < txtAutoSwitch.size(); ++k)
        txtAutoSwitch[k]->setText(r.autoSwitchTitles[k]);
    chckSavWin->setChecked(true);
    txtProfName_Change();
}

void frmOptProfiles::ShowWidthSample() {
    const int width = std::clamp<int>(profile().buttonWidth, 0, 9);
    const desktop::Units units(m_screen);
    const int sampleWidth = units.toPixels(width * 60 + 375);
    const int sampleHeight = units.toPixels(255);
    lblSample->setGeometry(0, (lblSampleBG->height() - sampleHeight) / 2, sampleWidth, sampleHeight);
    static const char* const captions[] = {"smp",     "smpl",    "sampl",   "sample",  "sample",
                                           "example", "example", "example", "example", "example"};
    lblSample->setText(QString::fromLatin1(captions[width]));
}

bool frmOptProfiles::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtProfName || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The name filter runs on the keys that type a character; cursor and editing keys, Tab (to the
    // next control) and Escape (Cancel) keep their meaning.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    switch (key->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    const bool backspace = c.unicode() == 8 || key->key() == Qt::Key_Backspace;
    if (backspace) return false;
    if (refusedNameCharacter(c) || txtProfName->text().size() > 30) {
        beep(m_sound);
        return true;
    }
    return false;
}

void frmOptProfiles::txtProfName_Change() {
    const bool named = !txtProfName->text().isEmpty();
    cmdMain[1]->setEnabled(named);
    cmdImExport[0]->setEnabled(named);
}

void frmOptProfiles::cmdMatrix_Click(int index) {
    const int highest = index == 0 ? store::kMatrixColumns : store::kMatrixRows;
    QLabel* label = lblMatrix[static_cast<std::size_t>(index)];
    label->setText(QString::number(stepped(label->text(), highest)));
    profile().columns = lblMatrix[0]->text();
    profile().rows = lblMatrix[1]->text();
    focusName();
}

void frmOptProfiles::cmdLarge_Click() {
    const int shown = stepped(lblLarge->text(), 10);
    lblLarge->setText(QString::number(shown));
    profile().buttonWidth = static_cast<std::int16_t>(shown - 1);
    ShowWidthSample();
    focusName();
}

void frmOptProfiles::chckDefault_Click() {
    // Exactly one profile is the default: this one when the box is ticked, else the first.
    for (store::ProfileRecord& r : m_state.store.profiles)
        r.isDefault = QStringLiteral("0");
    m_state.store.profile(chckDefault->isChecked() ? m_state.currentProfile : 0).isDefault =
        QStringLiteral("1");
    focusName();
}

void frmOptProfiles::clearProfile() {
    // The panel waits out of sight while its profile is cleared.
    const QRectF panel = m_shell.panelFrameTwips();
    m_shell.movePanelTwips(panel.left(), desktop::Units(m_screen).screenTwips().height);

    store::clearProfile(m_state.store, m_state.currentProfile);
    const store::ProfileRecord& r = profile();
    txtProfName->setText(r.name);
    lblMatrix[0]->setText(r.columns);
    lblMatrix[1]->setText(r.rows);
    if (chckDefault->isChecked()) {
        chckDefault->setChecked(false);
        chckDefault_Click();
    }
    chckSavWin->setChecked(false);

    m_shell.movePanelTwips(panel.left(), panel.top());
    m_shell.MakeMatrix();
    focusName();
}

void frmOptProfiles::copyProfile() {
    {
        frmProfCopy copy(m_state, m_screen, m_stacking, txtProfName->text(), this);
        copy.exec();
    }
    const store::ProfileRecord& r = profile();
    txtProfName->setText(r.name);
    lblMatrix[0]->setText(r.columns);
    lblMatrix[1]->setText(r.rows);
    m_shell.MakeMatrix();
    focusName();
}

void frmOptProfiles::exportProfile() {
    focusName();
    const QString name = txtProfName->text();
    const QString folder = store::programFolder();
    const std::optional<QString> target = exportPathFor(folder, name);
    if (!target) {
        // A pasted name can hold what the name box refuses to type; the file stays in Profiles.
        m_messageBoxes.messageBox(
            QStringLiteral("The profile name \"%1\" cannot be used as a file name: it would put the file "
                           "outside the folder %2. Please choose a name without \"/\" and \"\\\".")
                .arg(name, QDir::toNativeSeparators(QDir::cleanPath(folder + QStringLiteral("/Profiles")))),
            QStringLiteral("Message"), desktop::MessageIcon::Exclamation, desktop::MessageButtons::Ok,
            desktop::ownerOf(*this));
        return;
    }
    const QString path = QDir::toNativeSeparators(*target);
    if (QFileInfo::exists(*target) &&
        m_messageBoxes.messageBox(QStringLiteral("Overwrite ") + path + QStringLiteral("?"),
                                  QStringLiteral("Question"), desktop::MessageIcon::Question,
                                  desktop::MessageButtons::YesNo,
                                  desktop::ownerOf(*this)) != desktop::MessageResult::Yes)
        return;
    try {
        profiles::exportProfile(m_state.store, m_state.currentProfile, *target);
    } catch (const store::StoreError& e) {
        desktop::ReportError(m_messageBoxes, e.description(), desktop::ownerOf(*this));
        m_messageBoxes.messageBox(needsFolderMessage(), QStringLiteral("Message"),
                                  desktop::MessageIcon::Exclamation, desktop::MessageButtons::Ok,
                                  desktop::ownerOf(*this));
        return;
    }
    m_messageBoxes.messageBox(QStringLiteral("Profile saved in ") + path, QStringLiteral("Ready message"),
                              desktop::MessageIcon::None, desktop::MessageButtons::Ok,
                              desktop::ownerOf(*this));
}

void frmOptProfiles::importProfile() {
    focusName();
    if (m_messageBoxes.messageBox(QStringLiteral("Internal Profile <") + txtProfName->text() +
                                      QStringLiteral("> will be overwrited !"),
                                  QStringLiteral("Are you sure?"), desktop::MessageIcon::Exclamation,
                                  desktop::MessageButtons::YesNo,
                                  desktop::ownerOf(*this)) != desktop::MessageResult::Yes)
        return;
    QString path;
    {
        frmImport chooser(m_screen, m_sound, m_messageBoxes, m_stacking, this);
        chooser.exec();
        path = chooser.importPath();
    }
    if (path.isEmpty()) return;
    try {
        // The file is read whole and checked first: a short, foreign or unreadable one changes
        // nothing of the profile.
        const PlxProfile plx = readPlxFile(path);
        applyPlx(plx, m_state.store, m_state.currentProfile);
    } catch (const PlxError& e) {
        desktop::ReportError(m_messageBoxes, e.description(), desktop::ownerOf(*this));
        m_messageBoxes.messageBox(needsFolderMessage(), QStringLiteral("Message"),
                                  desktop::MessageIcon::Exclamation, desktop::MessageButtons::Ok,
                                  desktop::ownerOf(*this));
        return;
    }
    FillProfile();
    m_shell.MakeMatrix();
}

void frmOptProfiles::accept() {
    if (m_closing) return;
    m_closing = true;
    store::ProfileRecord& r = profile();
    r.name = txtProfName->text();
    r.columns = lblMatrix[0]->text();
    r.rows = lblMatrix[1]->text();
    if (chckSavWin->isChecked()) {
        // The panel's place: its top as the distance to the screen's bottom, and its left edge.
        const QRectF panel = m_shell.panelFrameTwips();
        const double screenHeight = desktop::Units(m_screen).screenTwips().height;
        r.windowBottomOffset = numberToText(std::llround(screenHeight - panel.top()));
        r.windowLeft = numberToText(std::llround(panel.left()));
    }
    if (m_context.saveStore && !m_context.saveStore()) {
        m_closing = false; // not saved (the error message has told why): the window stays open
        return;
    }
    m_shell.renameProfileEntries();
    m_state.profileEditPending = false;
    m_shell.MakeMatrix();
    unload();
    QDialog::accept();
}

void frmOptProfiles::reject() {
    // Cancel, the close box and Escape: every change since the window opened is thrown away.
    if (m_closing) return;
    m_closing = true;
    dialogs::reloadStore(m_state, m_messageBoxes, m_storeAtOpen, desktop::ownerOf(*this));
    m_shell.MakeMatrix();
    m_state.profileEditPending = false;
    unload();
    QDialog::reject();
}

void frmOptProfiles::unload() {
    if (!m_loaded) return;
    m_loaded = false;
    m_dialogOpen.reset();
}

} // namespace profiles
