#pragma once
// Helpers the tool windows share: placing, showing a user's text in a label, taking the focus.

#include "desktop/screen.h"

#include <QRect>

#include <functional>

class QLabel;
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

/// Gives the widget the keyboard focus; a widget that cannot take it now is passed over.
void focusTo(QWidget* widget);

} // namespace tools
