#include "realdesktop.h"

namespace desktop {

std::unique_ptr<RealDesktop> RealDesktop::create() {
    return std::make_unique<RealDesktop>(QtDesktop::create());
}

RealDesktop::RealDesktop(std::unique_ptr<QtDesktop> core)
    : m_core(std::move(core)), m_stacking(*m_core), m_desktop{.input = *m_core,
                                                              .windows = *m_core,
                                                              .screen = *m_core,
                                                              .clipboard = *m_core,
                                                              .programs = m_programs,
                                                              .pictures = m_pictures,
                                                              .sound = m_sound,
                                                              .clock = m_clock,
                                                              .events = *m_core,
                                                              .messageBoxes = m_messageBoxes},
      m_widgets{.stacking = m_stacking, .fontDialog = m_fontDialog, .tray = m_tray} {}

} // namespace desktop
