// The program at device pixel ratio 2 (QT_SCALE_FACTOR=2, set before the application starts, as on a
// screen of 192 dots per inch): every window keeps its logical size, the panel is painted as at ratio 1
// with each pixel doubled (lines and borders sharp), the program icon comes in the larger sizes.
// A run at ratio 1 of this same program is the reference; runs at fractional ratios check that lines
// and borders stay on whole device pixels.
//
//   gui_hidpi                        the tests at ratio 2
//   gui_hidpi --ratio R [functions]  the tests at ratio R
//   gui_hidpi --reference FOLDER     at ratio 1: writes every window's size and the panel's picture

#include "desktop/units.h"
#include "dialogs/frminput.h"
#include "everywindow.h"
#include "keyprobe/probeicon.h"
#include "panel/matrixlayout.h"
#include "panel/programicon.h"
#include "panelrig.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

double g_ratio = 2.0;

/// The rig's fake screen at the ratio: 1024 x 768 logical pixels at 96 logical dots per inch.
void atRatio(guitest::PanelRig& rig) {
    rig.desktop.setScreen(
        {static_cast<int>(std::lround(1024 * g_ratio)), static_cast<int>(std::lround(768 * g_ratio))},
        15.0 / g_ratio);
}

/// A started rig on profiles of blank grey buttons with the 3-D look (no lettering: text is drawn
/// anew at each resolution, lines and borders are not).
struct Rig {
    guitest::PanelRig rig;
    Rig() {
        atRatio(rig);
        rig.state.store.preferences.look3D = 1;
        for (int b = 0; b < store::kButtonCount; ++b)
            rig.button(b).backColorIndex = QStringLiteral("7");
    }
};

/// The logical size of every window of the program.
QMap<QString, QSize> windowSizes(QStringList& notShown) {
    Rig r;
    guitest::registerProgramWindows(r.rig);
    QMap<QString, QSize> sizes;
    if (!r.rig.start()) return sizes;
    notShown = guitest::forEveryWindow(
        r.rig, [&](const QString& name, QWidget& window) { sizes[name] = window.size(); });
    return sizes;
}

QImage panelPicture() {
    Rig r;
    if (!r.rig.start()) return {};
    return r.rig.w().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int writeReference(const QString& folder) {
    QStringList notShown;
    const QMap<QString, QSize> sizes = windowSizes(notShown);
    QFile file(folder + QStringLiteral("/sizes.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    QTextStream out(&file);
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
        out << it.key() << ' ' << it.value().width() << ' ' << it.value().height() << '\n';
    return panelPicture().save(folder + QStringLiteral("/panel.png")) ? 0 : 1;
}

/// Runs this test program with `arguments`; its output when it failed.
bool runSelf(const QStringList& arguments, QByteArray& output) {
    QProcess self;
    self.setProcessChannelMode(QProcess::MergedChannels);
    self.start(QCoreApplication::applicationFilePath(), arguments);
    const bool ended = self.waitForFinished(120000);
    output = self.readAll();
    return ended && self.exitStatus() == QProcess::NormalExit && self.exitCode() == 0;
}

/// How many pixels from `from` on, one `step` at a time, have the colour of `from`.
int run(const QImage& image, QPoint from, QPoint step) {
    const QRgb colour = image.pixel(from);
    int n = 0;
    for (QPoint at = from; image.rect().contains(at) && image.pixel(at) == colour; at += step)
        ++n;
    return n;
}

} // namespace

class tst_HiDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(desktop::Units::devicePixelRatio(), g_ratio); }

    void panelAndPromptKeepTheirLogicalSize() {
        Rig r;
        QVERIFY(r.rig.start());
        const panel::MatrixSize m = panel::matrixSize(r.rig.profile());
        // Twips follow the logical resolution: 15 to a logical pixel, as at ratio 1.
        const QSize logical(static_cast<int>(std::lround(panel::clientWidthTwips(m) / 15.0)),
                            static_cast<int>(std::lround(panel::clientHeightTwips(m) / 15.0)));
        QCOMPARE(r.rig.w().size(), logical);
        QCOMPARE(r.rig.w().windowHandle()->devicePixelRatio(), g_ratio);
        const QPixmap picture = r.rig.w().grab();
        QCOMPARE(picture.size(), (QSizeF(logical) * g_ratio).toSize());

        dialogs::frmInput prompt(r.rig.state, r.rig.desktop, r.rig.desktop);
        QCOMPARE(prompt.size(), QSize(static_cast<int>(std::lround(dialogs::frmInput::kWidthTwips / 15.0)),
                                      static_cast<int>(std::lround(dialogs::frmInput::kHeightTwips / 15.0))));
    }

    void everyWindowKeepsItsLogicalSize() {
        QTemporaryDir folder;
        QByteArray output;
        QVERIFY2(runSelf({QStringLiteral("--reference"), folder.path()}, output), output.constData());
        QFile file(folder.filePath(QStringLiteral("sizes.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QMap<QString, QSize> reference;
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
            if (fields.size() == 3)
                reference[QString::fromUtf8(fields[0])] = QSize(fields[1].toInt(), fields[2].toInt());
        }

        QStringList notShown;
        const QMap<QString, QSize> sizes = windowSizes(notShown);
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown.join(u' ')));
        QCOMPARE(QSet<QString>(sizes.keyBegin(), sizes.keyEnd()),
                 QSet<QString>(reference.keyBegin(), reference.keyEnd()));
        QStringList changed;
        for (auto it = sizes.begin(); it != sizes.end(); ++it) {
            // Text is measured anew at the finer resolution, which may move a window's edge by a few
            // pixels; a window sized in device pixels would be twice or half as large.
            const QSize was = reference.value(it.key());
            const QSize now = it.value();
            auto near = [](int a, int b) { return std::abs(a - b) <= std::max(4, a / 20); };
            if (!near(was.width(), now.width()) || !near(was.height(), now.height()))
                changed << QStringLiteral("%1 %2x%3 at ratio 1, %4x%5 now")
                               .arg(it.key())
                               .arg(was.width())
                               .arg(was.height())
                               .arg(now.width())
                               .arg(now.height());
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
        // The windows sized in twips keep their size exactly.
        for (const char* name : {"panel::frmMain", "dialogs::frmInput", "dialogs::frmASCASK"})
            QCOMPARE(sizes.value(QLatin1String(name)), reference.value(QLatin1String(name)));

        // The panel as at ratio 1 with every pixel doubled: its lines and borders on whole pixels.
        const QImage one(folder.filePath(QStringLiteral("panel.png")));
        QVERIFY(!one.isNull());
        const QImage doubled = one.convertToFormat(QImage::Format_RGB32)
                                   .scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY(panelPicture() == doubled);
    }

    void linesAndBordersLieOnWholeDevicePixels() {
        Rig r;
        QVERIFY(r.rig.start());
        const int line = desktop::Units(r.rig.desktop).lineScreenPixels();
        QCOMPARE(line, static_cast<int>(std::lround(g_ratio)));
        panel::frmMain& w = r.rig.w();
        auto deviceRect = [](const QWidget* widget) {
            return QRect((QPointF(widget->pos()) * g_ratio).toPoint(),
                         (QSizeF(widget->size()) * g_ratio).toSize());
        };

        // With the 3-D look: nothing but the colours painted (no pixel half covered by a line or a
        // border); the light lines along the top and the left edge and a dark one between two
        // columns as thick as a line.
        QImage picture = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QSet<QRgb> painted{qRgb(0, 0, 0), qRgb(255, 255, 255), w.key(0)->backColour().rgb(),
                                 w.linVbl(0)->colour().rgb(), w.linHwhFix()->colour().rgb()};
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QVERIFY2(painted.contains(picture.pixel(x, y)),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        const QRect first = deviceRect(w.key(0));
        QCOMPARE(run(picture, QPoint(first.center().x(), 0), QPoint(0, 1)), line);
        QCOMPARE(run(picture, QPoint(0, first.center().y()), QPoint(1, 0)), line);
        QCOMPARE(run(picture, QPoint(deviceRect(w.linVbl(1)).left(), first.center().y()), QPoint(1, 0)),
                 line);

        // Without it: the border of a button as thick on each side (its right side lies below the
        // next button).
        r.rig.state.store.preferences.look3D = 0;
        r.rig.c().layout().MakeMatrix();
        picture = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect at = deviceRect(w.key(1));
        const QPoint middle = at.center();
        QCOMPARE(run(picture, QPoint(middle.x(), at.top()), QPoint(0, 1)), line);
        QCOMPARE(run(picture, QPoint(at.left(), middle.y()), QPoint(1, 0)), line);
        QCOMPARE(run(picture, QPoint(middle.x(), at.bottom()), QPoint(0, -1)), line);
    }

    void atFractionalRatios_data() {
        QTest::addColumn<QString>("ratio");
        QTest::newRow("1.25") << "1.25";
        QTest::newRow("1.5") << "1.5";
        QTest::newRow("1.75") << "1.75";
    }
    void atFractionalRatios() {
        QFETCH(QString, ratio);
        QByteArray output;
        QVERIFY2(
            runSelf({QStringLiteral("--ratio"), ratio, QStringLiteral("panelAndPromptKeepTheirLogicalSize"),
                     QStringLiteral("linesAndBordersLieOnWholeDevicePixels")},
                    output),
            output.constData());
    }

    void theIconsComeInTheLargerSizes() {
        // The program icon at ratio 2 is the picture drawn for twice the size, not a smaller one
        // stretched: 16 logical pixels are the 32-pixel picture, 128 the 256-pixel one.
        const QIcon icon = panel::programIcon();
        for (int size : {16, 24, 32, 64, 128}) {
            const QImage shown =
                icon.pixmap(QSize(size, size), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage drawn = QImage(QStringLiteral(":/icons/plinkerpad-%1.png").arg(2 * size))
                                     .convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!drawn.isNull(), qPrintable(QString::number(2 * size)));
            QVERIFY2(shown == drawn, qPrintable(QString::number(size)));
        }
        // Keyprobe's icon is drawn in the larger sizes as well.
        const QList<QSize> probe = keyprobe::probeIcon().availableSizes();
        for (int size : {128, 256})
            QVERIFY(probe.contains(QSize(size, size)));
    }
};

int main(int argc, char** argv) {
    std::vector<char*> arguments{argv[0]};
    QString reference;
    QByteArray ratio = "2";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ratio") == 0 && i + 1 < argc) {
            ratio = argv[++i];
        } else if (std::strcmp(argv[i], "--reference") == 0 && i + 1 < argc) {
            reference = QString::fromLocal8Bit(argv[++i]);
            ratio = "1";
        } else {
            arguments.push_back(argv[i]);
        }
    }
    g_ratio = ratio.toDouble();
    qputenv("QT_SCALE_FACTOR", ratio);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    if (!reference.isEmpty()) return writeReference(reference);
    tst_HiDpi test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "tst_hidpi.moc"
