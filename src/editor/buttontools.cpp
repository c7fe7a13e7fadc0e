#include "buttontools.h"

#include "buttonfields.h"

#include <algorithm>

namespace editor {

namespace {

void remove(store::ButtonRecord& button, EditorMemory& memory) {
    memory.toolUndo = fieldsOf(button);
    button = store::ButtonRecord{};
    button.backColorIndex = QStringLiteral("0");
    button.fontColorIndex = QStringLiteral("15");
}

} // namespace

void runTool(Tool tool, store::ButtonRecord& button, EditorMemory& memory) {
    switch (tool) {
    case Tool::Delete:
        remove(button, memory);
        break;
    case Tool::Copy:
        memory.toolClipboard = fieldsOf(button);
        break;
    case Tool::Cut:
        memory.toolClipboard = fieldsOf(button);
        remove(button, memory);
        break;
    case Tool::Paste:
        for (int k = 0; k < kFieldCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            memory.toolUndo[i] = field(button, k);
            field(button, k) = memory.toolClipboard[i];
            memory.toolClipboard[i].clear();
        }
        break;
    case Tool::Undo:
        for (int k = 0; k < kFieldCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            field(button, k) = memory.toolUndo[i];
            memory.toolUndo[i].clear();
        }
        break;
    }
}

ToolState toolState(const ButtonFields& shown, const store::ButtonRecord& fields,
                    const EditorMemory& memory) {
    ToolState state;
    state.deleteCutCopy =
        std::any_of(shown.begin(), shown.begin() + 4, [](const QString& s) { return !s.isEmpty(); }) ||
        shown[4] != QLatin1String("1") || shown[5] != QLatin1String("16");
    state.undo = std::any_of(memory.toolUndo.begin(), memory.toolUndo.end(),
                             [](const QString& s) { return !s.isEmpty(); });
    if (!state.undo)
        for (int k = 0; k < kFieldCount; ++k) {
            const QString& clip = memory.toolClipboard.at(static_cast<std::size_t>(k));
            if (!clip.isEmpty() && clip != field(fields, k)) state.paste = true;
        }
    return state;
}

} // namespace editor
