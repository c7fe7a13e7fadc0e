#pragma once
// The command line of Keyprobe: --help and --version answer on standard output before any window
// opens; every other argument goes on to the toolkit.

#include <cstdio>

namespace keyprobe {

/// The exit code when the command line asks only for an answer (--help, -h, --version), -1 when the
/// program is to start.
int answerCommandLine(int argc, char** argv, std::FILE* out);

} // namespace keyprobe
