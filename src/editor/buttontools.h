#pragma once
// The tools of the Keys editor, without widgets: Delete, Copy, Cut, Paste and Undo on the six fields
// of the button the window shows, with the internal clipboard and the undo the run keeps
// (EditorMemory), and when each tool can be used. The window runs them and shows their result.

#include "editormemory.h"

#include "store/model.h"

namespace editor {

/// The tools, numbered as their buttons cmdTool(i).
enum class Tool { Delete = 0, Copy = 1, Paste = 2, Cut = 3, Undo = 4 };

/// Runs `tool` on all six fields of `button` (both assigns, whichever side is shown):
/// - Delete: the undo takes the fields; the button becomes untouched (empty texts, colours 0 and 15).
/// - Copy: the internal clipboard takes the fields; the button stays as it is.
/// - Cut: Copy, then Delete.
/// - Paste: the undo takes the fields, the fields take the clipboard, and the clipboard is emptied.
/// - Undo: the fields take the undo, which is emptied.
void runTool(Tool tool, store::ButtonRecord& button, EditorMemory& memory);

/// Which tools can be used.
struct ToolState {
    bool deleteCutCopy = false; // the button holds something
    bool paste = false;
    bool undo = false;
    bool operator==(const ToolState&) const = default;
};

/// The tools for a button that holds `fields` and that the window shows as `shown`: the texts of its
/// boxes in 0..3 (the side not shown as the button holds it) and the colour numbers it shows in 4 and
/// 5 (1..16, one more than the index). Delete, Cut and Copy when the button shows anything but an
/// untouched one; Undo when the undo holds something; Paste when Undo cannot be used and the
/// clipboard holds a field that differs from the button's.
ToolState toolState(const ButtonFields& shown, const store::ButtonRecord& fields, const EditorMemory& memory);

} // namespace editor
