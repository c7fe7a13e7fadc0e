#include "runnerrig.h"

namespace assign {

RunnerRig::RunnerRig() {
    target = desktop.addWindow(QStringLiteral("Editor"));
    panel = desktop.addWindow(QStringLiteral("Plinkerpad"), true);
    shell.panel = panel;
    state.windowHistory[0] = target;
}

QStringList RunnerRig::click(const QString& text, int side, int button, int shift) {
    store::ButtonRecord& record = this->button(button);
    (side == 2 ? record.rightAssign : record.leftAssign) = text;
    state.currentButton = button;
    desktop.clearJournal();
    shell.journal.clear();
    runner.playClick(button, side, shift);
    return desktop.journal();
}

} // namespace assign
