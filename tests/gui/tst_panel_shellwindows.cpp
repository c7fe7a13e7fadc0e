// The runner's own windows as the panel's Shell opens them (offscreen): the viewer on viewText, the
// code prompt frmASCASK and the text prompt frmInput, each modal, with their results in the state.

#include "panelrig.h"

#include "dialogs/frmascask.h"
#include "dialogs/frminput.h"
#include "dialogs/frmviewimg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using guitest::PanelRig;

class tst_PanelShellWindows : public QObject {
    Q_OBJECT
private slots:
    void viewerShowsViewText() {
        PanelRig rig;
        QVERIFY(rig.start());
        rig.state.viewText = QStringLiteral("one\r\ntwo\r\n");
        QString shown;
        bool hideLockWhileOpen = false;
        QTimer::singleShot(0, [&] {
            if (auto* viewer = qobject_cast<dialogs::frmViewImg*>(QApplication::activeModalWidget())) {
                shown = viewer->Text->toPlainText();
                hideLockWhileOpen = rig.state.hideLock;
                viewer->close();
            }
        });
        rig.c().runnerWindows().showViewer(QImage());
        QCOMPARE(shown, QStringLiteral("one\ntwo\n"));
        QVERIFY(hideLockWhileOpen);
        QVERIFY(!rig.state.hideLock);
    }

    void promptsAnswer() {
        PanelRig rig;
        QVERIFY(rig.start());
        QTimer::singleShot(0, [&] {
            if (auto* prompt = qobject_cast<dialogs::frmInput*>(QApplication::activeModalWidget())) {
                QTest::keyClicks(prompt->txt, QStringLiteral("abc"));
                QTest::keyClick(prompt->txt, Qt::Key_Return);
            }
        });
        QCOMPARE(rig.c().runnerWindows().askText(), std::optional<QString>(QStringLiteral("abc")));

        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        QTimer::singleShot(0, [&] {
            if (auto* prompt = qobject_cast<dialogs::frmASCASK*>(QApplication::activeModalWidget())) {
                QTest::keyClicks(prompt->txt, QStringLiteral("65"));
                QTest::keyClick(prompt->txt, Qt::Key_Return);
            }
        });
        QCOMPARE(rig.c().runnerWindows().askCode(), std::optional<QString>(QStringLiteral("65")));
        QVERIFY(!rig.state.dialogOpen);
    }
};

QTEST_MAIN(tst_PanelShellWindows)
#include "tst_panel_shellwindows.moc"
