// The viewer frmViewImg offscreen: its form and controls, the text view and the picture view with
// their captions, sizes and places, click to close, viewText emptied and hideLock given back on
// close, the Image Memory pointer, and the modal opening that /APP.VIEW.* use.

#include "desktop/fake/fakedesktop.h"
#include "dialogs/frmviewimg.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using dialogs::frmViewImg;

namespace {

QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

QStringList topmostLines(const desktop::FakeDesktop& desktop) {
    return desktop.journal().filter("topmost");
}

} // namespace

class tst_frmviewimg : public QObject {
    Q_OBJECT
private slots:
    void formAndControls() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        frmViewImg viewer(state, desktop, desktop);
        QCOMPARE(viewer.objectName(), QStringLiteral("frmViewImg"));
        const Qt::WindowFlags flags = viewer.windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);

        auto* text = viewer.findChild<QPlainTextEdit*>("Text");
        auto* pic = viewer.findChild<QLabel*>("pic");
        QVERIFY(text && pic);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->palette().color(QPalette::Base), QColor(224, 224, 224));
        QCOMPARE(text->palette().color(QPalette::Text), QColor(0, 0, 192));
        QCOMPARE(text->font().family(), QStringLiteral("Courier"));
        QCOMPARE(text->font().pointSize(), 12);
        QCOMPARE(pic->toolTip(), QStringLiteral(" Click to close Image view "));
        QCOMPARE(pic->frameShape(), QFrame::NoFrame);
    }

    void textView() {
        store::AppState state;
        desktop::FakeDesktop desktop; // 1024 x 768 pixels
        state.viewText = "first line\r\nsecond line\r\n";
        frmViewImg viewer(state, desktop, desktop);
        viewer.show();
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Text view"));
        QVERIFY(viewer.Text->isVisible());
        QVERIFY(!viewer.pic->isVisible());
        QCOMPARE(viewer.Text->toPlainText(), QStringLiteral("first line\nsecond line\n"));
        QCOMPARE(viewer.size(), QSize(819, 511));
        QVERIFY(viewer.shown());
        QVERIFY(state.hideLock);
        // The text takes the whole inner area, also after a resize by the user.
        QCOMPARE(viewer.Text->geometry(), QRect(0, 0, 819, 511));
        viewer.resize(600, 300);
        QCOMPARE(viewer.Text->geometry(), QRect(0, 0, 600, 300));
        QVERIFY(viewer.minimumSize() != viewer.maximumSize());

        QTest::mouseClick(viewer.Text->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!viewer.isVisible());
        QVERIFY(!viewer.shown());
        QCOMPARE(state.viewText, QString());
        QVERIFY(!state.hideLock);
    }

    void scrollingDoesNotClose() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        for (int i = 0; i < 500; ++i)
            state.viewText += QStringLiteral("line %1\r\n").arg(i);
        frmViewImg viewer(state, desktop, desktop);
        viewer.show();
        QScrollBar* bar = viewer.Text->verticalScrollBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 5));
        QVERIFY(viewer.isVisible());
        QVERIFY(bar->value() > 0);
    }

    void hideLockIsGivenBack() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        state.hideLock = true; // someone else holds it
        state.viewText = "x\r\n";
        frmViewImg viewer(state, desktop, desktop);
        viewer.show();
        viewer.close();
        QVERIFY(state.hideLock);
        QCOMPARE(state.viewText, QString());
    }

    void pictureView() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        frmViewImg viewer(state, desktop, desktop);
        viewer.setPicture(picture(300, 200));
        viewer.show();
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Image view"));
        QVERIFY(viewer.pic->isVisible());
        QVERIFY(!viewer.Text->isVisible());
        QCOMPARE(viewer.pic->geometry(), QRect(0, 0, 300, 200));
        // It cannot be resized.
        QCOMPARE(viewer.minimumSize(), QSize(300, 200));
        QCOMPARE(viewer.maximumSize(), QSize(300, 200));
        viewer.resize(500, 500);
        QCOMPARE(viewer.size(), QSize(300, 200));
        QCOMPARE(viewer.pic->cursor().shape(), Qt::ArrowCursor);

        QTest::mouseClick(viewer.pic, Qt::LeftButton, {}, QPoint(150, 100));
        QVERIFY(!viewer.isVisible());
        QVERIFY(!state.hideLock);
    }

    // Where the viewer stands, topmost: a text view takes 0.8 and 0.666 of the screen, a picture its
    // own size; the frame is centred (2 pixels each side offscreen), a picture larger than the screen
    // stands at its left edge.
    void placement_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("twipsPerPixel");
        QTest::addColumn<QSize>("pictureSize"); // none: a text
        QTest::addColumn<QString>("place");
        QTest::newRow("text") << QSize(1024, 768) << 15.0 << QSize() << "100,126 819x511";
        QTest::newRow("picture") << QSize(1024, 768) << 15.0 << QSize(300, 200) << "360,282 300x200";
        QTest::newRow("picture wider than the screen")
            << QSize(1024, 768) << 15.0 << QSize(2000, 500) << "0,132 2000x500";
        QTest::newRow("text at 144 dots per inch")
            << QSize(1920, 1080) << 10.0 << QSize() << "190,178 1536x719";
    }
    void placement() {
        QFETCH(QSize, screen);
        QFETCH(double, twipsPerPixel);
        QFETCH(QSize, pictureSize);
        QFETCH(QString, place);
        store::AppState state;
        desktop::FakeDesktop desktop;
        desktop.setScreen({screen.width(), screen.height()}, twipsPerPixel);
        if (!pictureSize.isValid()) state.viewText = "x\r\n";
        frmViewImg viewer(state, desktop, desktop);
        if (pictureSize.isValid()) viewer.setPicture(picture(pictureSize.width(), pictureSize.height()));
        viewer.show();
        QCOMPARE(topmostLines(desktop),
                 QStringList{QStringLiteral("topmost \"frmViewImg\" %1 on").arg(place)});
    }

    void imageMemoryPointer() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        state.imageMemoryOpen = true;
        frmViewImg viewer(state, desktop, desktop);
        viewer.setPicture(picture(10, 10));
        viewer.show();
        QCOMPARE(viewer.pic->cursor().shape(), Qt::PointingHandCursor);
    }

    void reopenedForAnotherView() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        frmViewImg viewer(state, desktop, desktop);
        viewer.setPicture(picture(40, 30));
        viewer.show();
        viewer.close();
        state.viewText = "now text\r\n";
        viewer.show();
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Text view"));
        QCOMPARE(viewer.size(), QSize(819, 511));
        QVERIFY(state.hideLock);
        viewer.close();
        QVERIFY(!state.hideLock);
    }

    void modalUntilClicked() {
        store::AppState state;
        desktop::FakeDesktop desktop;
        state.viewText = "read me\r\n";
        bool wasModal = false;
        QTimer::singleShot(0, [&] {
            auto* viewer = qobject_cast<frmViewImg*>(QApplication::activeModalWidget());
            if (!viewer) return;
            wasModal = viewer->isModal() && state.hideLock;
            QTest::mouseClick(viewer->Text->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        });
        frmViewImg::showModal(state, desktop, desktop);
        QVERIFY(wasModal);
        QCOMPARE(state.viewText, QString());
        QVERIFY(!state.hideLock);
    }
};

QTEST_MAIN(tst_frmviewimg)
#include "tst_frmviewimg.moc"
