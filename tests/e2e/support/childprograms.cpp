#include "childprograms.h"

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

namespace e2e {

QProcess* ChildPrograms::start(const QString& program, const QStringList& arguments,
                               const QProcessEnvironment& environment, Output output) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    if (output == Output::ErrorsHidden)
        process->setStandardErrorFile(QProcess::nullDevice());
    else
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (output == Output::OutputDropped) process->setStandardOutputFile(QProcess::nullDevice());
    process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process->start(program, arguments);
    QProcess* p = process.get();
    m_programs.push_back(std::move(process));
    return p;
}

void ChildPrograms::stop(QProcess* process) {
    auto it = std::find_if(m_programs.begin(), m_programs.end(), [&](auto& p) { return p.get() == process; });
    if (it == m_programs.end()) return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    m_programs.erase(it);
}

void ChildPrograms::stopAll() {
    while (!m_programs.empty())
        stop(m_programs.back().get());
}

} // namespace e2e
