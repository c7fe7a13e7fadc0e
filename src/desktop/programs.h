#pragma once
// Programs and documents: starting a program, opening a file, folder or address with the desktop's
// handler, and the process's current folder.

#include <QString>

namespace desktop {

class Programs {
public:
    virtual ~Programs() = default;

    /// Starts a program: the first word of `commandLine` is the program, the rest its arguments,
    /// split like a shell would but never run through one. Throws when it cannot be started.
    virtual void startProgram(const QString& commandLine) = 0;

    /// Opens a file, folder, address or program. A program is started with `parameters` as its
    /// arguments (split at blanks, quotes respected, no shell); a file, folder or address goes to the
    /// desktop's default handler. The result is not examined: a failure is not reported.
    virtual void openDocument(const QString& target, const QString& parameters) = 0;

    /// Changes the process's current directory. Throws when it does not exist.
    virtual void setCurrentDirectory(const QString& folder) = 0;
};

} // namespace desktop
