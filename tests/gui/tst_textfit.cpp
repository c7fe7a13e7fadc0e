// Every caption and label of every window shows its whole text in the default font, at 96, 144 and
// 192 dots per inch (device pixel ratios 1, 1.5 and 2, as the program runs on such screens): no text
// is cut at its control's edge, no label's text touches the control beside it, every list entry the
// program wrote and every window title can be read in full. The states that show other texts are
// looked at too: the recorder's strip, the button-width sample at every width, every command
// description, a profile name of the longest length.
//
//   gui_textfit                         the tests at ratio 1, then again at 1.5 and 2
//   gui_textfit --ratio R [functions]   the tests at ratio R
//   gui_textfit --screenshots FOLDER    every window's picture (with its frame on a real display)

#include "desktop/widgets/accessiblenames.h"
#include "editor/commandlist.h"
#include "editor/frmOptKeys.h"
#include "everywindow.h"
#include "panelrig.h"
#include "profiles/frmOptProfiles.h"
#include "store/programpath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double g_ratio = 1.0;

/// A profile name of the longest length the name box takes.
const QString kLongestName = QStringLiteral("Profile name with 31 characters");

/// Controls that show what the user or the files brought (history entries, file names, the viewer's
/// text, the survey's rows of several hundred characters): they scroll or cut by design.
bool showsUserContent(const QString& window, const QString& control) {
    static const QSet<QString> exempt{
        QStringLiteral("editor::frmOverview/lst"),
        QStringLiteral("tools::frmClipHistory/lstHistory"),
        QStringLiteral("tools::frmClipHistory/cboHistory"),
        QStringLiteral("profiles::frmImport/Dir1"),
        QStringLiteral("profiles::frmImport/File1"),
        QStringLiteral("profiles::frmImport/Drive1"),
        QStringLiteral("profiles::frmImport/lblSelection"),
        QStringLiteral("tools::frmRemove/lblText"),
        QStringLiteral("tools::frmReplace/lblText"),
        QStringLiteral("dialogs::frmViewImg/Text"),
        QStringLiteral("dialogs::frmViewImg/pic"),
    };
    return exempt.contains(window + u'/' + control);
}

/// Whether `widget` shows at all: visible, and not wholly outside its parent (the focus holders lie
/// outside the window; the recorder's strip hides its Delay button beyond its edge while idle).
bool shows(const QWidget& widget) {
    if (!widget.isVisible()) return false;
    for (const QWidget* w = &widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent) break;
        if (!QRect(QPoint(0, 0), parent->size()).intersects(w->geometry())) return false;
    }
    return true;
}

QString describe(const QWidget& widget, const QString& text, const QString& what) {
    return QStringLiteral("%1 \"%2\": %3").arg(widget.objectName(), text, what);
}

QString sizes(QSize need, QSize have) {
    return QStringLiteral("needs %1x%2, has %3x%4")
        .arg(need.width())
        .arg(need.height())
        .arg(have.width())
        .arg(have.height());
}

/// The rectangle a label's text takes, in the label's coordinates.
QRect labelTextRect(const QLabel& label) {
    const QRect contents =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const QSize text = label.fontMetrics().size(0, label.text());
    return QStyle::alignedRect(label.layoutDirection(),
                               QStyle::visualAlignment(label.layoutDirection(), label.alignment()), text,
                               contents);
}

/// Whether the text at `textRect` (in `owner`'s coordinates) comes within a pixel of a control beside
/// it: the other shown controls of the same parent.
QString touching(const QWidget& owner, const QRect& textRect) {
    const QWidget* parent = owner.parentWidget();
    if (!parent) return {};
    const QRect text = textRect.translated(owner.pos()).adjusted(-1, 0, 1, 0);
    for (const QObject* object : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(object);
        if (!other || other == &owner || other->isWindow() || !shows(*other)) continue;
        if (!desktop::isControl(*other) && !qobject_cast<const QFrame*>(other)) continue;
        const QRect at = other->geometry();
        // A frame the text lies on (a sample's background) is not beside it.
        if (at.contains(owner.geometry())) continue;
        if (at.intersects(text)) return other->objectName();
    }
    return {};
}

QStringList clippedLabel(const QLabel& label) {
    if (label.text().isEmpty() || !label.pixmap().isNull()) return {};
    if (label.wordWrap()) {
        const int need = label.heightForWidth(label.width());
        if (need > label.height())
            return {describe(
                label, label.text(),
                QStringLiteral("needs %1 pixels high for its lines, has %2").arg(need).arg(label.height()))};
        return {};
    }
    QStringList found;
    const QSize need = label.sizeHint();
    if (need.width() > label.width() || need.height() > label.height())
        found << describe(label, label.text(), sizes(need, label.size()));
    else if (label.frameWidth() == 0 && label.textFormat() != Qt::RichText)
        if (const QString other = touching(label, labelTextRect(label)); !other.isEmpty())
            found << describe(label, label.text(), QStringLiteral("touches ") + other);
    return found;
}

QStyleOptionButton buttonOption(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
        if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    }
    return option;
}

QStringList clippedButton(const QAbstractButton& button) {
    if (button.text().isEmpty()) return {};
    if (const auto* tool = qobject_cast<const QToolButton*>(&button);
        tool && (tool->arrowType() != Qt::NoArrow || tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
        return {};
    const QStyleOptionButton option = buttonOption(button);
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    const bool box = qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button);
    QRect room;
    if (box) {
        room = button.style()->subElementRect(qobject_cast<const QCheckBox*>(&button)
                                                  ? QStyle::SE_CheckBoxContents
                                                  : QStyle::SE_RadioButtonContents,
                                              &option, &button);
    } else {
        // The text stays a pixel clear of the button's frame on each side.
        room = button.style()
                   ->subElementRect(QStyle::SE_PushButtonContents, &option, &button)
                   .adjusted(1, 0, -1, 0);
    }
    room = room.intersected(button.rect());
    QStringList found;
    if (text.width() > room.width() || text.height() > room.height())
        found << describe(button, button.text(), sizes(text, room.size()));
    else if (box) {
        const QRect at =
            QStyle::alignedRect(button.layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, text, room);
        if (const QString other = touching(button, at); !other.isEmpty())
            found << describe(button, button.text(), QStringLiteral("touches ") + other);
    }
    return found;
}

QStringList clippedGroup(const QGroupBox& group) {
    if (group.title().isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group.alignment();
    const QRect label =
        group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    const int text = group.fontMetrics().size(Qt::TextShowMnemonic, group.title()).width();
    if (!group.rect().contains(label) || label.width() < text)
        return {describe(group, group.title(), sizes(QSize(text, 0), group.size()))};
    return {};
}

QStringList clippedCombo(const QComboBox& combo) {
    if (combo.isEditable()) return {};
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = combo.hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    QStringList found;
    for (int i = 0; i < combo.count(); ++i) {
        const QString text = combo.itemText(i);
        const int need = combo.fontMetrics().horizontalAdvance(text);
        if (need > field.width()) found << describe(combo, text, sizes(QSize(need, 0), field.size()));
    }
    return found;
}

QStringList clippedList(const QListWidget& list) {
    // An entry is drawn with the style's text margin on each side, within the visible part of the list.
    const int margin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    const int room = list.viewport()->width();
    QStringList found;
    for (int i = 0; i < list.count(); ++i) {
        const QListWidgetItem* item = list.item(i);
        // An entry without a font of its own is drawn in the list's.
        const QVariant font = item->data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : list.font());
        const int need = metrics.horizontalAdvance(item->text()) + margin;
        if (need > room) found << describe(list, item->text(), sizes(QSize(need, 0), QSize(room, 0)));
    }
    return found;
}

/// The title, in the bold face title bars use, beside room for an icon and three title buttons.
QString clippedTitle(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int need = metrics.horizontalAdvance(window.windowTitle()) + 6 * metrics.height() + 30;
    if (window.windowTitle().isEmpty() || need <= window.frameGeometry().width()) return {};
    return QStringLiteral("the title \"%1\" needs %2 pixels, the window is %3 wide")
        .arg(window.windowTitle())
        .arg(need)
        .arg(window.frameGeometry().width());
}

/// Every text of `window` that does not fit where it is shown.
QStringList clippedTexts(const QString& name, QWidget& window) {
    QStringList found;
    // The panel's width is its matrix of buttons; its title is the profile's name.
    const bool panel = name.startsWith(QLatin1String("panel::frmMain")) || name == QLatin1String("frmMain2");
    if (window.isWindow() && !panel)
        if (const QString title = clippedTitle(window); !title.isEmpty()) found << title;
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->window() != &window || !shows(*widget) || showsUserContent(name, widget->objectName()))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            found << clippedLabel(*label);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            found << clippedButton(*button);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            found << clippedGroup(*group);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            found << clippedCombo(*combo);
        else if (auto* list = qobject_cast<QListWidget*>(widget))
            found << clippedList(*list);
    }
    // The name box shows a name of the longest length in full.
    if (auto* box = window.findChild<QLineEdit*>(QStringLiteral("txtProfName"));
        box && box->text() == kLongestName) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth =
            box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        const int need = box->fontMetrics().horizontalAdvance(box->text()) + 4;
        if (need > room.width()) found << describe(*box, box->text(), sizes(QSize(need, 0), room.size()));
    }
    for (QString& f : found)
        f.prepend(name + QStringLiteral(": "));
    return found;
}

/// Whether nothing was found; what was found is listed in the test's output.
bool noneFound(const QStringList& found) {
    for (const QString& f : found)
        std::fprintf(stderr, "  does not fit: %s\n", qPrintable(f));
    return found.isEmpty();
}

/// The rig's fake screen at the ratio: 1024 x 768 logical pixels at 96 logical dots per inch.
void atRatio(guitest::PanelRig& rig) {
    rig.desktop.setScreen(
        {static_cast<int>(std::lround(1024 * g_ratio)), static_cast<int>(std::lround(768 * g_ratio))},
        15.0 / g_ratio);
}

/// Buttons in use, so that the survey and the panel show rows and letterings.
void useSomeButtons(guitest::PanelRig& rig) {
    rig.button(0).caption = QStringLiteral("Hello World");
    rig.button(0).toolTip = QStringLiteral("Says hello");
    rig.button(0).leftAssign = QStringLiteral("Hello{KEY.ENTER}");
    rig.button(3).caption = QStringLiteral("Mail");
    rig.button(3).rightAssign = QStringLiteral("{/APP.OPEN mailto:}");
}

/// A program folder with the shipped manual, for the command descriptions and the help texts.
struct Home {
    QTemporaryDir folder;
    Home() {
        qputenv("PLINKERPAD_HOME", folder.path().toUtf8());
        QDir().mkpath(folder.filePath(QStringLiteral("manual")));
        QDir().mkpath(folder.filePath(QStringLiteral("Profiles")));
        for (const char* file : {"command list.txt", "edit keys.txt"})
            QFile::copy(QStringLiteral(PLINKERPAD_SOURCE_DIR "/data/manual/") + QLatin1String(file),
                        folder.filePath(QStringLiteral("manual/") + QLatin1String(file)));
    }
    ~Home() { qunsetenv("PLINKERPAD_HOME"); }
};

/// Runs this test program with `arguments`; its output when it failed.
bool runSelf(const QStringList& arguments, QByteArray& output) {
    QProcess self;
    self.setProcessChannelMode(QProcess::MergedChannels);
    self.start(QCoreApplication::applicationFilePath(), arguments);
    const bool ended = self.waitForFinished(240000);
    output = self.readAll();
    return ended && self.exitStatus() == QProcess::NormalExit && self.exitCode() == 0;
}

/// The picture of `window`: with its frame from the screen on a real display, else as it paints.
QImage pictureOf(QWidget& window) {
    QTest::qWait(150);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QRect frame = window.frameGeometry();
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .toImage();
    }
    return window.grab().toImage();
}

int writeScreenshots(const QString& folder) {
    Home home;
    guitest::PanelRig rig;
    atRatio(rig);
    rig.profile(0).name = kLongestName;
    useSomeButtons(rig);
    guitest::registerProgramWindows(rig);
    if (!rig.start()) return 1;
    QDir().mkpath(folder);
    int written = 0;
    guitest::forEveryWindow(rig, [&](const QString& name, QWidget& window) {
        QString file = name;
        file.replace(QStringLiteral("::"), QStringLiteral("-"));
        if (pictureOf(window).save(folder + u'/' + file + QStringLiteral(".png"))) ++written;
        const QStringList found = clippedTexts(name, window);
        for (const QString& f : found)
            qWarning().noquote() << f;
    });
    return written > 0 ? 0 : 1;
}

} // namespace

class tst_TextFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), g_ratio); }

    void everyTextOfEveryWindowFits() {
        Home home;
        guitest::PanelRig rig;
        atRatio(rig);
        rig.profile(0).name = kLongestName;
        useSomeButtons(rig);
        guitest::registerProgramWindows(rig);
        QVERIFY(rig.start());
        QStringList found;
        const QStringList notShown = guitest::forEveryWindow(
            rig, [&](const QString& name, QWidget& window) { found << clippedTexts(name, window); });
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown.join(u' ')));
        QVERIFY2(noneFound(found), qPrintable(QStringLiteral("%1 texts do not fit").arg(found.size())));
    }

    void theKeysEditorsOtherTextsFit() {
        Home home;
        guitest::PanelRig rig;
        atRatio(rig);
        guitest::registerProgramWindows(rig);
        QVERIFY(rig.start());
        rig.key(Qt::Key_F3);
        auto* keys = rig.c().windows().find<editor::frmOptKeys>(assign::AppWindow::KeysEditor);
        QVERIFY(keys);
        QVERIFY(QTest::qWaitForWindowExposed(keys));
        QStringList found;

        // Every command's description can be read in full.
        keys->lstOverview->setCurrentRow(-1);
        keys->descriptionTick();
        for (int i = 0; i < keys->lstOverview->count(); ++i) {
            keys->lstOverview->setCurrentRow(i);
            keys->descriptionTick();
            QVERIFY(!keys->lblCmdDesc->text().isEmpty());
            found << clippedLabel(*keys->lblCmdDesc);
        }

        // The side shown, and the recorder's strip while it records.
        keys->cmdLeftRight->click();
        found << clippedTexts(QStringLiteral("right side"), *keys);
        keys->txtStore->clear();
        keys->cmdRec->click();
        QVERIFY(keys->recording());
        QVERIFY(QTest::qWaitFor([&] { return shows(*keys->cmdDelay); }));
        // While it records the window is the recorder's strip: the title and what the strip holds.
        if (const QString title = clippedTitle(*keys); !title.isEmpty()) found << title;
        for (QWidget* control : keys->Container[0]->findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<QLabel*>(control)) found << clippedLabel(*label);
            if (auto* button = qobject_cast<QAbstractButton*>(control)) found << clippedButton(*button);
        }
        keys->cmdRec->click();
        QVERIFY(!keys->recording());
        QVERIFY2(noneFound(found), qPrintable(QStringLiteral("%1 texts do not fit").arg(found.size())));
    }

    void theWidthSampleFitsAtEveryWidth() {
        Home home;
        guitest::PanelRig rig;
        atRatio(rig);
        QVERIFY(rig.start());
        profiles::frmOptProfiles window(rig.c().windowContext());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (int width = 0; width < 10; ++width) {
            rig.profile().buttonWidth = static_cast<std::int16_t>(width);
            window.ShowWidthSample();
            found << clippedLabel(*window.lblSample);
        }
        QVERIFY2(noneFound(found), qPrintable(QStringLiteral("%1 texts do not fit").arg(found.size())));
    }

    void atTheOtherDensities_data() {
        QTest::addColumn<QString>("ratio");
        QTest::newRow("144 dpi") << "1.5";
        QTest::newRow("192 dpi") << "2";
    }
    void atTheOtherDensities() {
        if (g_ratio != 1.0) QSKIP("run from the ratio 1 run");
        QFETCH(QString, ratio);
        QByteArray output;
        QVERIFY2(runSelf({QStringLiteral("--ratio"), ratio, QStringLiteral("-silent"),
                          QStringLiteral("everyTextOfEveryWindowFits"),
                          QStringLiteral("theKeysEditorsOtherTextsFit"),
                          QStringLiteral("theWidthSampleFitsAtEveryWidth")},
                         output),
                 output.right(20000).constData());
    }
};

int main(int argc, char** argv) {
    std::vector<char*> arguments{argv[0]};
    QString screenshots;
    QByteArray ratio = "1";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ratio") == 0 && i + 1 < argc)
            ratio = argv[++i];
        else if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc)
            screenshots = QString::fromLocal8Bit(argv[++i]);
        else
            arguments.push_back(argv[i]);
    }
    g_ratio = ratio.toDouble();
    qputenv("QT_SCALE_FACTOR", ratio);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    if (!screenshots.isEmpty()) return writeScreenshots(screenshots);
    tst_TextFit test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "tst_textfit.moc"
