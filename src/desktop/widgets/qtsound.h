#pragma once
// QtSound: the real warning sound, the toolkit's beep.

#include "desktop/sound.h"

namespace desktop {

class QtSound : public Sound {
public:
    void beep() override;
};

} // namespace desktop
