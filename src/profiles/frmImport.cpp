#include "frmImport.h"

#include "controls.h"
#include "profileslog.h"

#include "desktop/failures.h"
#include "desktop/reporterror.h"
#include "desktop/units.h"
#include "desktop/widgets/messagebox.h"
#include "dialogs/windowplace.h"
#include "store/profilesdat.h"
#include "store/programpath.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace profiles {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;

constexpr double kBelowOwnerTwips = 700;
constexpr double kRightOfOwnerTwips = 400;

QString clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

/// `path` lies in `folder` or is it.
bool isInside(const QString& path, const QString& folder) {
    if (path == folder) return true;
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix);
}

bool canShow(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

/// A mounted volume a user keeps files on: a real device or a network share, not the system's own
/// mounts (the root folder is a place of its own).
bool isUserVolume(const QStorageInfo& volume) {
    if (!volume.isValid() || !volume.isReady()) return false;
    const QString root = volume.rootPath();
    if (root == u"/" || !QFileInfo(root).isDir()) return false;
    for (const char* system : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/etc", "/usr", "/var"})
        if (isInside(root, QLatin1String(system)) && !isInside(root, QStringLiteral("/run/media")))
            return false;
    const QByteArray type = volume.fileSystemType();
    if (type == "squashfs" || type == "tmpfs" || type == "overlay" || type == "devtmpfs") return false;
    const QByteArray device = volume.device();
    return device.startsWith("/dev/") || type.startsWith("nfs") || type == "cifs" || type == "smb3" ||
           type == "smbfs" || type.startsWith("fuse.");
}

} // namespace

std::vector<frmImport::Place> frmImport::places() {
    std::vector<Place> list;
    const QString home = clean(QDir::homePath());
    list.push_back({QStringLiteral("Home (%1)").arg(home), home});
    list.push_back({QStringLiteral("Root (/)"), QStringLiteral("/")});
    std::vector<Place> volumes;
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& volume : mounted) {
        if (!isUserVolume(volume)) continue;
        const QString root = clean(volume.rootPath());
        if (root == home) continue;
        QString name = volume.displayName();
        if (name.isEmpty() || name == volume.rootPath()) name = QFileInfo(root).fileName();
        volumes.push_back({QStringLiteral("%1 (%2)").arg(name, root), root});
    }
    std::sort(volumes.begin(), volumes.end(), [](const Place& a, const Place& b) { return a.path < b.path; });
    volumes.erase(std::unique(volumes.begin(), volumes.end(),
                              [](const Place& a, const Place& b) { return a.path == b.path; }),
                  volumes.end());
    list.insert(list.end(), volumes.begin(), volumes.end());
    return list;
}

namespace {

using namespace Qt::StringLiterals;
using desktop::Kind;

/// The places over the folder tree, the files beside them, the chosen name and OK and Cancel below.
std::vector<desktop::Control> importForm() {
    return {
        {.name = u"Drive1"_s,
         .kind = Kind::DropDown,
         .place = {165, 165, 4605, 330},
         .role = u"Places"_s,
         .fit = desktop::Fit::None},
        {.name = u"Dir1"_s,
         .kind = Kind::Tree,
         .place = {165, 585, 4605, 3600},
         .role = u"Folders"_s,
         .fit = desktop::Fit::None},
        {.name = u"File1"_s,
         .kind = Kind::List,
         .place = {4860, 165, 3075, 4020},
         .role = u"Profile files"_s,
         .fit = desktop::Fit::None},
        {.name = u"lblSelection"_s,
         .kind = Kind::Label,
         .place = {165, 4275, 7770, 300},
         .role = u"Chosen file"_s,
         .fit = desktop::Fit::None},
        {.name = u"cmdMain(0)"_s,
         .kind = Kind::Button,
         .caption = u"&OK"_s,
         .place = {desktop::less(2655), 4665, 1200, 330},
         .role = u"OK"_s},
        {.name = u"cmdMain(1)"_s,
         .kind = Kind::Button,
         .caption = u"&Cancel"_s,
         .place = {desktop::less(1365), 4665, 1200, 330},
         .role = u"Cancel"_s},
    };
}

} // namespace

frmImport::frmImport(desktop::Screen& screen, desktop::Sound& sound, desktop::MessageBoxes& messageBoxes,
                     desktop::Stacking& stacking, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_screen(screen), m_sound(sound), m_messageBoxes(messageBoxes), m_stacking(stacking), m_owner(owner),
      m_form(*this, importForm()) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Choose profile to import"));

    Drive1 = m_form.get<QComboBox>(u"Drive1"_s);
    Dir1 = m_form.get<QTreeWidget>(u"Dir1"_s);
    Dir1->setHeaderHidden(true);
    Dir1->setColumnCount(1);
    Dir1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Dir1->header()->setStretchLastSection(false);
    File1 = m_form.get<QListWidget>(u"File1"_s);
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    lblSelection = m_form.get<QLabel>(u"lblSelection"_s);
    whiteBox(*lblSelection);

    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        cmdMain[i] = m_form.get<QPushButton>(desktop::indexed("cmdMain", static_cast<int>(i)));
        cmdMain[i]->setAutoDefault(false);
    }
    connect(cmdMain[0], &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdMain[1], &QPushButton::clicked, this, &frmImport::reject);

    timError = new QTimer(this);
    timError->setObjectName(QStringLiteral("timError"));
    timError->setInterval(250);
    connect(timError, &QTimer::timeout, this, [this] {
        timError->stop();
        reject();
    });

    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {8100, 5160});
    setFixedSize(units.toPixels(size.width(), size.height()));

    connect(Dir1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        desktop::containFailure(lcProfiles(), "open a folder", [&] { expandFolder(item); });
    });
    connect(Dir1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        desktop::containFailure(lcProfiles(), "choose a folder", [&] { Dir1_Change(item); });
    });
    connect(File1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) File1_Click(item->text());
    });
    connect(File1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { File1_Click(item->text()); });
    // A double click (or Enter) on a file: as a click, then OK.
    connect(File1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        File1_Click(item->text());
        cmdOK_Click();
    });

    // Load: the places, then the program folder's Profiles.
    timError->stop();
    m_places = places();
    for (const Place& place : m_places)
        Drive1->addItem(place.caption, place.path);
    const QString profilesFolder = store::ProgramPath(QStringLiteral("Profiles"));
    if (!setFolder(profilesFolder)) {
        m_loadError = QFileInfo(profilesFolder).exists() ? QStringLiteral("The folder %1 cannot be read.")
                                                               .arg(QDir::toNativeSeparators(profilesFolder))
                                                         : QStringLiteral("The folder %1 does not exist.")
                                                               .arg(QDir::toNativeSeparators(profilesFolder));
        setFolder(m_places.front().path);
    }
    connect(Drive1, &QComboBox::activated, this, [this](int index) {
        desktop::containFailure(lcProfiles(), "choose a place", [&] { Drive1_Change(index); });
    });
    Dir1->setFocus();
}

frmImport::~frmImport() = default;

void frmImport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    const desktop::Units units(m_screen);
    QPoint at = units.centredOnScreen(size()).topLeft();
    if (m_owner)
        at = m_owner->frameGeometry().topLeft() +
             QPoint(units.toPixels(kRightOfOwnerTwips), units.toPixels(kBelowOwnerTwips));
    dialogs::placeTopmost(m_stacking, *this, QRect(at, size()));
    Dir1->setFocus();
    if (!m_loadError.isEmpty()) {
        // Told once the chooser is up; it closes itself right after.
        QMetaObject::invokeMethod(
            this, [this] { reportMissingFolder(m_loadError); }, Qt::QueuedConnection);
    }
}

void frmImport::reportMissingFolder(const QString& description) {
    desktop::ReportError(m_messageBoxes, description, desktop::ownerOf(*this));
    m_messageBoxes.messageBox(
        QStringLiteral("Plinkerpad needs a sub folder in the Plinkerpad folder namend <Profiles> "
                       "for the Im- & Export function!"),
        QStringLiteral("Message"), desktop::MessageIcon::Exclamation, desktop::MessageButtons::Ok,
        desktop::ownerOf(*this));
    timError->start();
}

int frmImport::placeIndexFor(const QString& path) const {
    int best = -1;
    qsizetype length = -1;
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        const QString& place = m_places[i].path;
        if (isInside(path, place) && place.size() > length) {
            best = static_cast<int>(i);
            length = place.size();
        }
    }
    return best;
}

bool frmImport::setFolder(const QString& path) {
    const QString folder = clean(path);
    if (!canShow(folder)) return false;
    const int place = placeIndexFor(folder);
    const QString placePath =
        place >= 0 ? m_places[static_cast<std::size_t>(place)].path : QStringLiteral("/");
    {
        const QSignalBlocker quiet(Drive1);
        Drive1->setCurrentIndex(place);
    }
    fillTree(placePath, folder);
    return true;
}

void frmImport::Drive1_Change(int index) {
    if (index < 0) return;
    if (setFolder(Drive1->itemData(index).toString())) return;
    beep(m_sound);
    m_messageBoxes.messageBox(QStringLiteral("Drive not present!"), QStringLiteral("Error message"),
                              desktop::MessageIcon::Exclamation, desktop::MessageButtons::Ok,
                              desktop::ownerOf(*this));
    // Back to the first place, the home folder (the root folder should even that fail).
    if (!setFolder(m_places.front().path)) setFolder(QStringLiteral("/"));
}

void frmImport::fillTree(const QString& placePath, const QString& folder) {
    const QSignalBlocker quiet(Dir1);
    Dir1->clear();
    auto* root = new QTreeWidgetItem(Dir1, QStringList(QDir::toNativeSeparators(placePath)));
    root->setData(0, kPathRole, placePath);
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    QTreeWidgetItem* item = root;
    // Open the tree down to the folder; a hidden folder on the way is shown too.
    const QString relative = QDir(placePath).relativeFilePath(folder);
    const QStringList steps = relative == u"." ? QStringList() : relative.split(u'/', Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        expandFolder(item);
        item->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0) == step) next = item->child(i);
        if (!next) {
            next = new QTreeWidgetItem(item, QStringList(step));
            next->setData(0, kPathRole, QDir(item->data(0, kPathRole).toString()).filePath(step));
            next->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        item = next;
    }
    expandFolder(item);
    item->setExpanded(true);
    Dir1->setCurrentItem(item);
    Dir1->scrollToItem(item);
    m_folder = folder;
    listFiles();
}

void frmImport::expandFolder(QTreeWidgetItem* item) {
    if (!item || item->data(0, kFilledRole).toBool()) return;
    item->setData(0, kFilledRole, true);
    const QDir dir(item->data(0, kPathRole).toString());
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QStringList present;
    for (int i = 0; i < item->childCount(); ++i)
        present << item->child(i)->text(0);
    for (const QString& name : names) {
        if (present.contains(name)) continue;
        auto* child = new QTreeWidgetItem(item, QStringList(name));
        child->setData(0, kPathRole, dir.filePath(name));
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void frmImport::Dir1_Change(QTreeWidgetItem* item) {
    if (!item) return;
    const QString path = item->data(0, kPathRole).toString();
    if (!canShow(path)) {
        beep(m_sound);
        return;
    }
    m_folder = clean(path);
    listFiles();
}

void frmImport::listFiles() {
    const QSignalBlocker quiet(File1);
    File1->clear();
    // Only what can be imported is offered: ordinary files (a link to one counts) of a profile's size
    // at most, not a link to a device or a pipe, which would deliver without end or block.
    const QFileInfoList entries =
        QDir(m_folder).entryInfoList({QStringLiteral("*.plx")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
        if (entry.isFile() && entry.size() <= store::kMaxProfileBytes) File1->addItem(entry.fileName());
}

void frmImport::File1_Click(const QString& name) {
    lblSelection->setText(name);
}

void frmImport::cmdOK_Click() {
    const QString name = lblSelection->text();
    // Joined by exactly one separator (the root folder already ends with one).
    m_importPath = name.isEmpty()            ? QString()
                   : m_folder.endsWith(u'/') ? m_folder + name
                                             : m_folder + u'/' + name;
    accept();
}

void frmImport::reject() {
    m_importPath.clear();
    QDialog::reject();
}

} // namespace profiles
