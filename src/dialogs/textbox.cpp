#include "textbox.h"

#include <QLineEdit>

#include <limits>

namespace dialogs {

QLineEdit* newTextBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    holdAnyLength(*box);
    return box;
}

void holdAnyLength(QLineEdit& box) {
    box.setMaxLength(std::numeric_limits<int>::max());
}

} // namespace dialogs
