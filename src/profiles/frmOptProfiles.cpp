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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::half;
using desktop::Kind;
using desktop::less;

/// The name, the matrix and width block, the clear/copy/import/export block, the auto-switch titles,
/// the check boxes and OK and Cancel, from the top down, with thin lines between the blocks.
std::vector<Control> profileForm() {
    std::vector<Control> rows;
    int lines = 0;
    const auto line = [&](Kind kind, desktop::TwipRect place) {
        rows.push_back({.name = QStringLiteral("Line%1").arg(++lines), .kind = kind, .place = place});
    };
    const auto label = [&](int i, const QString& caption, desktop::TwipRect place) {
        rows.push_back({.name = desktop::indexed("lbl", i),
                        .kind = Kind::Label,
                        .caption = caption,
                        .place = place,
                        .role = caption});
    };
    const auto button = [&](const QString& name, const QString& caption, desktop::TwipRect place,
                            const QString& toolTip, const QString& role) {
        rows.push_back({.name = name,
                        .kind = Kind::Button,
                        .caption = caption,
                        .place = place,
                        .toolTip = toolTip,
                        .role = role});
    };
    const auto number = [&](const QString& name, desktop::TwipRect place, const QString& role) {
        rows.push_back({.name = name, .kind = Kind::Label, .place = place, .role = role});
    };
    // The name box shows a name of the longest length the name filter lets the user type.
    rows.push_back({.name = u"txtProfName"_s,
                    .kind = Kind::TextBox,
                    .place = {165, 165, less(330), 330},
                    .toolTip = u" Edit the profile name if you want "_s,
                    .role = u"Profile name"_s,
                    .characters = 31});
    line(Kind::HLine, {165, 585, less(330), 45});

    label(4, u"Matrix"_s, {165, 720, 1470, 255});
    label(0, u"Col."_s, {165, 1065, 450, 330});
    number(u"lblMatrix(0)"_s, {630, 1065, 495, 330}, u"Columns"_s);
    button(u"cmdMatrix(0)"_s, u"+"_s, {1215, 1065, 420, 330}, {}, u"More columns"_s);
    label(1, u"Row"_s, {165, 1485, 450, 330});
    number(u"lblMatrix(1)"_s, {630, 1485, 495, 330}, u"Rows"_s);
    button(u"cmdMatrix(1)"_s, u"+"_s, {1215, 1485, 420, 330}, {}, u"More rows"_s);
    line(Kind::VLine, {1725, 720, 45, 1095});
    label(2, u"Button width"_s, {1860, 720, 1155, 255});
    number(u"lblLarge"_s, {1860, 1020, 495, 330}, u"Button width"_s);
    button(u"cmdLarge"_s, u"+"_s, {2445, 1020, 420, 330}, {}, u"Wider buttons"_s);
    rows.push_back({.name = u"lblSampleBG"_s,
                    .kind = Kind::Frame,
                    .place = {1860, 1440, frmOptProfiles::kSampleFrameTwips, 375},
                    .role = u"Width sample frame"_s});
    // Its width shows the buttons' width: its text is made to fit it (ShowWidthSample).
    rows.push_back({.name = u"lblSample"_s,
                    .kind = Kind::Label,
                    .place = {0, 60, 375, 255},
                    .parent = u"lblSampleBG"_s,
                    .role = u"Button width sample"_s,
                    .fit = desktop::Fit::None});
    line(Kind::HLine, {165, 1905, less(330), 45});

    // Two columns of buttons across the window.
    const desktop::TwipRect left{165, 0, half(-210), 330};
    const desktop::TwipRect right{half(45), 0, half(-210), 330};
    const auto at = [](desktop::TwipRect place, double top) {
        place.top = top;
        return place;
    };
    button(u"cmdReset(1)"_s, u"Clea&r profile"_s, at(left, 2040), u" To clear this profile "_s,
           u"Clear profile"_s);
    button(u"cmdReset(2)"_s, u"Cop&y profile"_s, at(right, 2040),
           u" You can copy an existing profile to this place "_s, u"Copy profile"_s);
    button(u"cmdImExport(1)"_s, u"&Import"_s, at(left, 2460),
           u" Import an exported profile into this profile, roger? "_s, u"Import"_s);
    button(u"cmdImExport(0)"_s, u"&Export"_s, at(right, 2460),
           u" Save only this profile i.e. to import it into an other profile.dat "_s, u"Export"_s);
    line(Kind::HLine, {165, 2880, less(330), 45});

    label(3, u"Auto - Switch at window title :"_s, {165, 3015, less(330), 255});
    for (int k = 0; k < 3; ++k)
        rows.push_back({.name = desktop::indexed("txtAutoSwitch", k),
                        .kind = Kind::TextBox,
                        .place = {165, 3315 + 420.0 * k, less(330), 330},
                        .toolTip = u" Enter wintitle * Wintitles are case-sensitive * Wildcards (*) are "
                                   "automaticly set before and after the title "_s,
                        .role = QStringLiteral("Window title %1").arg(k + 1)});
    line(Kind::HLine, {165, 4575, less(330), 45});

    rows.push_back(
        {.name = u"chckDefault"_s,
         .kind = Kind::CheckBox,
         .caption = u"&Default"_s,
         .place = {165, 4710, less(330), 300},
         .toolTip = u" Select Default if this profile should be the first shown profile after start "_s,
         .role = u"Default"_s});
    rows.push_back({.name = u"chckSavWin"_s,
                    .kind = Kind::CheckBox,
                    .caption = u"&Save window position"_s,
                    .place = {165, 5100, less(330), 300},
                    .toolTip = u" ... of this profile "_s,
                    .role = u"Save window position"_s});
    button(u"cmdMain(1)"_s, u"&OK"_s, {less(2655), 5490, 1200, 330}, {}, u"OK"_s);
    button(u"cmdMain(2)"_s, u"&Cancel"_s, {less(1365), 5490, 1200, 330}, {}, u"Cancel"_s);
    return rows;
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
      m_stacking(context.widgets.stacking), m_shell(context.shell), m_form(*this, profileForm()) {
    setObjectName(QStringLiteral("frmOptProfiles"));
    setWindowTitle(QStringLiteral("Profile Edit [SH+F2]"));
    const desktop::Units units(m_screen);

    txtProfName = m_form.get<QLineEdit>(u"txtProfName"_s);
    dialogs::holdAnyLength(*txtProfName);
    txtProfName->installEventFilter(this);
    connect(txtProfName, &QLineEdit::textChanged, this, [this] { txtProfName_Change(); });

    for (std::size_t i = 0; i < lbl.size(); ++i)
        lbl[i] = m_form.get<QLabel>(desktop::indexed("lbl", static_cast<int>(i)));

    const auto plus = [this](const QString& name) {
        auto* button = m_form.get<QPushButton>(name);
        button->setAutoDefault(false);
        return button;
    };
    const auto number = [this](const QString& name) {
        auto* label = m_form.get<QLabel>(name);
        whiteBox(*label);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const int index = static_cast<int>(i);
        lblMatrix[i] = number(desktop::indexed("lblMatrix", index));
        cmdMatrix[i] = plus(desktop::indexed("cmdMatrix", index));
        connect(cmdMatrix[i], &QPushButton::clicked, this, [this, index] {
            desktop::containFailure(lcProfiles(), "matrix stepper", [&] { cmdMatrix_Click(index); });
        });
    }
    lblLarge = number(u"lblLarge"_s);
    cmdLarge = plus(u"cmdLarge"_s);
    connect(cmdLarge, &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcProfiles(), "width stepper", [&] { cmdLarge_Click(); }); });

    lblSampleBG = m_form.get<QFrame>(u"lblSampleBG"_s);
    lblSampleBG->setAutoFillBackground(true);
    {
        QPalette colours = lblSampleBG->palette();
        colours.setColor(QPalette::Window, Qt::white);
        lblSampleBG->setPalette(colours);
    }
    lblSampleBG->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblSample = m_form.get<QLabel>(u"lblSample"_s);
    lblSample->setAutoFillBackground(true);
    {
        QPalette colours = lblSample->palette();
        colours.setColor(QPalette::Window, QColor(255, 255, 0));
        colours.setColor(QPalette::WindowText, Qt::black);
        lblSample->setPalette(colours);
    }
    lblSample->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblSample->setAlignment(Qt::AlignCenter);

    cmdReset[1] = plus(u"cmdReset(1)"_s);
    cmdReset[2] = plus(u"cmdReset(2)"_s);
    cmdImExport[1] = plus(u"cmdImExport(1)"_s);
    cmdImExport[0] = plus(u"cmdImExport(0)"_s);
    connect(cmdReset[1], &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcProfiles(), "clear profile", [&] { clearProfile(); }); });
    connect(cmdReset[2], &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcProfiles(), "copy profile", [&] { copyProfile(); }); });
    connect(cmdImExport[0], &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcProfiles(), "export", [&] { exportProfile(); }); });
    connect(cmdImExport[1], &QPushButton::clicked, this,
            [this] { desktop::containFailure(lcProfiles(), "import", [&] { importProfile(); }); });

    for (std::size_t k = 0; k < txtAutoSwitch.size(); ++k) {
        txtAutoSwitch[k] = m_form.get<QLineEdit>(desktop::indexed("txtAutoSwitch", static_cast<int>(k)));
        dialogs::holdAnyLength(*txtAutoSwitch[k]);
        connect(txtAutoSwitch[k], &QLineEdit::textChanged, this,
                [this, k](const QString& text) { profile().autoSwitchTitles[k] = text; });
    }

    chckDefault = m_form.get<QCheckBox>(u"chckDefault"_s);
    connect(chckDefault, &QCheckBox::clicked, this, [this] { chckDefault_Click(); });
    chckSavWin = m_form.get<QCheckBox>(u"chckSavWin"_s);
    connect(chckSavWin, &QCheckBox::clicked, this, [this] { focusName(); });

    cmdMain[1] = plus(u"cmdMain(1)"_s);
    cmdMain[2] = plus(u"cmdMain(2)"_s);
    // Enter anywhere in the window is OK.
    cmdMain[1]->setDefault(true);
    connect(cmdMain[1], &QPushButton::clicked, this, &frmOptProfiles::accept);
    connect(cmdMain[2], &QPushButton::clicked, this, &frmOptProfiles::reject);

    const QSizeF size = m_form.fit(units, {3180, 5985});
    setFixedSize(units.toPixels(size.width(), size.height()));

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
    const QString caption = QString::fromLatin1(captions[width]);
    lblSample->setText(caption);
    // The word goes with the width; where the window's font makes it wider than the sample, a smaller
    // size of that font shows it whole.
    QFont font = this->font();
    lblSample->setFont(font);
    while (desktop::textRoom(*lblSample, caption).width() > sampleWidth && font.pointSizeF() > 5) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        lblSample->setFont(font);
    }
}

bool frmOptProfiles::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtProfName || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The name filter runs on the keys that type a character; cursor and editing keys, Tab (to the
    // next control), Escape (Cancel) and Enter (OK) keep their meaning.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    switch (key->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return: // OK, the window's default button
    case Qt::Key_Enter:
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
