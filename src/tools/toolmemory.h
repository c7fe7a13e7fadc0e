#pragma once
// What the Clip History, its Remove and Replace windows and the Image Memory remember between their
// openings during one run (nothing of it is saved). One record is made when the windows are
// registered and lives as long as the registry.

#include <QString>

#include <cstdint>

namespace tools {

/// A window's place when it was last closed: frame left and top in whole twips; 0 and 0 before the
/// first closing.
struct RememberedPlace {
    std::int16_t left = 0;
    std::int16_t top = 0;
};

struct ToolMemory {
    // --- the text Remove chars and Replace Chars work on (the chosen Clip History entry)
    QString toolText;
    // --- Clip History
    RememberedPlace clipHistoryPlace;
    int historyOverwrite = 0; // "Over&write"
    QString undoText;         // the text the next Undo puts back
    // --- Remove chars
    QString removeChars; // the string last removed
    // --- Image Memory
    RememberedPlace imageMemoryPlace;
    int imageStretch = 0; // "Str&etch"
    int imageOnTop = 0;   // "Always on &Top"
};

} // namespace tools
