#pragma once
// The system's font dialog, over one of the program's windows.

#include <QFont>
#include <QString>

class QWidget;

namespace desktop {

/// Result of chooseFont.
struct FontChoice {
    QString faceName;   // at most 31 characters
    int sizeTenths = 0; // size in tenths of a point
    int weight = 400;   // 700 is bold
    bool italic = false;
};

class FontDialog {
public:
    virtual ~FontDialog() = default;

    /// The font dialog over `owner`, starting at `initial`. False when the user cancels (and where
    /// nobody could answer it: without a display).
    virtual bool chooseFont(QWidget* owner, const QFont& initial, FontChoice& chosen) = 0;
};

} // namespace desktop
