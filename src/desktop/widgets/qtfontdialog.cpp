#include "qtfontdialog.h"

#include "fontchooserdialog.h"

#include <QGuiApplication>

#include <cmath>

namespace desktop {

namespace {

bool isOffscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

bool QtFontDialog::chooseFont(QWidget* owner, const QFont& initial, FontChoice& chosen) {
    if (isOffscreen()) return false; // nobody could answer the dialog
    FontChooserDialog dialog(initial, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QFont font = dialog.chosenFont();
    chosen.faceName = font.family().left(31);
    chosen.sizeTenths = static_cast<int>(std::lround(font.pointSizeF() * 10));
    chosen.weight = font.weight(); // QFont::Weight uses the same scale: 400 normal, 700 bold
    chosen.italic = font.italic();
    return true;
}

} // namespace desktop
