#pragma once
// frmViewImg: the viewer. It shows AppState::viewText in its text view or, when that is empty, the
// picture of `pic` in its picture view. A click on the text or the picture closes it; closing empties
// viewText. While it is open the panel must not hide: it sets hideLock and gives back the value it
// found when it closes.
//
// Used modally by /APP.VIEW.TXT, /APP.VIEW.PIC, the read-me (F1, /ME.README), the Keys editor's Help
// and the Image Memory's enlarged view:
//
//     state.viewText += text;                         // or leave it empty for a picture
//     frmViewImg viewer(state, screen, stacking, owner);
//     viewer.setPicture(picture);                     // picture view only
//     viewer.exec();

#include "desktop/screen.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QDialog>
#include <QImage>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace dialogs {

class frmViewImg : public QDialog {
    Q_OBJECT
public:
    frmViewImg(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
               QWidget* owner = nullptr);
    ~frmViewImg() override;

    /// The picture of `pic`, shown when viewText is empty at the opening.
    void setPicture(const QImage& picture);

    /// Whether the viewer is open (its first showing has been handled and it has not closed yet).
    bool shown() const { return m_shown; }
    /// The size of the picture view, in pixels of the window's inner area; empty in the text view.
    QSize pictureViewSize() const { return m_pictureSize; }

    /// Opens a viewer modally on viewText or, when that is empty, on `picture`.
    static void showModal(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
                          const QImage& picture = QImage(), QWidget* owner = nullptr);

    QPlainTextEdit* Text = nullptr;
    QLabel* pic = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openView();
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    bool m_shown = false;
    std::optional<store::FlagScope> m_hideLock;
    QSize m_pictureSize;
    desktop::Form m_form;
};

} // namespace dialogs
