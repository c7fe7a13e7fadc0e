// The form of a window: its controls made from their rows (names, captions, tool tips, the names read
// for them, the Tab order), placed at their twips wherever their texts fit, and grown where a text
// does not: the controls beside and below a grown one move on, one that follows the window's size
// gives the room back, a frame grows with what it holds, the window grows where its controls or its
// title need it.

#include "desktop/fake/fakedesktop.h"
#include "desktop/widgets/form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::Form;
using desktop::Kind;
using desktop::less;

/// A window of the form, on a screen of 15 twips to the pixel.
struct Window {
    desktop::FakeDesktop fake;
    desktop::Units units{fake};
    QWidget window;
    Form form;
    explicit Window(std::vector<Control> rows) : form(window, std::move(rows)) {
        fake.setScreen({1024, 768}, 15.0);
    }
    QRect at(const QString& name) const { return form.widget(name)->geometry(); }
};

/// A caption far longer than a place of 600 twips (40 pixels) can show.
const QString kLong = u"A caption far too long for its place"_s;

} // namespace

class tst_Form : public QObject {
    Q_OBJECT

private slots:
    void theRowsMakeTheControls() {
        Window w(
            {{.name = u"lbl(2)"_s,
              .kind = Kind::Label,
              .caption = u"Drag && drop"_s,
              .place = {120, 60, 1500, 300}},
             {.name = u"txtName"_s, .kind = Kind::TextBox, .place = {1700, 60, 1500, 300}, .role = u"Name"_s},
             {.name = u"cmdMain(0)"_s,
              .kind = Kind::Button,
              .caption = u"&OK"_s,
              .place = {120, 600, 900, 375},
              .toolTip = u" Close "_s},
             {.name = u"chckOn"_s,
              .kind = Kind::CheckBox,
              .caption = u"O&n"_s,
              .place = {1100, 600, 900, 375}}});
        auto* label = w.form.get<QLabel>(u"lbl(2)"_s);
        QVERIFY(label);
        // A label has no access key: its caption shows as it reads.
        QCOMPARE(label->text(), u"Drag & drop"_s);
        QCOMPARE(w.form.widget(u"txtName"_s)->accessibleName(), u"Name"_s);
        auto* ok = w.form.get<QPushButton>(u"cmdMain(0)"_s);
        QCOMPARE(ok->text(), u"&OK"_s);
        QCOMPARE(ok->toolTip(), u" Close "_s);
        QCOMPARE(ok->objectName(), u"cmdMain(0)"_s);
        // The Tab key follows the rows.
        QCOMPARE(w.form.widget(u"txtName"_s)->nextInFocusChain(), ok);
        QCOMPARE(ok->nextInFocusChain(), w.form.widget(u"chckOn"_s));
    }

    void textsThatFitKeepTheDesign() {
        Window w(
            {{.name = u"lbl"_s, .kind = Kind::Label, .caption = u"x"_s, .place = {120, 60, 1500, 300}},
             {.name = u"cmd"_s, .kind = Kind::Button, .caption = u"&OK"_s, .place = {1695, 60, 1200, 375}},
             {.name = u"txt"_s, .kind = Kind::TextArea, .place = {120, 500, less(240), less(620)}}});
        QCOMPARE(w.form.place(w.units, {3000, 2000}), QSizeF(3000, 2000));
        QCOMPARE(w.at(u"lbl"_s), QRect(8, 4, 100, 20));
        QCOMPARE(w.at(u"cmd"_s), QRect(113, 4, 80, 25));
        // A place that follows the window's size.
        QCOMPARE(w.at(u"txt"_s), QRect(8, 33, 184, 92));
        w.form.place(w.units, {4500, 3000});
        QCOMPARE(w.at(u"txt"_s), QRect(8, 33, 284, 159));
    }

    void aLongTextMovesWhatStandsBesideItAndWidensTheWindow() {
        Window w(
            {{.name = u"lbl"_s, .kind = Kind::Label, .caption = kLong, .place = {120, 60, 600, 300}},
             {.name = u"cmd"_s, .kind = Kind::Button, .caption = u"&OK"_s, .place = {780, 60, 900, 300}},
             {.name = u"below"_s, .kind = Kind::Button, .caption = u"&Go"_s, .place = {780, 600, 900, 300}},
             {.name = u"txt"_s, .kind = Kind::TextArea, .place = {780, 360, less(900), 200}}});
        const QSizeF need = w.form.place(w.units, {1800, 1000});
        const QRect label = w.at(u"lbl"_s);
        const QRect beside = w.at(u"cmd"_s);
        QVERIFY(label.width() >= w.form.get<QLabel>(u"lbl"_s)->sizeHint().width());
        // The button beside it keeps its distance, the one in another row stays.
        QCOMPARE(beside.x() - (label.x() + label.width()), 4);
        QCOMPARE(beside.size(), QSize(60, 20));
        QCOMPARE(w.at(u"below"_s), QRect(52, 40, 60, 20));
        QCOMPARE(w.at(u"txt"_s).x(), 52);
        // The window grows to hold the button with the room the design left to its edge.
        QCOMPARE(need.height(), 1000.0);
        QCOMPARE(need.width(), 1800 + 15.0 * (beside.x() + beside.width() + 8 - 120));
        // At that size everything fits, and the box that follows the window's width gets the room.
        const QSizeF size = w.form.fit(w.units, {1800, 1000});
        QCOMPARE(size, need);
        QCOMPARE(w.at(u"txt"_s).x() + w.at(u"txt"_s).width(), w.units.toPixels(size.width() - 120));
    }

    void aControlThatFollowsTheWindowGivesTheRoomBack() {
        Window w({{.name = u"cmd"_s, .kind = Kind::Button, .caption = kLong, .place = {120, 60, 600, 300}},
                  {.name = u"txt"_s, .kind = Kind::TextBox, .place = {780, 60, less(900), 300}}});
        const QSizeF need = w.form.place(w.units, {6000, 1000});
        QCOMPARE(need, QSizeF(6000, 1000));
        const QRect button = w.at(u"cmd"_s);
        const QRect box = w.at(u"txt"_s);
        QCOMPARE(box.x(), button.x() + button.width() + 4);
        QCOMPARE(box.x() + box.width(), 392); // its right edge stays
    }

    void aColumnGrowsToOneWidth() {
        Window w(
            {{.name = u"a"_s,
              .kind = Kind::Button,
              .caption = kLong,
              .place = {120, 60, 600, 300},
              .column = 1},
             {.name = u"b"_s,
              .kind = Kind::Button,
              .caption = u"b"_s,
              .place = {120, 400, 600, 300},
              .column = 1},
             {.name = u"right"_s, .kind = Kind::Button, .caption = u"r"_s, .place = {780, 400, 600, 300}}});
        w.form.fit(w.units, {1500, 800});
        QCOMPARE(w.at(u"b"_s).width(), w.at(u"a"_s).width());
        QVERIFY(w.at(u"a"_s).width() > 40);
        // What stands beside the short one moves on too.
        QCOMPARE(w.at(u"right"_s).x(), 8 + w.at(u"b"_s).width() + 4);
    }

    void aFrameGrowsWithWhatItHolds() {
        Window w(
            {{.name = u"frm"_s, .kind = Kind::Frame, .place = {120, 60, 1200, 600}},
             {.name = u"opt"_s,
              .kind = Kind::Option,
              .caption = kLong,
              .place = {60, 60, 600, 300},
              .parent = u"frm"_s},
             {.name = u"cmd"_s, .kind = Kind::Button, .caption = u"&OK"_s, .place = {1380, 60, 900, 300}}});
        const QSizeF size = w.form.fit(w.units, {2400, 800});
        const QRect frame = w.at(u"frm"_s);
        const QRect option = w.at(u"opt"_s);
        QCOMPARE(w.form.widget(u"opt"_s)->parentWidget(), w.form.widget(u"frm"_s));
        QVERIFY(option.width() >= w.form.widget(u"opt"_s)->sizeHint().width());
        QCOMPARE(frame.width(), option.x() + option.width() + 8);
        QCOMPARE(w.at(u"cmd"_s).x(), frame.x() + frame.width() + 4);
        QVERIFY(size.width() > 2400);
    }

    void aLabelPlacedFromTheBottomGrowsUpwards() {
        // A description under a list, both placed from the window's bottom edge: the label takes the
        // lines it needs from the list above it.
        Window w(
            {{.name = u"caption"_s, .kind = Kind::Label, .caption = u"List"_s, .place = {120, 60, 1800, 225}},
             {.name = u"lst"_s, .kind = Kind::List, .place = {120, 300, 1800, less(1300)}},
             {.name = u"desc"_s, .kind = Kind::Label, .place = {120, less(900), 1800, 300}},
             {.name = u"cmd"_s,
              .kind = Kind::Button,
              .caption = u"&OK"_s,
              .place = {2100, less(900), 900, 300}}});
        auto* desc = w.form.get<QLabel>(u"desc"_s);
        desc->setWordWrap(true);
        w.form.alsoFit(u"desc"_s, {kLong + u' ' + kLong});
        const QSizeF need = w.form.place(w.units, {3200, 3000});
        QCOMPARE(need, QSizeF(3200, 3000));
        const QRect label = w.at(u"desc"_s);
        QCOMPARE(label.y() + label.height(), 160); // its bottom stays
        QVERIFY(label.height() > 20);
        desc->setText(kLong + u' ' + kLong);
        QCOMPARE(label.height(), desc->heightForWidth(120));
        // The list keeps its top and its distance to the label.
        const QRect list = w.at(u"lst"_s);
        QCOMPARE(list.y(), 20);
        QCOMPARE(list.y() + list.height(), label.y() - 7);
        QCOMPARE(w.at(u"cmd"_s), QRect(140, 140, 60, 20));
        // The list gave the room back: what stands above it stays.
        QCOMPARE(w.at(u"caption"_s), QRect(8, 4, 120, 15));
    }

    void aControlAboutTheMiddleStaysThere() {
        Window w({{.name = u"link"_s,
                   .kind = Kind::Label,
                   .caption = kLong,
                   .place = {desktop::half(-300), 60, 600, 300}}});
        const QSizeF size = w.form.fit(w.units, {3000, 600});
        const QRect link = w.at(u"link"_s);
        QVERIFY(link.width() > 40);
        QVERIFY(std::abs(link.x() + link.width() / 2 - w.units.toPixels(size.width() / 2)) <= 1);
        QVERIFY(link.x() >= 8);
    }

    void aControlOutsideTheWindowTakesNoPart() {
        Window w({{.name = u"cmd"_s, .kind = Kind::Button, .caption = u"&OK"_s, .place = {120, 60, 900, 300}},
                  {.name = u"cmdDummy"_s,
                   .kind = Kind::Button,
                   .caption = kLong,
                   .place = {120, 1500, 300, 300}}});
        QCOMPARE(w.form.place(w.units, {1200, 600}), QSizeF(1200, 600));
        QCOMPARE(w.at(u"cmd"_s), QRect(8, 4, 60, 20));
    }

    void theTitleIsReadInFull() {
        Window w({{.name = u"cmd"_s,
                   .kind = Kind::Button,
                   .caption = u"&OK"_s,
                   .place = {0, 0, less(0), less(0)}}});
        w.window.setWindowTitle(u"A window title that a small window cuts"_s);
        QFont bold = w.window.font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        const QSizeF size = w.form.fit(w.units, {630, 285});
        QVERIFY(size.width() / 15 >= title.horizontalAdvance(w.window.windowTitle()));
        QCOMPARE(size.height(), 285.0);
        QCOMPARE(w.at(u"cmd"_s).width(), static_cast<int>(std::lround(size.width() / 15)));
    }
};

QTEST_MAIN(tst_Form)
#include "tst_form.moc"
