// Temporary stand-in for AssignRunner::playClick while the runner is being built elsewhere; a weak
// definition, so the runner's own definition replaces it as soon as it is linked. To be deleted on
// merging the runner.
#include "assign/assignrunner.h"

namespace assign {

__attribute__((weak)) void AssignRunner::playClick(int index, int mouseButton, int shift) {
    Q_UNUSED(index);
    Q_UNUSED(mouseButton);
    Q_UNUSED(shift);
}

} // namespace assign
