// Accessible names: every control of every window of the program has one when the window shows (its
// caption without the access-key mark, or its role); the panel buttons are named by their lettering,
// and follow it; what a window leaves unnamed is named by its tool tip or its kind, and a name a
// control has is kept.

#include "desktop/widgets/accessiblenames.h"
#include "everywindow.h"
#include "panelrig.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// The visible controls of `window` that assistive technology would read without a name, or by no
/// more than their kind ("Text box": the window did not say what it holds).
QStringList unnamedControls(QWidget& window) {
    QStringList unnamed;
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->window() != &window || !widget->isVisible() || !desktop::isControl(*widget)) continue;
        const QString name = desktop::accessibleNameOf(*widget);
        if (name.isEmpty() || name == desktop::kindName(*widget))
            unnamed << widget->objectName() + QStringLiteral(" (") +
                           QLatin1String(widget->metaObject()->className()) + QStringLiteral(") \"") + name +
                           u'"';
    }
    return unnamed;
}

} // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void everyControlOfEveryWindowHasAName() {
        guitest::PanelRig rig;
        guitest::registerProgramWindows(rig);
        rig.button(0).caption = QStringLiteral("&Hello");
        QVERIFY(rig.start());
        QStringList looked;
        QStringList unnamed;
        const QStringList notShown = guitest::forEveryWindow(rig, [&](const QString& name, QWidget& window) {
            looked << name;
            const QStringList missing = unnamedControls(window);
            if (!missing.isEmpty())
                unnamed << name + QStringLiteral(": ") + missing.join(QStringLiteral(", "));
        });
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown.join(u' ')));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        // The registered windows were all there: the panel, ten of the registry, the windows opened
        // from others, the prompts and Keyprobe's.
        for (const char* name : {"panel::frmMain", "frmMain2", "editor::frmOptKeys", "editor::frmOverview",
                                 "profiles::frmOptProfiles", "profiles::frmOptProfSlct", "tools::frmPrefs",
                                 "tools::frmInfo", "panel::frmMouseHide", "tools::frmClipHistory",
                                 "tools::frmPicMemory", "tools::frmNetActivation", "editor::frmColor",
                                 "dialogs::frmInput", "dialogs::frmViewImg", "keyprobe::frmMain"})
            QVERIFY2(looked.contains(QLatin1String(name)), name);
    }

    void panelButtonsAreNamedByTheirLettering() {
        guitest::PanelRig rig;
        rig.button(0).caption = QStringLiteral("Mail & more");
        QVERIFY(rig.start());
        QAccessibleInterface* first = QAccessible::queryAccessibleInterface(rig.w().key(0));
        QVERIFY(first);
        QCOMPARE(first->role(), QAccessible::Button);
        // The lettering as shown: a panel button shows "&" as it is.
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Mail & more"));
        QCOMPARE(desktop::accessibleNameOf(*rig.w().key(11)), QStringLiteral("Button 12"));

        // A new lettering is a new name; none again gives the number back.
        rig.button(11).caption = QStringLiteral("Sig");
        rig.c().layout().MakeMatrix();
        QCOMPARE(desktop::accessibleNameOf(*rig.w().key(11)), QStringLiteral("Sig"));
        rig.button(11).caption.clear();
        rig.c().layout().MakeMatrix();
        QCOMPARE(desktop::accessibleNameOf(*rig.w().key(11)), QStringLiteral("Button 12"));
    }

    void unnamedControlsAreNamedWhenShown() {
        desktop::nameControlsWhenShown(*QCoreApplication::instance());
        QWidget window;
        auto* layout = new QFormLayout(&window);
        auto* bare = new QLineEdit(&window);
        auto* tipped = new QLineEdit(&window);
        tipped->setToolTip(QStringLiteral(" Please insert ascii code \n and finish with [ENTER] "));
        auto* labelled = new QLineEdit(&window);
        auto* own = new QLineEdit(&window);
        own->setAccessibleName(QStringLiteral("Assign text"));
        auto* list = new QListWidget(&window);
        auto* spin = new QSpinBox(&window);
        auto* captioned = new QPushButton(QStringLiteral("&Start"), &window);
        auto* empty = new QLabel(&window);
        layout->addRow(bare);
        layout->addRow(tipped);
        layout->addRow(QStringLiteral("&Name:"), labelled);
        layout->addRow(own);
        layout->addRow(list);
        layout->addRow(spin);
        layout->addRow(captioned);
        layout->addRow(empty);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(bare->accessibleName(), QStringLiteral("Text box"));
        QCOMPARE(tipped->accessibleName(), QStringLiteral("Please insert ascii code"));
        QCOMPARE(list->accessibleName(), QStringLiteral("List"));
        QCOMPARE(spin->accessibleName(), QStringLiteral("Number box"));
        // What the toolkit reads already is left to it: the label of a field, a caption (which is
        // then read as it changes); a name of the control's own stays.
        QVERIFY(labelled->accessibleName().isEmpty());
        QCOMPARE(desktop::accessibleNameOf(*labelled), QStringLiteral("Name:"));
        QVERIFY(captioned->accessibleName().isEmpty());
        captioned->setText(QStringLiteral("S&top"));
        QCOMPARE(desktop::accessibleNameOf(*captioned), QStringLiteral("Stop"));
        QCOMPARE(own->accessibleName(), QStringLiteral("Assign text"));
        // An empty label shows nothing and is no control; a spin box's own text field is part of it.
        QVERIFY(!desktop::isControl(*empty));
        QVERIFY(!desktop::isControl(*spin->findChild<QLineEdit*>()));
        // A control made later is named when it shows.
        auto* later = new QCheckBox(&window);
        layout->addRow(later);
        QVERIFY(later->accessibleName().isEmpty());
        later->show();
        QCOMPARE(later->accessibleName(), QStringLiteral("Check box"));
    }

    void captionsLoseTheirAccessKeyMark_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("read");
        QTest::newRow("access key") << "&OK"
                                    << "OK";
        QTest::newRow("inside") << "Ca&ncel"
                                << "Cancel";
        QTest::newRow("a shown ampersand") << "Copy && paste"
                                           << "Copy & paste";
        QTest::newRow("both") << "&Save && quit"
                              << "Save & quit";
        QTest::newRow("none") << "Plain"
                              << "Plain";
    }
    void captionsLoseTheirAccessKeyMark() {
        QFETCH(QString, caption);
        QFETCH(QString, read);
        QCOMPARE(desktop::withoutAccessKey(caption), read);
    }
};

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
