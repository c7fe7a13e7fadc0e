#include "toolwindows.h"

#include "frmClipHistory.h"
#include "frmNetActivation.h"
#include "frmPicMemory.h"
#include "toolmemory.h"

#include <memory>

Q_LOGGING_CATEGORY(lcToolWindows, "plinkerpad.tools", QtWarningMsg)

namespace tools {

void registerToolWindows(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context) {
    using assign::AppWindow;
    using Modality = dialogs::WindowRegistry::Modality;
    auto memory = std::make_shared<ToolMemory>();

    windows.add(AppWindow::ClipHistory, Modality::Modeless,
                [context, memory] { return std::make_unique<frmClipHistory>(context, *memory); },
                {.fill = [](QWidget& window) {
                    if (auto* history = qobject_cast<frmClipHistory*>(&window)) history->showRecorded();
                }});
    windows.add(AppWindow::ImageMemory, Modality::Modeless,
                [context, memory] { return std::make_unique<frmPicMemory>(context, *memory); },
                {.confirm = [](QWidget& window) {
                    if (auto* images = qobject_cast<frmPicMemory*>(&window)) images->cmdOK_Click();
                }});
    windows.add(AppWindow::FormActivator, Modality::Modal,
                [context] { return std::make_unique<frmNetActivation>(context); });
}

} // namespace tools
