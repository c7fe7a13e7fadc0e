// The toolkit glue of a platform that needs none.
#include "toolkitglue.h"

namespace desktop {

std::unique_ptr<ToolkitGlue> createToolkitGlue() {
    return std::make_unique<ToolkitGlue>();
}

} // namespace desktop
