#pragma once
// QtPrograms: the real desktop's programs and documents, on Qt (QProcess, QDesktopServices).

#include "desktop/programs.h"

namespace desktop {

class QtPrograms : public Programs {
public:
    void startProgram(const QString& commandLine) override;
    void openDocument(const QString& target, const QString& parameters) override;
    void setCurrentDirectory(const QString& folder) override;
};

} // namespace desktop
