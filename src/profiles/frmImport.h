#pragma once
// frmImport: "Choose profile to import", the file chooser of Profile Edit's Import. Three lists as a
// user of the desktop knows the places of the file system: Drive1 the places (the home folder, the
// root folder and the mounted volumes), Dir1 the folder tree of the chosen place, File1 the "*.plx"
// files of the chosen folder. It opens in the program folder's Profiles; a click on a file (or
// moving onto it with the keys) shows its name in lblSelection, which stays when another folder is
// chosen; OK joins that name with the folder shown. Without a chosen name, Cancel and the close box
// choose nothing (importPath() is empty). When the Profiles folder cannot be shown, the chooser says
// so and closes itself 250 ms after opening.
//
//     frmImport chooser(screen, sound, messageBoxes, stacking, &profileEdit);
//     chooser.exec();
//     QString path = chooser.importPath();

#include "desktop/messageboxes.h"
#include "desktop/screen.h"
#include "desktop/sound.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace profiles {

class frmImport : public QDialog {
    Q_OBJECT
public:
    /// `owner`: the Profile Edit window; the chooser opens 700 twips below and 400 twips right of its
    /// top-left corner.
    explicit frmImport(desktop::Screen& screen, desktop::Sound& sound, desktop::MessageBoxes& messageBoxes,
                       desktop::Stacking& stacking, QWidget* owner = nullptr);
    ~frmImport() override;

    QComboBox* Drive1 = nullptr;
    QTreeWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QLabel* lblSelection = nullptr;
    std::array<QPushButton*, 2> cmdMain{}; // 0 OK, 1 Cancel
    QTimer* timError = nullptr;

    /// The full path of the chosen file after OK; empty when nothing was chosen.
    const QString& importPath() const { return m_importPath; }

    /// The folder Dir1 shows.
    const QString& folder() const { return m_folder; }
    /// Dir1 := `path` (the place holding it is chosen in Drive1); File1 lists its files. False when
    /// the folder cannot be shown; nothing changes then.
    bool setFolder(const QString& path);

    /// A place of Drive1.
    struct Place {
        QString caption;
        QString path;
    };
    /// The places a user of this desktop has: the home folder, the root folder, and the mounted
    /// volumes of real devices and network shares.
    static std::vector<Place> places();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Drive1_Change(int index);
    void Dir1_Change(QTreeWidgetItem* item);
    void File1_Click(const QString& name);
    void cmdOK_Click();
    void fillTree(const QString& placePath, const QString& folder);
    void expandFolder(QTreeWidgetItem* item);
    void listFiles();
    int placeIndexFor(const QString& path) const;
    void reportMissingFolder(const QString& description);

    desktop::Screen& m_screen;
    desktop::Sound& m_sound;
    desktop::MessageBoxes& m_messageBoxes;
    desktop::Stacking& m_stacking;
    QWidget* m_owner = nullptr;
    desktop::Form m_form;
    std::vector<Place> m_places;
    QString m_folder;
    QString m_importPath;
    QString m_loadError; // why the Profiles folder cannot be shown; empty when it can
    bool m_placed = false;
};

} // namespace profiles
