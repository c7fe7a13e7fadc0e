#pragma once
// The programs a test desktop starts for its test: each dies with the test process (a parent-death
// signal), and what is left of them when the desktop goes is stopped, the last started first.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace e2e {

class ChildPrograms {
public:
    /// Where a program's standard error and output go.
    enum class Output {
        ErrorsShown,   // its errors to the test's; its output kept for the test to read
        ErrorsHidden,  // its errors thrown away; its output kept for the test to read
        OutputDropped, // its errors to the test's; its output thrown away
    };

    ChildPrograms() = default;
    ChildPrograms(const ChildPrograms&) = delete;
    ChildPrograms& operator=(const ChildPrograms&) = delete;
    ~ChildPrograms() { stopAll(); }

    /// Starts `program`; it is stopped by stop, stopAll or when this goes.
    QProcess* start(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment, Output output);
    /// Ends a program started here: asked first, killed when it does not end within 3 s.
    void stop(QProcess* process);
    void stopAll();

private:
    std::vector<std::unique_ptr<QProcess>> m_programs;
};

} // namespace e2e
