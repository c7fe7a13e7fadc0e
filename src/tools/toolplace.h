#pragma once
// Helpers the tool windows share: placing, showing a user's text in a label, taking the focus.

#include "desktop/screen.h"

#include <QLabel>
#include <QRect>

#include <functional>

class QWidget;

namespace tools {

/// The place of a window of `clientSize` (logical pixels) whose frame is centred on the screen: the
/// frame's top-left corner with the client size.
QRect centredPlace(desktop::Screen& screen, const QWidget& window, const QSize& clientSize);

/// A label that shows a text as it is (never as markup), on one line.
void makePlainLabel(QLabel& label);

/// The grey bordered one-line label at the top of Remove chars and Replace Chars that shows the
/// text under change.
void makeToolTextLabel(QLabel& label);

/// That label: it shows its text on one line, every line break as "¶", cut with "…" at its right
/// edge where the text is longer than the label.
class ToolTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit ToolTextLabel(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// Gives the widget the keyboard focus; a widget that cannot take it now is passed over.
void focusTo(QWidget* widget);

} // namespace tools
