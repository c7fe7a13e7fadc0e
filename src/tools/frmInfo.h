#pragma once
// frmInfo: the window "Info [F4]": the product name written out letter by letter, a blinking
// "Always on top !", the version, and links to the maker's mail address, web page and update
// download (InfoLinks). A link hands its address to the desktop and closes the window; "Back", the
// green " &OK" and Enter close it. It holds only labels, so every key goes to the window itself.
// dialogOpen is set while it is open.
//
//     frmInfo window(state, screen, programs, stacking, programInfoLinks(), panelWindow);
//     window.exec();

#include "infolinks.h"

#include "desktop/programs.h"
#include "desktop/screen.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QDialog>
#include <QLabel>

#include <array>
#include <optional>

class QTimer;

namespace tools {

/// A label that is clicked like a button: by the mouse, and by its access key when its caption has
/// one (the caption's "&" is then shown as an underline, "&&" as one "&").
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    ClickLabel(const QString& caption, QWidget* parent);

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

class frmInfo : public QDialog {
    Q_OBJECT
public:
    frmInfo(store::AppState& state, desktop::Screen& screen, desktop::Programs& programs,
            desktop::Stacking& stacking, InfoLinks links, QWidget* owner = nullptr);
    ~frmInfo() override;

    /// The animation ticks of Timer1 until it stops.
    static constexpr int kLastTick = 50;

    /// lbl(0) the product name, lbl(2) "Version :", lbl(4) the mail link, lbl(5) the web page link,
    /// lbl(6) "Back", lbl(7) the download link; the other places are empty.
    std::array<ClickLabel*, 8> lbl{};
    QLabel* lblVersion = nullptr;
    QLabel* lblOnTop = nullptr;
    std::array<ClickLabel*, 1> lblOK{};
    QTimer* Timer1 = nullptr;

    /// One tick of Timer1 (every 105 ms): the name grows by a letter; "Always on top !" blinks.
    void Timer1_Timer();
    /// The ticks so far.
    int ticks() const { return m_counter; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ClickLabel* link(int index);
    void openLink(const QString& address);
    void placeOnScreen();
    void unload();

    store::AppState& m_state;
    desktop::Screen& m_screen;
    desktop::Programs& m_programs;
    desktop::Stacking& m_stacking;
    InfoLinks m_links;
    int m_counter = 0;
    bool m_loaded = false;
    std::optional<store::FlagScope> m_dialogOpen; // held from Load to Unload
    desktop::Form m_form;
};

} // namespace tools
