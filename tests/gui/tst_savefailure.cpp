// OK in the windows that save the store, when Profiles.dat cannot be written (the program folder has
// no Profiles folder): the error message tells why, nothing is written, and the window stays open
// with its changes; once the file can be written, the same OK saves and closes the window.

#include "dialogs/savestore.h"
#include "editor/editormemory.h"
#include "editor/frmOptKeys.h"
#include "panel/frmMouseHide.h"
#include "panelrig.h"
#include "profiles/frmOptProfiles.h"
#include "tools/frmNetActivation.h"
#include "tools/frmPrefs.h"
#include "tools/frmReplace.h"
#include "tools/toolmemory.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

/// The window named `window`, made as the program makes it, and the object name of its OK button.
std::pair<std::unique_ptr<QWidget>, QString> make(const QString& window, guitest::PanelRig& rig,
                                                  editor::EditorMemory& editorMemory,
                                                  tools::ToolMemory& toolMemory) {
    panel::PanelController& c = rig.c();
    const auto save = [&c] { return c.save(); };
    if (window == "Preferences")
        return {std::make_unique<tools::frmPrefs>(rig.state, rig.desktop, rig.desktop, save), "cmdMain(0)"};
    if (window == "Hide at Mouse Position")
        return {std::make_unique<panel::frmMouseHide>(rig.state, rig.desktop, rig.desktop,
                                                      rig.timer("timMousePos"), save),
                "cmdMain(0)"};
    if (window == "Replace Chars")
        return {std::make_unique<tools::frmReplace>(rig.state, rig.desktop, rig.desktop, toolMemory, save),
                "cmdMain(0)"};
    if (window == "Form Activator")
        return {std::make_unique<tools::frmNetActivation>(c.windowContext()), "cmd"};
    if (window == "Profile Edit")
        return {std::make_unique<profiles::frmOptProfiles>(c.windowContext()), "cmdMain(1)"};
    return {std::make_unique<editor::frmOptKeys>(c.windowContext(), editorMemory), "cmdMain(0)"};
}

} // namespace

class tst_SaveFailure : public QObject {
    Q_OBJECT
private slots:
    void okThatCannotSaveKeepsTheWindowOpen_data() {
        QTest::addColumn<QString>("window");
        for (const char* window : {"Preferences", "Hide at Mouse Position", "Replace Chars", "Form Activator",
                                   "Profile Edit", "Keys Edit"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void okThatCannotSaveKeepsTheWindowOpen() {
        QFETCH(QString, window);
        QTemporaryDir home;
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        const QString file = home.path() + QStringLiteral("/Profiles/Profiles.dat");
        {
            guitest::PanelRig rig;
            rig.c().setSaveStore([&rig] { return dialogs::saveStore(rig.state, rig.desktop); });
            editor::EditorMemory editorMemory;
            tools::ToolMemory toolMemory;
            auto [w, okName] = make(window, rig, editorMemory, toolMemory);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            auto* ok = w->findChild<QPushButton*>(okName);
            QVERIFY(ok);
            rig.desktop.clearJournal();

            QTest::mouseClick(ok, Qt::LeftButton);
            QVERIFY(w->isVisible());
            QCOMPARE(rig.desktop.journal().filter(QStringLiteral("\"Error message\" exclamation")).size(), 1);
            QVERIFY(!QFile::exists(file));

            QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Profiles")));
            QTest::mouseClick(ok, Qt::LeftButton);
            QVERIFY(!w->isVisible());
            QVERIFY(QFile::exists(file));
        }
        qunsetenv("PLINKERPAD_HOME");
    }
};

QTEST_MAIN(tst_SaveFailure)
#include "tst_savefailure.moc"
