// Keyprobe's windows (offscreen, the fake desktop): plinkerpad started from Keyprobe's folder (and
// its absence passed over, and no second one started on a folder that has one), the four values of the keys
// the edge cases name and of the keys whose codes come from the character alone, "&" shown as one "&",
// Enter's new line, CLR, QUIT and the close box, and the help window with its text, OK and "&More Help...".

#include "desktop/fake/fakedesktop.h"
#include "desktop/folderinstance.h"
#include "keyprobe/frmHelp.h"
#include "keyprobe/frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

/// The fake desktop that also keeps the command lines it was asked to start.
struct Desktop : desktop::FakeDesktop {
    QStringList started;
    void startProgram(const QString& commandLine) override {
        started << commandLine;
        FakeDesktop::startProgram(commandLine);
    }
};

struct Rig {
    Desktop desktop;
    QTemporaryDir data; // the program folder of the plinkerpad it starts
    keyprobe::Places places{QStringLiteral("/opt/plinker pad"), QStringLiteral("/opt/plinker pad/readme.txt"),
                            data.path()};

    std::unique_ptr<keyprobe::frmMain> open() {
        return std::make_unique<keyprobe::frmMain>(desktop, desktop, desktop, places);
    }
};

QStringList values(const keyprobe::frmMain& w) {
    QStringList out;
    for (const QLabel* value : w.lblview)
        out << value->text();
    return out;
}

/// Runs `act` on the help window as soon as it is open (polled from the event loop).
void whenHelpOpen(std::function<void(keyprobe::frmHelp&)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* w = qobject_cast<keyprobe::frmHelp*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(*w);
    });
    poll->start();
}

} // namespace

class tst_Keyprobe : public QObject {
    Q_OBJECT
private slots:
    void startsPlinkerpadFromItsFolder() {
        Rig rig;
        auto w = rig.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Keyprobe for Plinkerpad"));
        QVERIFY(!w->windowIcon().isNull());
        QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // One program, the folder's blank inside its name.
        QCOMPARE(rig.desktop.started.size(), 1);
        QCOMPARE(QProcess::splitCommand(rig.desktop.started[0]),
                 QStringList{QStringLiteral("/opt/plinker pad/plinkerpad")});

        // Missing from the folder: the start fails, nothing is said, the window works alone.
        Rig alone;
        alone.desktop.failNextStarts(1);
        auto w2 = alone.open();
        QVERIFY(alone.desktop.messages().empty());
        w2->show();
        QVERIFY(QTest::qWaitForWindowExposed(w2.get()));
        QTest::keyClick(w2->txt, Qt::Key_F1);
        QCOMPARE(values(*w2), (QStringList{"", "", "112", "0"}));
    }

    // A plinkerpad that runs on the folder already stays the only one.
    void startsNoSecondPlinkerpad() {
        Rig rig;
        std::unique_ptr<desktop::FolderInstance> running =
            desktop::FolderInstance::claim(rig.places.plinkerpadFolder);
        QVERIFY(running->first());
        auto w = rig.open();
        QVERIFY(rig.desktop.started.isEmpty());
        running.reset(); // that plinkerpad has ended
        auto w2 = rig.open();
        QCOMPARE(rig.desktop.started.size(), 1);
    }

    void appPath() {
        QCOMPARE(keyprobe::AppPath(QStringLiteral("/usr/bin"), QStringLiteral("plinkerpad")),
                 QStringLiteral("/usr/bin/plinkerpad"));
        // A root ends with its separator already.
        QCOMPARE(keyprobe::AppPath(QStringLiteral("/"), QStringLiteral("plinkerpad")),
                 QStringLiteral("/plinkerpad"));
        QCOMPARE(keyprobe::AppPath(QStringLiteral("C:\\"), QStringLiteral("readme.txt")),
                 QStringLiteral("C:\\readme.txt"));

        // The readme.txt that "&More Help..." opens is plinkerpad's: PLINKERPAD_HOME names its folder.
        QTemporaryDir home;
        qputenv("PLINKERPAD_HOME", home.path().toUtf8());
        QCOMPARE(keyprobe::readmePath(), home.path() + QStringLiteral("/readme.txt"));
        qunsetenv("PLINKERPAD_HOME");
    }

    void keyValues_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("shown"); // Letter, ASCII, Keycode, Shift
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("Shift+A") << int(Qt::Key_A) << "A" << shift << QStringList{"A", "65", "65", "1"};
        QTest::newRow("a") << int(Qt::Key_A) << "a" << none << QStringList{"a", "97", "65", "0"};
        QTest::newRow("&") << int(Qt::Key_Ampersand) << "&" << shift << QStringList{"&&", "38", "55", "1"};
        QTest::newRow("F1") << int(Qt::Key_F1) << "" << none << QStringList{"", "", "112", "0"};
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << none << QStringList{"\r", "13", "13", "0"};
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << none
                                << QStringList{"\x1b", "27", "27", "0"};
        QTest::newRow("Ctrl+Alt+Left")
            << int(Qt::Key_Left) << "" << int(Qt::ControlModifier | Qt::AltModifier)
            << QStringList{"", "", "37", "6"};
        // Alt with a letter is an access key: no character comes.
        QTest::newRow("Alt+x") << int(Qt::Key_X) << "x" << int(Qt::AltModifier)
                               << QStringList{"", "", "88", "4"};
        QTest::newRow("Delete types nothing")
            << int(Qt::Key_Delete) << "\x7f" << none << QStringList{"", "", "46", "0"};
        // Character codes of the Windows-1252 code page, as /SEND.ASC takes them.
        QTest::newRow("euro sign") << int(Qt::Key_E) << "€" << int(Qt::ControlModifier | Qt::AltModifier)
                                   << QStringList{"€", "128", "69", "6"};
        QTest::newRow("e acute") << int(Qt::Key_Eacute) << "é" << none << QStringList{"é", "233", "0", "0"};
        // The punctuation and keypad keys by their Windows names.
        QTest::newRow("colon") << int(Qt::Key_Colon) << ":" << shift << QStringList{":", "58", "186", "1"};
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << none << QStringList{"-", "45", "189", "0"};
        QTest::newRow("keypad minus")
            << int(Qt::Key_Minus) << "-" << int(Qt::KeypadModifier) << QStringList{"-", "45", "109", "0"};
        QTest::newRow("keypad 7") << int(Qt::Key_7) << "7" << int(Qt::KeypadModifier)
                                  << QStringList{"7", "55", "103", "0"};
        QTest::newRow("question mark")
            << int(Qt::Key_Question) << "?" << shift << QStringList{"?", "63", "191", "1"};
        QTest::newRow("Shift+9") << int(Qt::Key_ParenLeft) << "(" << shift
                                 << QStringList{"(", "40", "57", "1"};
    }

    void keyValues() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QStringList, shown);
        Rig rig;
        auto w = rig.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTest::keyClick(w->txt, Qt::Key_Q); // an earlier character that must go
        QTest::sendKeyEvent(QTest::Press, w->txt, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(values(*w), shown);
        QTest::sendKeyEvent(QTest::Release, w->txt, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(values(*w), shown); // a release changes nothing
    }

    void shiftAloneThenA() {
        Rig rig;
        auto w = rig.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTest::keyPress(w->txt, Qt::Key_Shift);
        QCOMPARE(values(*w), (QStringList{"", "", "16", "1"}));
        QTest::sendKeyEvent(QTest::Press, w->txt, Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
        QCOMPARE(values(*w), (QStringList{"A", "65", "65", "1"}));
        QTest::sendKeyEvent(QTest::Release, w->txt, Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
        QTest::keyRelease(w->txt, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(w->txt->toPlainText(), QStringLiteral("A"));
    }

    void ampersandShowsOnce() {
        // The caption "&&" shows one "&", as a plain "&" would.
        Rig rig;
        auto w = rig.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTest::sendKeyEvent(QTest::Click, w->txt, Qt::Key_Ampersand, QStringLiteral("&"), Qt::ShiftModifier);
        QLabel* letter = w->lblview[0];
        QCOMPARE(letter->text(), QStringLiteral("&&"));
        QLabel plain(QStringLiteral("&"), w.get());
        plain.setTextFormat(Qt::PlainText);
        plain.setAlignment(letter->alignment());
        plain.setFrameStyle(letter->frameStyle());
        plain.setAutoFillBackground(true);
        plain.setPalette(letter->palette());
        plain.setFixedSize(letter->size());
        plain.move(0, 0);
        plain.show();
        QCOMPARE(letter->grab().toImage(), plain.grab().toImage());
        // The typed "&" itself reaches the text box.
        QCOMPARE(w->txt->toPlainText(), QStringLiteral("&"));
    }

    void enterStartsANewLineAndClrEmptiesAll() {
        Rig rig;
        auto w = rig.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTest::keyClicks(w->txt, QStringLiteral("ab"));
        QTest::keyClick(w->txt, Qt::Key_Return);
        QTest::keyClicks(w->txt, QStringLiteral("c"));
        QCOMPARE(w->txt->toPlainText(), QStringLiteral("ab\nc"));
        w->cmdCLR->click();
        QVERIFY(w->txt->toPlainText().isEmpty());
        QCOMPARE(values(*w), (QStringList{"", "", "", ""}));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txt));
    }

    void quitAndCloseBoxEndIt() {
        for (bool byCloseBox : {false, true}) {
            Rig rig;
            auto w = rig.open();
            QSignalSpy unloaded(w.get(), &keyprobe::frmMain::unloaded);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            if (byCloseBox)
                w->close();
            else
                w->cmd->click();
            QVERIFY(!w->isVisible());
            QCOMPARE(unloaded.count(), 1);
        }
    }

    void help() {
        Rig rig;
        auto w = rig.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The window as it shows while open, checked once it is closed.
        QStringList seen;
        QStringList lines;
        whenHelpOpen([&](keyprobe::frmHelp& help) {
            seen << (help.isModal() ? "modal" : "modeless") << help.windowTitle()
                 << (help.txt->isReadOnly() ? "read-only" : "editable")
                 << (help.txt->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? "scroll bar always"
                                                                                  : "scroll bar as needed")
                 << help.cmdOK[0]->text();
            lines = help.txt->toPlainText().split(u'\n');
            help.cmdOK[0]->click();
        });
        w->cmdMore->click();
        QCOMPARE(seen, (QStringList{"modal", "Help", "read-only", "scroll bar always", "&OK"}));
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0],
                 QStringLiteral("Click buttons on Plinker keyboard with LEFT AND RIGHT mouse buttons."));
        QVERIFY(lines[2].isEmpty() && lines[4].isEmpty());
        QCOMPARE(lines[8],
                 QStringLiteral("Of course, left mouse button to edit the left-click-assigned and right "
                                "mouse button to edit the right-click-assigned button."));
        // The text's own line breaks are CR LF, none after the last line.
        const QString text = keyprobe::frmHelp::helpText();
        QCOMPARE(text.count(QStringLiteral("\r\n")), 8);
        QVERIFY(!text.endsWith(u'\n'));
        QVERIFY(rig.desktop.journal().filter(QStringLiteral("open ")).isEmpty());
        QVERIFY(!w->help());

        // More Help opens readme.txt and closes.
        QString moreHelp;
        whenHelpOpen([&](keyprobe::frmHelp& help) {
            moreHelp = help.cmdOK[1]->text();
            help.cmdOK[1]->click();
        });
        w->cmdMore->click();
        QCOMPARE(moreHelp, QStringLiteral("&More Help..."));
        QCOMPARE(rig.desktop.journal().filter(QStringLiteral("open ")),
                 QStringList{QStringLiteral("open \"/opt/plinker pad/readme.txt\" \"\"")});
        QVERIFY(!w->help());
    }
};

QTEST_MAIN(tst_Keyprobe)
#include "tst_keyprobe.moc"
