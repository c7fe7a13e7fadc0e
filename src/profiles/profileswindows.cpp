#include "profileswindows.h"

#include "frmOptProfSlct.h"
#include "frmOptProfiles.h"

namespace profiles {

void registerWindows(dialogs::WindowRegistry& windows, const dialogs::WindowContext& context) {
    using Modality = dialogs::WindowRegistry::Modality;
    windows.add(assign::AppWindow::ProfileEdit, Modality::Modal,
                [context] { return std::make_unique<frmOptProfiles>(context); });
    windows.add(assign::AppWindow::ProfileSelect, Modality::Modal,
                [context] { return std::make_unique<frmOptProfSlct>(context); });
}

} // namespace profiles
