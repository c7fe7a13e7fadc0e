#include "frmviewimg.h"

#include "windowplace.h"

#include "desktop/units.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>

#include <cmath>

namespace dialogs {

namespace {

const QColor kTextBack(224, 224, 224);
const QColor kTextColour(0, 0, 192);

// viewText keeps the program's CR LF line ends; the text box breaks lines at LF.
QString displayText(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

using namespace Qt::StringLiterals;

/// The text or the picture fills the window; the picture view is as large as its picture.
std::vector<desktop::Control> viewForm() {
    using desktop::less;
    return {
        {.name = u"Text"_s,
         .kind = desktop::Kind::TextArea,
         .place = {0, 0, less(0), less(0)},
         .role = u"Viewed text"_s,
         .fit = desktop::Fit::None},
        {.name = u"pic"_s,
         .kind = desktop::Kind::Label,
         .place = {0, 0, less(0), less(0)},
         .toolTip = u" Click to close Image view "_s,
         .role = u"Viewed picture"_s,
         .fit = desktop::Fit::None},
    };
}

} // namespace

frmViewImg::frmViewImg(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                       QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_state(state), m_screen(screen), m_stacking(stacking), m_form(*this, viewForm()) {
    setObjectName(QStringLiteral("frmViewImg"));
    setWindowIcon(QApplication::windowIcon());
    setSizeGripEnabled(false);

    Text = m_form.get<QPlainTextEdit>(u"Text"_s);
    Text->setReadOnly(true);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setFrameShape(QFrame::NoFrame);
    QPalette colours = Text->palette();
    colours.setColor(QPalette::Base, kTextBack);
    colours.setColor(QPalette::Text, kTextColour);
    Text->setPalette(colours);
    QFont courier(QStringLiteral("Courier"), 12);
    courier.setStyleHint(QFont::TypeWriter);
    Text->setFont(courier);
    Text->viewport()->installEventFilter(this);

    pic = m_form.get<QLabel>(u"pic"_s);
    pic->setFrameShape(QFrame::NoFrame);
    pic->setContentsMargins(0, 0, 0, 0);
    pic->installEventFilter(this);

    Text->hide();
    pic->hide();
}

frmViewImg::~frmViewImg() {
    unload();
}

void frmViewImg::setPicture(const QImage& picture) {
    if (picture.isNull()) {
        pic->clear();
        pic->resize(0, 0);
        return;
    }
    pic->setPixmap(QPixmap::fromImage(picture));
    pic->resize(picture.size()); // sizes itself to its picture
}

void frmViewImg::showModal(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                           const QImage& picture, QWidget* owner) {
    frmViewImg viewer(state, screen, stacking, owner);
    viewer.setPicture(picture);
    viewer.exec();
}

void frmViewImg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) openView();
}

// The first showing after an opening: choose the view, size and centre the window, make it topmost.
void frmViewImg::openView() {
    m_shown = true;
    m_hideLock.emplace(m_state.hideLock);

    const desktop::Units units(m_screen);
    const QSize screen = units.screenPixels();

    QSize size;
    if (!m_state.viewText.isEmpty()) {
        pic->hide();
        Text->show();
        setWindowTitle(QStringLiteral("Text view"));
        Text->setPlainText(displayText(m_state.viewText));
        size = QSize(static_cast<int>(std::lround(screen.width() * 0.8)),
                     static_cast<int>(std::lround(screen.height() * 0.666)));
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_pictureSize = QSize();
    } else {
        Text->hide();
        pic->show();
        pic->move(0, 0);
        setWindowTitle(QStringLiteral("Image view"));
        // The inner area takes the picture's size; a window needs at least one pixel.
        size = (pic->pixmap().isNull() ? QSize() : pic->pixmap().size()).expandedTo(QSize(1, 1));
        // The picture view cannot be resized by the user.
        setFixedSize(size);
        m_pictureSize = size;
    }
    if (m_state.imageMemoryOpen)
        pic->setCursor(Qt::PointingHandCursor); // the pointer of the Image Memory's pictures
    else
        pic->unsetCursor();

    placeTopmostCentred(m_stacking, m_screen, *this, size);
}

void frmViewImg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const desktop::Units units(m_screen);
    m_form.place(units, {units.toTwips(width()), units.toTwips(height())});
}

bool frmViewImg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && (watched == pic || watched == Text->viewport())) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmViewImg::done(int result) {
    unload();
    QDialog::done(result);
}

void frmViewImg::unload() {
    if (!m_shown) return;
    m_shown = false;
    m_hideLock.reset();
    m_state.viewText.clear();
}

} // namespace dialogs
