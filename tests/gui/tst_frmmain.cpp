// The panel layout (MakeMatrix) on the offscreen platform: geometry of the matrix, the window's size
// and place, the 3-D lines and their order, lettering, colours, tool tips, the font and the borderless
// panel built from the bordered one.

#include "panelrig.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

int px(double twips, double tpp) {
    return static_cast<int>(std::lround(twips / tpp));
}

/// The shared panel rig, with the count of the bordered panel's topmost calls.
struct Rig : guitest::PanelRig {
    explicit Rig(double tpp = 15.0) : PanelRig(tpp) {}
    /// How often the bordered panel was made topmost.
    qsizetype topmostCalls() const {
        const QStringList journal = desktop.journal();
        return std::count_if(journal.begin(), journal.end(), [](const QString& line) {
            return line.startsWith(QLatin1String("topmost \"frmMain\""));
        });
    }
};

/// Position of a child in its parent's drawing order (higher is in front).
qsizetype stackIndex(QWidget* child) {
    return child->parentWidget()->children().indexOf(child);
}

} // namespace

class tst_frmmain : public QObject {
    Q_OBJECT
private slots:
    void controlsCarryTheirNames() {
        Rig rig;
        QVERIFY(rig.w().findChild<panel::PanelButton*>(QStringLiteral("key(0)")));
        QVERIFY(rig.w().findChild<panel::PanelButton*>(QStringLiteral("key(249)")));
        QVERIFY(rig.w().findChild<panel::PanelButton*>(QStringLiteral("key(250)"))->isHidden());
        QVERIFY(rig.w().findChild<QLineEdit*>(QStringLiteral("txtHistory")));
        for (const char* name :
             {"linHwh(10)", "linHbl(9)", "linVwh(24)", "linVbl(24)", "linHwhFix", "LinVwhFix"})
            QVERIFY2(rig.w().findChild<panel::PanelLine*>(QLatin1String(name)), name);
        QCOMPARE(rig.w().focusProxy(), rig.w().txtHistory());
    }

    void geometry_data() {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("buttonWidth");
        QTest::addColumn<double>("tpp");
        QTest::addColumn<int>("c"); // the values in range the layout uses
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("bw");
        QTest::addColumn<int>("clientWidth"); // twips
        QTest::addColumn<int>("clientHeight");
        QTest::newRow("1x1 bw 0") << "1"
                                  << "1" << 0 << 15.0 << 1 << 1 << 0 << 360 << 241;
        QTest::newRow("25x10 bw 9") << "25"
                                    << "10" << 9 << 15.0 << 25 << 10 << 9 << 22500 << 2410;
        QTest::newRow("25x10 bw 9, dense screen") << "25"
                                                  << "10" << 9 << 7.5 << 25 << 10 << 9 << 22500 << 2410;
        QTest::newRow("4x3 bw 2 with blanks") << " 4 "
                                              << "3" << 2 << 15.0 << 4 << 3 << 2 << 1920 << 723;
        QTest::newRow("columns 0, rows x, bw -3") << "0"
                                                  << "x" << -3 << 15.0 << 1 << 1 << 0 << 360 << 241;
        QTest::newRow("columns 99, rows 11, bw 12") << "99"
                                                    << "11" << 12 << 15.0 << 25 << 10 << 9 << 22500 << 2410;
        QTest::newRow("rows 2.6 rounds") << "3"
                                         << "2.6" << 0 << 15.0 << 3 << 3 << 0 << 1080 << 723;
    }
    void geometry() {
        QFETCH(QString, columns);
        QFETCH(QString, rows);
        QFETCH(int, buttonWidth);
        QFETCH(double, tpp);
        QFETCH(int, c);
        QFETCH(int, r);
        QFETCH(int, bw);
        QFETCH(int, clientWidth);
        QFETCH(int, clientHeight);
        Rig rig(tpp);
        rig.profile().columns = columns;
        rig.profile().rows = rows;
        rig.profile().buttonWidth = static_cast<std::int16_t>(buttonWidth);
        rig.c().layout().MakeMatrix();

        QCOMPARE(rig.w().size(), QSize(px(clientWidth, tpp), px(clientHeight, tpp)));
        // The stored texts stay as they were.
        QCOMPARE(rig.profile().columns, columns);
        QCOMPARE(rig.profile().rows, rows);

        const int pitch = 360 + 60 * bw;
        const int width = 375 + 60 * bw;
        for (int i = 0; i < store::kButtonCount; ++i) {
            const int row = i / 25;
            const int col = i % 25;
            const bool laidOut = row <= r + 1 && col <= c + 1;
            const int left = laidOut ? col * pitch : col * 360;
            const int w = laidOut ? width : 375;
            const QRect expected(px(left, tpp), px(row * 240, tpp), px(left + w, tpp) - px(left, tpp),
                                 px(row * 240 + 255, tpp) - px(row * 240, tpp));
            QCOMPARE(rig.w().key(i)->geometry(), expected);
        }
        // Neighbouring buttons share their border.
        if (c > 1) QVERIFY(rig.w().key(1)->x() < rig.w().key(0)->geometry().right() + 1);
    }

    void placeOfAFreshProfile_data() {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<int>("buttonWidth");
        QTest::addColumn<QString>("bottomOffset");
        QTest::addColumn<QString>("windowLeft");
        QTest::addColumn<int>("top"); // pixels, at 15 twips per pixel on 1024 x 768
        QTest::addColumn<int>("left");
        QTest::newRow("saved place") << "5" << 0 << " 2745"
                                     << " 1500" << 585 << 100;
        QTest::newRow("offset 0 clamped to the bottom") << "5" << 0 << "0"
                                                        << " 1500" << 768 - 32 << 100;
        QTest::newRow("offset beyond the top") << "5" << 0 << "20000"
                                               << " 1500" << 0 << 100;
        QTest::newRow("offset no number") << "5" << 0 << "x"
                                          << " 1500" << 768 - 32 << 100;
        QTest::newRow("negative left stays") << "5" << 0 << " 2745"
                                             << "-600" << 585 << -40;
        QTest::newRow("past the right edge") << "5" << 0 << " 2745"
                                             << " 15000" << 585 << 1024 - 120;
        QTest::newRow("wider than the screen") << "25" << 9 << " 2745"
                                               << "0" << 585 << 1024 - 1500;
    }
    void placeOfAFreshProfile() {
        QFETCH(QString, columns);
        QFETCH(int, buttonWidth);
        QFETCH(QString, bottomOffset);
        QFETCH(QString, windowLeft);
        QFETCH(int, top);
        QFETCH(int, left);
        Rig rig;
        rig.profile().columns = columns;
        rig.profile().buttonWidth = static_cast<std::int16_t>(buttonWidth);
        rig.profile().windowBottomOffset = bottomOffset;
        rig.profile().windowLeft = windowLeft;
        rig.c().layout().MakeMatrix();
        QCOMPARE(rig.w().pos(), QPoint(left, top));
        QVERIFY(rig.w().frameGeometry().bottom() < 768);
    }

    void rememberedPlaceWins() {
        Rig rig;
        rig.c().tracker().state().recentPosition[0] = {3000, 4500};
        rig.c().layout().MakeMatrix();
        QCOMPARE(rig.w().pos(), QPoint(300, 200));
        // A place at the top edge is a place too.
        rig.c().tracker().state().recentPosition[0] = {0, 750};
        rig.c().layout().MakeMatrix();
        QCOMPARE(rig.w().pos(), QPoint(50, 0));
    }

    void staysInPlaceWhileAnEditorIsOpen_data() {
        QTest::addColumn<bool>("keysEdit");
        QTest::newRow("keys editor") << true;
        QTest::newRow("profile edit pending") << false;
    }
    void staysInPlaceWhileAnEditorIsOpen() {
        QFETCH(bool, keysEdit);
        Rig rig;
        rig.c().layout().MakeMatrix();
        rig.w().move(123, 45);
        (keysEdit ? rig.state.keysEditActive : rig.state.profileEditPending) = true;
        rig.state.currentProfile = 1;
        rig.profile().columns = QStringLiteral("7");
        rig.button(0).caption = QStringLiteral("new");
        rig.state.borderState = 1;
        rig.c().layout().MakeMatrix();
        QCOMPARE(rig.w().pos(), QPoint(123, 45));
        QCOMPARE(rig.w().width(), 7 * 24);
        QCOMPARE(rig.w().windowTitle(), QStringLiteral("Profile 2"));
        QCOMPARE(rig.w().key(0)->lettering(), QStringLiteral("new"));
        QVERIFY(!rig.state.borderlessShown);
    }

    void linesAndTheirOrder() {
        Rig rig;
        rig.state.store.preferences.look3D = 1;
        rig.profile().columns = QStringLiteral("3");
        rig.profile().buttonWidth = 1;
        rig.c().layout().MakeMatrix();
        const int pitch = 420;
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(!rig.w().linVwh(i)->isHidden(), i <= 4);
            QCOMPARE(rig.w().linVwh(i)->x(), px((i + 1) * pitch - 5, 15));
            QCOMPARE(rig.w().linVbl(i)->x(), px((i + 1) * pitch - 15, 15));
        }
        QCOMPARE(rig.w().linHbl(3)->y(), px(4 * 240 - 20, 15));
        QCOMPARE(rig.w().linHwh(6)->y(), px(1440, 15));
        QCOMPARE(rig.w().linHwh(7)->y(), px(1680, 15));

        // In front, from back to front: the laid-out buttons, linHbl 0..9, the column lines in pairs,
        // LinVwhFix, linHwhFix, linHwh 0..9.
        QList<QWidget*> expected;
        for (int k = 0; k < 10; ++k)
            expected << rig.w().linHbl(k);
        for (int i = 0; i < 25; ++i)
            expected << rig.w().linVwh(i) << rig.w().linVbl(i);
        expected << rig.w().LinVwhFix() << rig.w().linHwhFix();
        for (int k = 0; k < 10; ++k)
            expected << rig.w().linHwh(k);
        const QObjectList& stack = rig.w().children();
        const qsizetype first = stack.indexOf(expected.front());
        for (qsizetype n = 0; n < expected.size(); ++n)
            QCOMPARE(stack.at(first + n), expected.at(n));
        QVERIFY(stackIndex(rig.w().key(0)) < first);
        QVERIFY(stackIndex(rig.w().key(25 * 3 + 4)) < first);

        // Without the 3-D look the row and column lines go; the fixed edges and linHwh(10) stay, behind
        // the laid-out buttons.
        rig.state.store.preferences.look3D = 0;
        rig.c().layout().MakeMatrix();
        for (int k = 0; k < 10; ++k)
            QVERIFY(rig.w().linHwh(k)->isHidden() && rig.w().linHbl(k)->isHidden());
        for (int i = 0; i < 25; ++i)
            QVERIFY(rig.w().linVwh(i)->isHidden() && rig.w().linVbl(i)->isHidden());
        QVERIFY(!rig.w().linHwh(10)->isHidden());
        QVERIFY(!rig.w().linHwhFix()->isHidden() && !rig.w().LinVwhFix()->isHidden());
        QVERIFY(stackIndex(rig.w().linHwhFix()) < stackIndex(rig.w().key(0)));

        // On a denser screen every place is taken again in the new pixels.
        rig.desktop.setScreen({2048, 1536}, 7.5);
        rig.c().layout().MakeMatrix();
        QCOMPARE(rig.w().linHbl(0)->y(), px(220, 7.5));
        QCOMPARE(rig.w().linHwhFix()->width(), px(20000, 7.5));
        QCOMPARE(rig.w().key(249)->geometry(), QRect(px(24 * 360, 7.5), px(9 * 240, 7.5), 50, 34));
    }

    void lettering_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("shown");
        QTest::newRow("caption") << "abc"
                                 << ""
                                 << ""
                                 << "abc";
        QTest::newRow("nothing at all") << ""
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("left assign only") << ""
                                          << "x"
                                          << ""
                                          << "?";
        QTest::newRow("right assign only") << ""
                                           << ""
                                           << "y"
                                           << "?";
        QTest::newRow("caption and assigns") << "ab"
                                             << "x"
                                             << "y"
                                             << "ab";
    }
    void lettering() {
        QFETCH(QString, caption);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, shown);
        Rig rig;
        rig.button(26) =
            store::ButtonRecord{caption, QString(), left, right, QStringLiteral("1"), QStringLiteral("15")};
        rig.c().layout().MakeMatrix();
        QCOMPARE(rig.w().key(26)->lettering(), shown);
        QCOMPARE(rig.button(26).caption, caption);
    }

    void coloursFromThePalette_data() {
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("fore");
        QTest::addColumn<QColor>("backColour");
        QTest::addColumn<QColor>("foreColour");
        QTest::newRow("red on white") << "3"
                                      << "0" << QColor(255, 0, 0) << QColor(255, 255, 255);
        QTest::newRow("index 17 is 15") << "17"
                                        << "9" << QColor(1, 2, 3) << QColor(0, 0, 255);
        QTest::newRow("no number is 0, -4 is 0") << "x"
                                                 << "-4" << QColor(255, 255, 255) << QColor(255, 255, 255);
        QTest::newRow("14.6 rounds to 15") << "14.6"
                                           << "1" << QColor(1, 2, 3) << QColor(192, 192, 192);
    }
    void coloursFromThePalette() {
        QFETCH(QString, back);
        QFETCH(QString, fore);
        QFETCH(QColor, backColour);
        QFETCH(QColor, foreColour);
        Rig rig;
        rig.state.store.palette[15] = 3 * 65536 + 2 * 256 + 1;
        rig.button(7).backColorIndex = back;
        rig.button(7).fontColorIndex = fore;
        rig.c().layout().MakeMatrix();
        QCOMPARE(rig.w().key(7)->backColour(), backColour);
        QCOMPARE(rig.w().key(7)->letteringColour(), foreColour);
        QCOMPARE(rig.button(7).backColorIndex, back);
    }

    void toolTipsOfBothPanels_data() {
        QTest::addColumn<int>("showToolTips");
        QTest::addColumn<int>("toolTipInTitle");
        QTest::addColumn<QString>("bordered");
        QTest::addColumn<QString>("borderless");
        QTest::newRow("neither") << 0 << 0 << ""
                                 << "";
        QTest::newRow("tool tips") << 1 << 0 << " Copy "
                                   << " Copy ";
        QTest::newRow("title only") << 0 << 1 << ""
                                    << " Copy ";
        QTest::newRow("both") << 1 << 1 << " Copy "
                              << " Copy ";
    }
    void toolTipsOfBothPanels() {
        QFETCH(int, showToolTips);
        QFETCH(int, toolTipInTitle);
        QFETCH(QString, bordered);
        QFETCH(QString, borderless);
        Rig rig;
        rig.state.store.preferences.showToolTips = showToolTips;
        rig.state.store.preferences.toolTipInTitle = toolTipInTitle;
        rig.button(1).toolTip = QStringLiteral("Copy");
        rig.state.borderState = 1;
        rig.c().layout().MakeMatrix();
        QVERIFY(rig.state.borderlessShown);
        QCOMPARE(rig.w().key(1)->toolTip(), bordered);
        QCOMPARE(rig.borderless().key(1)->toolTip(), borderless);
        QCOMPARE(rig.w().key(2)->toolTip(), QString());
    }

    void panelFont() {
        Rig rig;
        rig.state.store.activeFont = store::FontRecord{QStringLiteral("MS Sans Serif"), 10, true, true};
        rig.state.borderState = 1;
        rig.c().layout().MakeMatrix();
        const QFont font = rig.w().key(100)->letteringFont();
        QVERIFY(rig.w().key(100)->hasLetteringFont());
        QCOMPARE(font.pointSize(), 10);
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        QVERIFY2(QFontDatabase::hasFamily(font.family()), qPrintable(font.family()));
        // The borderless panel keeps the window's default font.
        QVERIFY(!rig.borderless().key(100)->hasLetteringFont());
    }

    void captionAndTopmostOnEveryResize() {
        Rig rig;
        rig.c().Show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.w()));
        QCOMPARE(rig.w().windowTitle(), QStringLiteral("Profile 1"));
        QTRY_VERIFY(rig.topmostCalls() > 0);
        const int before = rig.topmostCalls();
        rig.profile().columns = QStringLiteral("9");
        rig.c().layout().MakeMatrix();
        QVERIFY(rig.topmostCalls() > before);
        QVERIFY(rig.timer("timChckActiveWin").isActive());
        QCOMPARE(rig.timer("timChckActiveWin").interval(), 50);
    }

    void borderlessPanelCopiesTheLayout() {
        Rig rig;
        rig.profile().columns = QStringLiteral("4");
        rig.profile().rows = QStringLiteral("2");
        rig.profile().buttonWidth = 3;
        rig.button(5).caption = QStringLiteral("five");
        rig.button(5).backColorIndex = QStringLiteral("3");
        rig.button(5).fontColorIndex = QStringLiteral("5");
        rig.c().Show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.w()));
        rig.state.borderState = 1;
        rig.c().layout().MakeMatrix();
        panel::frmMain2& b = rig.borderless();
        QVERIFY(rig.state.borderlessShown);
        QVERIFY(b.isVisible());
        QCOMPARE(b.windowTitle(), QStringLiteral("Plinkerpad NoBorderStyle"));
        QVERIFY(b.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(b.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        const double outerWidth = rig.w().frameGeometry().width() * 15.0;
        QCOMPARE(b.width(), px(outerWidth + 10, 15));
        QCOMPARE(b.height(), px(rig.w().height() * 15.0 + 10, 15));
        QCOMPARE(b.key(5)->lettering(), QStringLiteral("five"));
        QCOMPARE(b.key(5)->backColour(), QColor(255, 0, 0));
        QCOMPARE(b.key(5)->letteringColour(), QColor(255, 255, 0));
        for (int i : {0, 5, 28, 52})
            QCOMPARE(b.key(i)->geometry(), rig.w().key(i)->geometry());
        // The borderless panel sits at the panel's place; the bordered one waits below the screen.
        QCOMPARE(b.pos(), QPoint(100, 585));
        QCOMPARE(rig.w().y(), 768);
        QVERIFY(rig.w().parked());
        QCOMPARE(rig.c().modes().activePanelCaption(), QStringLiteral("Plinkerpad NoBorderStyle"));
        QVERIFY(rig.c().modes().borderlessWindow() != 0);

        // Laid out again, the borderless panel is closed first and built afresh.
        rig.state.borderState = 0;
        rig.c().layout().MakeMatrix();
        QVERIFY(!rig.state.borderlessShown);
        QVERIFY(!b.isVisible());
        QCOMPARE(rig.c().modes().borderlessWindow(), 0u);
        QCOMPARE(rig.c().modes().activePanelCaption(), QStringLiteral("Profile 1"));
    }

    void switchBorderKeepsThePlace() {
        Rig rig;
        rig.c().Show();
        const QPoint place = rig.w().pos();
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        QCOMPARE(rig.borderless().pos(), place);
        rig.borderless().move(place + QPoint(30, -20));
        rig.state.borderState = 0;
        rig.c().modes().SwitchBorder();
        QCOMPARE(rig.w().pos(), place + QPoint(30, -20));
        QVERIFY(!rig.state.borderlessShown);
    }

    void hideAndMinimiseActOnTheActiveWindow() {
        Rig rig;
        rig.c().Show();
        rig.c().modes().hidePanel();
        QVERIFY(!rig.w().isVisible());
        rig.c().modes().ShowPanel();
        QVERIFY(rig.w().isVisible());
        rig.state.borderState = 1;
        rig.c().modes().SwitchBorder();
        rig.c().modes().hidePanel();
        QVERIFY(!rig.borderless().isVisible());
        QVERIFY(rig.c().modes().panelVisible()); // below the screen, so tracking goes on
        QVERIFY(rig.state.borderlessShown);
    }

    void minimisedPanelComesBackWhileTheKeysEditorIsOpen() {
        Rig rig;
        rig.c().Show();
        rig.c().modes().minimisePanel();
        QVERIFY(rig.w().isMinimized());
        rig.c().modes().openPanel();
        QVERIFY(!rig.w().isMinimized());
        rig.state.keysEditActive = true;
        rig.c().modes().minimisePanel();
        QTRY_VERIFY(!rig.w().isMinimized());
    }

    void focusGoesBackAfterALayout() {
        Rig rig;
        rig.c().layout().MakeMatrix();
        QVERIFY(!rig.timer("timW95Focus").isActive());
        rig.c().tracker().state().rememberedTitle = QStringLiteral("Editor");
        rig.c().layout().MakeMatrix();
        QVERIFY(rig.timer("timW95Focus").isActive());
        QCOMPARE(rig.timer("timW95Focus").interval(), 500);
    }

    void startMode_data() {
        QTest::addColumn<int>("startBorderless");
        QTest::addColumn<int>("startMode");
        QTest::addColumn<bool>("borderless");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("normal") << 0 << 0 << false << true << false;
        QTest::newRow("minimised") << 0 << 1 << false << true << true;
        QTest::newRow("systray") << 0 << 2 << false << false << false;
        QTest::newRow("borderless, systray") << 1 << 2 << true << false << false;
    }
    void startMode() {
        QFETCH(int, startBorderless);
        QFETCH(int, startMode);
        QFETCH(bool, borderless);
        QFETCH(bool, shown);
        QFETCH(bool, minimised);
        Rig rig;
        rig.state.store.preferences.startBorderless = startBorderless;
        rig.state.store.preferences.startMode = startMode;
        rig.c().Show();
        QVERIFY(rig.timer("timStartmode").isActive());
        QTRY_VERIFY(!rig.timer("timStartmode").isActive());
        QCOMPARE(rig.state.borderState, startBorderless);
        QCOMPARE(rig.state.borderlessShown, borderless);
        QWidget* active = borderless ? static_cast<QWidget*>(&rig.borderless()) : &rig.w();
        QCOMPARE(active->isVisible(), shown);
        QCOMPARE(active->isMinimized(), minimised);
    }

    void fullLayoutPaintsEveryButton() {
        Rig rig;
        rig.profile().columns = QStringLiteral("25");
        rig.profile().rows = QStringLiteral("10");
        for (int i = 0; i < store::kButtonCount; ++i)
            rig.button(i).caption = QString::number(i);
        rig.c().Show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.w()));
        const QImage shot = rig.w().grab().toImage();
        QCOMPARE(shot.size(), rig.w().size() * rig.w().devicePixelRatio());
        QCOMPARE(rig.w().key(249)->lettering(), QStringLiteral("249"));
    }
};

QTEST_MAIN(tst_frmmain)
#include "tst_frmmain.moc"
