// The font chooser frmFont (offscreen, the fake desktop answers the font dialog): the conversions of
// the dialog's choice into activeFont, a cancelled dialog, and the chooser opened through the window
// registry as the panel opens it, which never shows a window of its own. The real desktop's font
// dialog: its size field takes a size with a decimal point or comma.

#include "desktop/fake/fakedesktop.h"
#include "desktop/widgets/fontchooserdialog.h"
#include "dialogs/windowregistry.h"
#include "tools/frmFont.h"
#include "tools/preferencewindows.h"

#include "common/nullshell.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

const store::FontRecord kBefore{QStringLiteral("Old Face"), 9, true, true};

} // namespace

class tst_frmFont : public QObject {
    Q_OBJECT
private slots:
    void conversions_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("tenths");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        // Whole points, the fraction dropped; bold only at weight 700.
        QTest::newRow("10.5 points") << "DejaVu Sans" << 105 << 400 << false << "DejaVu Sans" << 10 << false;
        QTest::newRow("10.9 points") << "DejaVu Sans" << 109 << 400 << false << "DejaVu Sans" << 10 << false;
        QTest::newRow("bold") << "DejaVu Sans" << 120 << 700 << false << "DejaVu Sans" << 12 << true;
        QTest::newRow("semi-bold is not bold")
            << "DejaVu Sans" << 120 << 600 << false << "DejaVu Sans" << 12 << false;
        QTest::newRow("heavy is not bold")
            << "DejaVu Sans" << 120 << 900 << true << "DejaVu Sans" << 12 << false;
        QTest::newRow("italic") << "Serif" << 80 << 400 << true << "Serif" << 8 << false;
        // The face name: kept when the dialog gives none, the text before a zero, at most 31 characters.
        QTest::newRow("no face name") << "" << 140 << 700 << false << "Old Face" << 14 << true;
        QTest::newRow("terminating zero") << QStringLiteral("Mono") + QChar(0) + QStringLiteral("junk") << 100
                                          << 400 << false << "Mono" << 10 << false;
        QTest::newRow("long name") << QString(40, u'x') << 100 << 400 << false << QString(31, u'x') << 10
                                   << false;
    }

    void conversions() {
        QFETCH(QString, face);
        QFETCH(int, tenths);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(bool, bold);
        const store::FontRecord font =
            tools::fontOfChoice(desktop::FontChoice{face, tenths, weight, italic}, kBefore);
        QCOMPARE(font, (store::FontRecord{name, static_cast<std::int16_t>(size), bold, italic}));

        // DoIt writes the same into activeFont and leaves savedFont alone.
        store::AppState state;
        state.store.activeFont = kBefore;
        state.store.savedFont = kBefore;
        desktop::FakeDesktop fake;
        fake.queueFontChoice(desktop::FontChoice{face, tenths, weight, italic});
        tools::frmFont chooser(state, fake);
        QVERIFY(chooser.DoIt());
        QCOMPARE(state.store.activeFont.fontSize, size);
        QCOMPARE(state.store.activeFont.fontBold, bold);
        QCOMPARE(state.store.savedFont, kBefore);
    }

    void sizeFieldTakesWhatPeopleType_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("points");
        QTest::newRow("decimal point") << "10.5" << 10.5;
        QTest::newRow("decimal comma") << "10,5" << 10.5;
        QTest::newRow("whole number") << "14" << 14.0;
        QTest::newRow("a second decimal is refused") << "10.55" << 10.5;
        QTest::newRow("a letter is refused") << "1x2" << 12.0;
    }
    void sizeFieldTakesWhatPeopleType() {
        QFETCH(QString, typed);
        QFETCH(double, points);
        QFont initial(QStringLiteral("DejaVu Sans"));
        initial.setPointSize(9);
        desktop::FontChooserDialog dialog(initial, nullptr);
        QLineEdit* size = dialog.sizeField();
        QVERIFY(size);
        size->selectAll();
        QTest::keyClicks(size, typed);
        dialog.accept();
        QCOMPARE(dialog.chosenFont().pointSizeF(), points);
    }

    void sizeFromTheListAfterTyping() {
        QFont initial(QStringLiteral("DejaVu Sans"));
        initial.setPointSize(9);
        desktop::FontChooserDialog dialog(initial, nullptr);
        QTest::keyClicks(dialog.sizeField(), QStringLiteral("0.5"));
        // The size list is the dialog's last list view: picking 12 there rewrites the field.
        const QList<QListView*> lists = dialog.findChildren<QListView*>();
        QVERIFY(!lists.isEmpty());
        QListView* sizes = lists.back();
        const QModelIndexList twelve =
            sizes->model()->match(sizes->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("12"));
        QCOMPARE(twelve.size(), 1);
        sizes->setCurrentIndex(twelve.front());
        dialog.accept();
        QCOMPARE(dialog.chosenFont().pointSizeF(), 12.0);
    }

    void cancelKeepsActiveFont() {
        store::AppState state;
        state.store.activeFont = kBefore;
        desktop::FakeDesktop fake;
        fake.queueFontChoice(std::nullopt);
        tools::frmFont chooser(state, fake);
        QVERIFY(!chooser.DoIt());
        QCOMPARE(state.store.activeFont, kBefore);
        QCOMPARE(fake.journal(), QStringList{QStringLiteral("font -> cancel")});
    }

    void openedThroughTheRegistryWithoutShowingAWindow() {
        store::AppState state;
        desktop::FakeDesktop fake;
        testing::NullShell shell;
        assign::AssignRunner runner(state, fake, shell);
        dialogs::WindowRegistry windows;
        assign::ClipHistory clips;
        const dialogs::WindowContext context{
            state, fake, fake, shell, runner, windows, clips, [] { return true; }, nullptr};
        tools::registerPreferenceWindows(windows, context);
        QVERIFY(windows.has(assign::AppWindow::FontChooser));

        // Any window shown while the chooser runs would be a window of the chooser's own.
        struct ShowWatch : QObject {
            int shown = 0;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Show && watched->isWidgetType() &&
                    static_cast<QWidget*>(watched)->isWindow())
                    ++shown;
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        fake.queueFontChoice(desktop::FontChoice{QStringLiteral("Serif"), 115, 700, false});
        QVERIFY(windows.open(assign::AppWindow::FontChooser));
        qApp->removeEventFilter(&watch);
        QCOMPARE(watch.shown, 0);
        QCOMPARE(state.store.activeFont, (store::FontRecord{QStringLiteral("Serif"), 11, true, false}));
        QVERIFY(!windows.isOpen(assign::AppWindow::FontChooser));
    }
};

QTEST_MAIN(tst_frmFont)
#include "tst_frmfont.moc"
