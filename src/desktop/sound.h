#pragma once
// The desktop's warning sound.

namespace desktop {

class Sound {
public:
    virtual ~Sound() = default;

    /// Plays the desktop's warning sound ("beep").
    virtual void beep() = 0;
};

} // namespace desktop
