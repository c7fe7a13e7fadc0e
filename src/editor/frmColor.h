#pragma once
// frmColor: the colour picker "Colors" of the Keys editor. Sixteen bordered labels lblColor(0) ..
// lblColor(15) show the Palette in a 4 x 4 grid (index = row * 4 + column); a click on one sets
// pickedColor to its index and closes, "&Cancel" closes with pickedColor -1. It opens beside the
// Keys Edit window (1940 twips below its top, 5500 right of its left edge).
//
//     frmColor picker(state, screen, stacking, memory, keysEditTopLeftTwips, owner);
//     picker.exec();              // memory.pickedColor: 0..15, or -1

#include "editormemory.h"

#include "desktop/screen.h"
#include "desktop/widgets/form.h"
#include "desktop/widgets/stacking.h"
#include "store/appstate.h"

#include <QDialog>
#include <QLabel>
#include <QPointF>

#include <array>

class QPushButton;

namespace editor {

/// A colour cell: a bordered label that reports its clicks.
class ColorCell : public QLabel {
    Q_OBJECT
public:
    ColorCell(int index, QWidget* parent);

signals:
    void clicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
};

class frmColor : public QDialog {
    Q_OBJECT
public:
    frmColor(store::AppState& state, desktop::Screen& screen, desktop::Stacking& stacking,
             EditorMemory& memory, QPointF keysEditTopLeft, QWidget* owner = nullptr);

    std::array<ColorCell*, store::kPaletteSize> lblColor{};
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDummy = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeTopmost();

    desktop::Screen& m_screen;
    desktop::Stacking& m_stacking;
    EditorMemory& m_memory;
    QPointF m_topLeft; // twips
    desktop::Form m_form;
};

} // namespace editor
