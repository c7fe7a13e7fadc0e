#pragma once
// Keyprobe's own window icon: a key cap.

#include <QIcon>

namespace keyprobe {

QIcon probeIcon();

} // namespace keyprobe
