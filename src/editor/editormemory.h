#pragma once
// EditorMemory: what the Keys editor and the survey keep for the whole run and never save. The
// windows come and go; this record stays (registerWindows makes one and hands it to every window it
// makes), so the internal clipboard of one button can be pasted into another button of any profile
// later in the run, and the windows reopen where they were left.

#include <QString>

#include <array>
#include <cstdint>

namespace editor {

/// The six string fields of a button, by index: 0 caption, 1 toolTip, 2 leftAssign, 3 rightAssign,
/// 4 backColorIndex, 5 fontColorIndex.
inline constexpr int kFieldCount = 6;
using ButtonFields = std::array<QString, kFieldCount>;

/// A window's top, left, height and width in twips; nothing remembered while width and height are 0.
struct RememberedRect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t height = 0;
    std::int16_t width = 0;

    bool known() const { return width > 0 || height > 0; }
};

struct EditorMemory {
    ButtonFields toolClipboard; // Copy and Cut fill it, Paste empties it
    ButtonFields toolUndo;      // Delete, Cut and Paste fill it; emptied when a button is loaded
    RememberedRect keysEditRect;
    int pickedColor = -1; // the colour picker's result: 0..15, or -1 for none
    RememberedRect surveyRect;
};

/// A length in twips as the 16-bit integer a remembered rectangle holds.
std::int16_t rectValue(double twips);

} // namespace editor
