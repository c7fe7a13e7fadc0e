#include "editorwindows.h"

#include "editormemory.h"
#include "frmOptKeys.h"
#include "frmOverview.h"

#include <memory>

namespace editor {

void registerWindows(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context) {
    auto memory = std::make_shared<EditorMemory>();
    using Modality = dialogs::WindowRegistry::Modality;
    windows.add(assign::AppWindow::KeysEditor, Modality::Modeless,
                [context, memory] { return std::make_unique<frmOptKeys>(context, *memory); },
                {.fill = [](QWidget& w) {
                    if (auto* keys = qobject_cast<frmOptKeys*>(&w)) keys->FillDates();
                }});
    windows.add(assign::AppWindow::Survey, Modality::Modal,
                [context, memory] { return std::make_unique<frmOverview>(context, *memory); });
}

} // namespace editor
