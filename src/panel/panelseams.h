#pragma once
// What the panel's parts take from the program that tests replace: how a pop-up menu is shown and
// waited for, and how the whole store is saved.

#include <QPoint>

#include <functional>

class QMenu;

namespace panel {

/// Shows a pop-up menu at a point and returns when it has closed (the program: QMenu::exec).
using PopupRunner = std::function<void(QMenu& menu, const QPoint& at)>;
/// Saves the whole store; true when it saved (the program: dialogs::saveStore, which reports a failure).
using SaveFunction = std::function<bool()>;

} // namespace panel
