// The survey of button assigns on the real panel (offscreen, fake desktop): the rows of a fixture
// profile, the selection, Send from the panel (F10) and Edit from the Keys editor, the keys that take
// a row, Cancel and the close box, and the remembered place.

#include "panelrig.h"

#include "editor/editorwindows.h"
#include "editor/frmOptKeys.h"
#include "editor/frmOverview.h"
#include "editor/surveyrows.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using editor::frmOverview;

/// Button 0 "Hello World" with both assigns (the right one of two lines), button 12 "Alpha" with a
/// left assign, button 30 with only a colour; the editor's windows registered; a target window in
/// front before the panel.
struct SurveyRig : guitest::PanelRig {
    SurveyRig() {
        store::ButtonRecord& hello = button(0);
        hello.caption = QStringLiteral("Hello World");
        hello.toolTip = QStringLiteral("greets");
        hello.leftAssign = QStringLiteral("hello");
        hello.rightAssign = QStringLiteral("a\r\nb");
        button(12).caption = QStringLiteral("Alpha");
        button(12).leftAssign = QStringLiteral("x");
        button(30).backColorIndex = QStringLiteral("4");
        editor::registerWindows(c().windows(), c().windowContext());
    }
    ~SurveyRig() {
        c().windows().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void targetInFront() {
        desktop.addWindow(QStringLiteral("Editor"), true);
        c().tracker().tick();
        desktop.setForeground(0); // the panel took the focus
        desktop.clearJournal();
    }
};

/// Runs `action` on the survey when it has opened (once the event loop runs).
void onSurvey(std::function<void(frmOverview&)> action) {
    QTimer::singleShot(0, [action] {
        if (auto* survey = qobject_cast<frmOverview*>(QApplication::activeModalWidget())) action(*survey);
    });
}

QStringList rows(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class tst_Survey : public QObject {
    Q_OBJECT
private slots:
    void rowsOfAProfile() {
        const QString hello = editor::surveyFullRow(SurveyRig().button(0), 0);
        QCOMPARE(hello.size(), 8 + 1 + 20 + 1 + 200 + 200 + 3);
        QVERIFY(hello.startsWith(QStringLiteral("Hello Wo greets.............. hello ")));
        QVERIFY(hello.endsWith(QStringLiteral("  0")));
        QCOMPARE(hello.mid(230, 4), QStringLiteral("a\u00AB b"));
        QCOMPARE(editor::PadText(QString(), 8, QLatin1Char('.')), QStringLiteral("........"));

        SurveyRig rig;
        QVERIFY(rig.start());
        QStringList seen;
        int selected = -2;
        onSurvey([&](frmOverview& survey) {
            seen = rows(survey.lst);
            selected = survey.lst->currentRow();
            survey.cmdMain[1]->click();
        });
        rig.state.currentButton = 0;
        rig.key(Qt::Key_F10);
        // Alpha (12) before Hello World (0); the colour-only button is not listed.
        QCOMPARE(seen.size(), 4);
        QCOMPARE(seen.at(0),
                 (QStringLiteral("Alpha... .................... x")).leftJustified(230, QLatin1Char(' ')));
        QCOMPARE(seen.at(1),
                 QString(30, QLatin1Char(' ')) + QString(200, QLatin1Char(' ')) + QStringLiteral(" 12"));
        QVERIFY(seen.at(2).startsWith(QStringLiteral("Hello Wo")));
        QCOMPARE(seen.at(3).mid(30, 4), QStringLiteral("a\u00AB b"));
        QVERIFY(seen.at(3).endsWith(QStringLiteral("  0")));
        QCOMPARE(selected, 2); // the first row of the current button
    }

    void sendFromThePanelPlaysTheChosenButton() {
        SurveyRig rig;
        QVERIFY(rig.start());
        rig.targetInFront();
        QString caption;
        QString send;
        onSurvey([&](frmOverview& survey) {
            caption = survey.windowTitle();
            send = survey.cmdMain[0]->text();
            survey.lst->setCurrentRow(3); // the right side of Hello World
            survey.cmdMain[0]->click();
        });
        rig.key(Qt::Key_F10);
        QCOMPARE(caption, QStringLiteral("Survey of button assigns [F10]"));
        QCOMPARE(send, QStringLiteral("&Send"));
        QVERIFY(rig.state.surveyChosen);
        QCOMPARE(rig.state.currentButton, 0);
        QCOMPARE(rig.state.currentSide, 2);
        QVERIFY(rig.desktop.journal().contains(QStringLiteral("keys \"a\\rb\" wait")));
        QVERIFY(!rig.state.dialogOpen);

        // Opened again and closed by its close box: nothing is played.
        rig.desktop.clearJournal();
        onSurvey([](frmOverview& survey) { survey.close(); });
        rig.key(Qt::Key_F10);
        QVERIFY(!rig.state.surveyChosen);
        QCOMPARE(rig.journalCount(QStringLiteral("keys")), 0);
    }

    void keysThatTakeTheRow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a letter") << int(Qt::Key_Q) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("blank") << int(Qt::Key_Space) << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << true;
        QTest::newRow("Down only moves") << int(Qt::Key_Down) << false;
    }
    void keysThatTakeTheRow() {
        QFETCH(int, key);
        QFETCH(bool, taken);
        SurveyRig rig;
        QVERIFY(rig.start());
        rig.targetInFront();
        bool open = false;
        int row = -1;
        onSurvey([&](frmOverview& survey) {
            survey.lst->setCurrentRow(0);
            QTest::keyClick(survey.lst, static_cast<Qt::Key>(key));
            open = survey.isVisible();
            row = survey.lst->currentRow();
            if (open) survey.cmdMain[1]->click();
        });
        rig.key(Qt::Key_F10);
        QCOMPARE(!open, taken);
        QCOMPARE(rig.state.surveyChosen, taken);
        if (taken) {
            QCOMPARE(rig.state.currentButton, 12);
            QVERIFY(rig.desktop.journal().contains(QStringLiteral("keys \"x\" wait")));
        } else {
            QCOMPARE(row, 1);
        }
    }

    void editFromTheKeysEditor() {
        SurveyRig rig;
        QVERIFY(rig.start());
        rig.key(Qt::Key_F3);
        auto* keys = rig.c().windows().find<editor::frmOptKeys>(assign::AppWindow::KeysEditor);
        QVERIFY(keys);
        // The right side of button 12 is selected.
        QTest::mousePress(rig.w().key(12), Qt::RightButton);
        QTest::mouseRelease(rig.w().key(12), Qt::RightButton);
        QCOMPARE(rig.state.currentSide, 2);
        QString edit, caption;
        int selected = -1;
        onSurvey([&](frmOverview& survey) {
            edit = survey.cmdMain[0]->text();
            caption = survey.windowTitle();
            selected = survey.lst->currentRow();
            survey.cmdMain[0]->click();
        });
        keys->cmdMain[3]->click();
        QCOMPARE(edit, QStringLiteral("&Edit"));
        QCOMPARE(caption, QStringLiteral("Survey of button assigns"));
        QCOMPARE(selected, 1);
        QCOMPARE(rig.state.currentButton, 12);
        QCOMPARE(rig.state.currentSide, 2);

        // Another row chosen there: the editor shows that button.
        onSurvey([](frmOverview& survey) {
            survey.lst->setCurrentRow(2);
            survey.cmdMain[0]->click();
        });
        keys->cmdMain[3]->click();
        QCOMPARE(rig.state.currentButton, 0);
        QCOMPARE(rig.state.currentSide, 1);
        QCOMPARE(keys->txtButtText->text(), QStringLiteral("Hello World"));
        QCOMPARE(keys->txtStore->toPlainText(), QStringLiteral("hello"));
        QCOMPARE(rig.journalCount(QStringLiteral("keys")), 0); // Edit plays nothing
    }

    void emptyListAndRememberedPlace() {
        SurveyRig rig;
        QVERIFY(rig.start());
        rig.state.currentProfile = 4; // nothing used there
        rig.c().layout().MakeMatrix();
        int count = -1;
        onSurvey([&](frmOverview& survey) {
            count = survey.lst->count();
            survey.move(33, 44);
            survey.cmdMain[0]->click(); // nothing to take
        });
        rig.key(Qt::Key_F10);
        QCOMPARE(count, 0);
        QVERIFY(!rig.state.surveyChosen);

        QPoint placed;
        bool settled = false;
        onSurvey([&](frmOverview& survey) {
            settled = QTest::qWaitFor([&] { return !survey.timWinPos.isActive(); });
            placed = survey.pos();
            survey.cmdMain[1]->click();
        });
        rig.key(Qt::Key_F10);
        QVERIFY(settled);
        QCOMPARE(placed, QPoint(33, 44));
    }
};

QTEST_MAIN(tst_Survey)
#include "tst_survey.moc"
