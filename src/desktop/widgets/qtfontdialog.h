#pragma once
// QtFontDialog: the real font dialog, Qt's QFontDialog.

#include "fontdialog.h"

namespace desktop {

class QtFontDialog : public FontDialog {
public:
    bool chooseFont(QWidget* owner, const QFont& initial, FontChoice& chosen) override;
};

} // namespace desktop
