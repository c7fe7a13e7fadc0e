// Texts from the user's data and the clipboard are shown as they are, in every window: markup in
// every profile name, every field of every button, the titles, the clipboard and the texts the tools
// work on shows as its characters in the labels and the tool tips (the toolkit would read it as HTML,
// and load the pictures it names); no text loads a file it names; a tool tip's markup is not taken
// for an accessible name either.

#include "desktop/widgets/accessiblenames.h"
#include "desktop/widgets/plaintexts.h"
#include "everywindow.h"
#include "panelrig.h"

#include "store/profilesdat.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

namespace {

/// What a label shows: its text, or what is left of it when the toolkit reads it as markup.
QString shownText(const QLabel& label) {
    const bool markup = label.textFormat() == Qt::RichText ||
                        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return markup ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

/// The toolkit's tool tip while one is shown, else null.
QLabel* shownToolTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* label = qobject_cast<QLabel*>(w); label && w->inherits("QTipLabel") && w->isVisible())
            return label;
    return nullptr;
}

/// Lets the pointer rest on `widget` as the toolkit tells it; what its tool tip then shows.
QString toolTipShownFor(QWidget& widget) {
    QToolTip::hideText();
    const QPoint at = widget.rect().center();
    QHelpEvent rest(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &rest);
    QLabel* tip = shownToolTip();
    const QString shown = tip ? shownText(*tip) : QString();
    QToolTip::hideText();
    return shown;
}

/// The places where `window` does not show a text as it is: "object: what it shows".
QStringList unlikeTheirText(QWidget& window) {
    QStringList unlike;
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->window() != &window || !widget->isVisible()) continue;
        const QString name = widget->objectName().isEmpty() ? QLatin1String(widget->metaObject()->className())
                                                            : widget->objectName();
        if (auto* label = qobject_cast<QLabel*>(widget); label && shownText(*label) != label->text())
            unlike << name + QStringLiteral(" label: ") + shownText(*label);
        const QString tip = widget->toolTip();
        if (!tip.isEmpty() && toolTipShownFor(*widget).simplified() != tip.simplified())
            unlike << name + QStringLiteral(" tool tip: ") + toolTipShownFor(*widget);
    }
    return unlike;
}

} // namespace

class tst_PlainTexts : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_picture; // a picture that markup names: read, it would show

    /// Markup as a user might write it, naming the picture.
    QString markup(const QString& word) const {
        return QStringLiteral("<img src=\"%1\"><b>%2</b>").arg(m_picture, word);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_picture = m_dir.filePath(QStringLiteral("big.png"));
        QImage big(200, 200, QImage::Format_RGB32);
        big.fill(Qt::red);
        QVERIFY(big.save(m_picture));
    }

    void cleanupTestCase() { qunsetenv("PLINKERPAD_HOME"); }

    void everyTextOfEveryWindowIsShownAsItIs() {
        guitest::PanelRig rig;
        guitest::registerProgramWindows(rig);
        store::ProfileStore& store = rig.state.store;
        for (int p = 0; p < store::kProfileCount; ++p) {
            store.profile(p).name = markup(QStringLiteral("Code %1").arg(p + 1));
            store.profile(p).autoSwitchTitles = {markup(QStringLiteral("Title")), QString(), QString()};
            for (int b = 0; b < 10; ++b) {
                store::ButtonRecord& button = store.button(p, b);
                button.caption = markup(QStringLiteral("Table"));
                button.toolTip = markup(QStringLiteral("Font"));
                button.leftAssign = markup(QStringLiteral("left")) + QStringLiteral("{/NO.SUCH}");
                button.rightAssign = markup(QStringLiteral("right"));
            }
        }
        // Cancel in the editors reads the store back from Profiles.dat: the same texts.
        QDir().mkpath(m_dir.filePath(QStringLiteral("Profiles")));
        store::saveStoreTo(rig.state, m_dir.filePath(QStringLiteral("Profiles/Profiles.dat")));
        qputenv("PLINKERPAD_HOME", m_dir.path().toUtf8());
        rig.desktop.clipboard().plainText = markup(QStringLiteral("copied"));
        rig.state.store.preferences.clipHistoryRecording = 1;
        rig.state.store.preferences.showToolTips = 1;
        QVERIFY(rig.start());
        rig.c().tracker().tick(); // the clip history records the clipboard's text

        QStringList looked;
        QStringList unlike;
        const QStringList notShown = guitest::forEveryWindow(
            rig,
            [&](const QString& name, QWidget& window) {
                looked << name;
                const QStringList found = unlikeTheirText(window);
                if (!found.isEmpty())
                    unlike << name + QStringLiteral(": ") + found.join(QStringLiteral("; "));
            },
            markup(QStringLiteral("tool text")));
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown.join(u' ')));
        QVERIFY2(unlike.isEmpty(), qPrintable(unlike.join(u'\n')));
        QVERIFY(looked.contains(QStringLiteral("panel::frmMain")));
        QVERIFY(looked.contains(QStringLiteral("profiles::frmProfCopy")));
    }

    void aToolTipsMarkupIsNoAccessibleName() {
        desktop::nameControlsWhenShown(*qApp);
        QWidget window;
        auto* box = new QLineEdit(&window);
        box->setToolTip(QStringLiteral("<Code> goes here"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(box->accessibleName(), QStringLiteral("<Code> goes here"));
    }
};

QTEST_MAIN(tst_PlainTexts)
#include "tst_plaintexts.moc"
