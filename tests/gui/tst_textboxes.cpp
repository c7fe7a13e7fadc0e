// The one-line text boxes of every window take a text of any length: the toolkit's box would cut a
// name, a tool tip, a window title or a search text of more than 32,767 characters as soon as it shows
// it, and the window's OK would save what was cut. Keyprobe's windows show nothing of the user's data.

#include "everywindow.h"
#include "panelrig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class tst_TextBoxes : public QObject {
    Q_OBJECT

private slots:
    void everyTextBoxOfEveryWindowTakesAnyLength() {
        guitest::PanelRig rig;
        guitest::registerProgramWindows(rig);
        QVERIFY(rig.start());
        const QString longText(40000, u'x');
        QStringList boxes;
        QStringList cut;
        const QStringList notShown = guitest::forEveryWindow(rig, [&](const QString& name, QWidget& window) {
            if (name.startsWith(QLatin1String("keyprobe::"))) return;
            for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
                if (box->window() != &window) continue;
                const QString where = name + u' ' + box->objectName() + u' ' +
                                      (box->parent() ? box->parent()->objectName() : QString());
                boxes << where;
                if (box->maxLength() < longText.size()) cut << where;
            }
        });
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown.join(u' ')));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // The boxes that hold the user's texts were all looked at.
        for (const char* box :
             {"editor::frmOptKeys txtButtText", "editor::frmOptKeys txtTTT",
              "profiles::frmOptProfiles txtProfName", "profiles::frmOptProfiles txtAutoSwitch(0)",
              "tools::frmReplace txtReplace(0)", "tools::frmReplace txtTo(3)", "tools::frmRemove txtToRemove",
              "dialogs::frmInput txt"})
            QVERIFY2(!boxes.filter(QLatin1String(box)).isEmpty(), box);
    }
};

QTEST_MAIN(tst_TextBoxes)
#include "tst_textboxes.moc"
