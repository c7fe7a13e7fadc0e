#include "commandlist.h"
#include "editorlog.h"

#include "assign/textfile.h"
#include "desktop/failures.h"

#include <array>
#include <utility>

namespace editor {

namespace {

// The list as it is shown: sorted by character codes, so "KEY.F10" follows "KEY.F1".
constexpr std::array<const char*, 150> kEntries{
    "/APP.ACTIVATION.OFF",
    "/APP.ACTIVATION.ON",
    "/APP.OPEN file[,par]",
    "/APP.OPEN.CLIP",
    "/APP.VIEW.PIC file",
    "/APP.VIEW.TXT file",
    "/CLIP.CLEAR",
    "/CLIP.IMG.LOAD file",
    "/CLIP.TXT.BEFOR txt",
    "/CLIP.TXT.BEHND txt",
    "/CLIP.TXT.LOAD file",
    "/CLIP.TXT.LOWCASE",
    "/CLIP.TXT.REMOVE.ASC no",
    "/CLIP.TXT.REPLACE.ASC no,no",
    "/CLIP.TXT.SEND",
    "/CLIP.TXT.TRIM",
    "/CLIP.TXT.UPCASE",
    "/DAT.DATE",
    "/DAT.DAY",
    "/DAT.HOUR",
    "/DAT.MINUTE",
    "/DAT.MONTH-E",
    "/DAT.MONTH-G",
    "/DAT.MONTH-NO",
    "/DAT.SECOND",
    "/DAT.TIME",
    "/DAT.WDAY-E",
    "/DAT.WDAY-G",
    "/DAT.YEAR",
    "/MACRO.APPCLOSE",
    "/MACRO.COPPAST.LO",
    "/MACRO.COPPAST.UP",
    "/MACRO.COPY",
    "/MACRO.CUT",
    "/MACRO.DELETELINE",
    "/MACRO.INC.IEXPLORER",
    "/MACRO.INC.NETSCAPE",
    "/MACRO.INSERTLINE",
    "/MACRO.MINIMIZE",
    "/MACRO.PASTE",
    "/MACRO.SHUTDOWN",
    "/ME.ABOUT",
    "/ME.BORDER.OFF",
    "/ME.BORDER.ON",
    "/ME.BORDER.SWITCH",
    "/ME.BUTTON prof,name",
    "/ME.CLIP.HISTORY",
    "/ME.DELAY sec",
    "/ME.FONT.NORMAL",
    "/ME.FONT.SLCT",
    "/ME.FORM.ACTIVATOR",
    "/ME.HIDE",
    "/ME.IMAGE.MEMORY",
    "/ME.KEYS.EDIT",
    "/ME.MINIMIZE",
    "/ME.MOUSEHIDE",
    "/ME.POP.ALL",
    "/ME.POP.OPTION",
    "/ME.POP.PROF",
    "/ME.POP.REQUEST",
    "/ME.POP.STATE",
    "/ME.PREFS",
    "/ME.PROF.DEC",
    "/ME.PROF.EDIT",
    "/ME.PROF.INC",
    "/ME.PROF.SLCT",
    "/ME.PROF.SWITCH no",
    "/ME.QUIT",
    "/ME.README",
    "/ME.STOP",
    "/ME.SURVEY",
    "/MOUSE.CLICK.LEFT x,y",
    "/MOUSE.CLICK.RGHT x,y",
    "/MOUSE.DOPPL.LEFT x,y",
    "/SEND.ASC no",
    "/SEND.ASC.ASK",
    "/SEND.KEY no",
    "/SEND.KEYDWN no",
    "/SEND.KEYUP no",
    "/SEND.TEXT.ASK",
    "/STR.CALL.0",
    "/STR.CALL.1",
    "/STR.CALL.2",
    "/STR.CALL.3",
    "/STR.CALL.4",
    "/STR.CALL.5",
    "/STR.CALL.6",
    "/STR.CALL.7",
    "/STR.CALL.8",
    "/STR.CALL.9",
    "/STR.CLR",
    "/STR.SET.0 str",
    "/STR.SET.1 str",
    "/STR.SET.2 str",
    "/STR.SET.3 str",
    "/STR.SET.4 str",
    "/STR.SET.5 str",
    "/STR.SET.6 str",
    "/STR.SET.7 str",
    "/STR.SET.8 str",
    "/STR.SET.9 str",
    "/VAR.ADD val",
    "/VAR.CLR",
    "/VAR.DIV val",
    "/VAR.FROM.CLIP",
    "/VAR.MUL val",
    "/VAR.SEND",
    "/VAR.SET val",
    "/VAR.SUB val",
    "/VAR.TO.CLIP",
    "HOLD.ALT",
    "HOLD.CONTROL",
    "HOLD.SHIFT",
    "KEY.BACKSPACE",
    "KEY.BREAK",
    "KEY.CAPSLOCK",
    "KEY.DELETE",
    "KEY.DOWN",
    "KEY.END",
    "KEY.ENTER",
    "KEY.ESC",
    "KEY.F1",
    "KEY.F10",
    "KEY.F11",
    "KEY.F12",
    "KEY.F13",
    "KEY.F14",
    "KEY.F15",
    "KEY.F16",
    "KEY.F2",
    "KEY.F3",
    "KEY.F4",
    "KEY.F5",
    "KEY.F6",
    "KEY.F7",
    "KEY.F8",
    "KEY.F9",
    "KEY.HELP",
    "KEY.HOME",
    "KEY.INSERT",
    "KEY.LEFT",
    "KEY.NUMLOCK",
    "KEY.PGDN",
    "KEY.PGUP",
    "KEY.PRTSC",
    "KEY.RIGHT",
    "KEY.SCROLLLOCK",
    "KEY.SPACE",
    "KEY.TAB",
    "KEY.UP",
};

// The /MACRO entries insert ready-made key sequences instead of a /MACRO command.
constexpr std::array<std::pair<const char*, const char*>, 12> kMacros{{
    {"/MACRO.APPCLOSE", "{HOLD.ALT}{KEY.SPACE}{KEY.UP}{KEY.ENTER}"},
    {"/MACRO.COPPAST.LO", "{HOLD.CONTROL}c{/CLIP.TXT.LOWCASE}{HOLD.CONTROL}v"},
    {"/MACRO.COPPAST.UP", "{HOLD.CONTROL}c{/CLIP.TXT.UPCASE}{HOLD.CONTROL}v"},
    {"/MACRO.COPY", "{HOLD.CONTROL}c"},
    {"/MACRO.CUT", "{HOLD.CONTROL}x"},
    {"/MACRO.DELETELINE",
     "{KEY.SPACE}{KEY.HOME}{HOLD.SHIFT}{KEY.END}{KEY.BACKSPACE}{KEY.BACKSPACE}{KEY.HOME}{KEY.DOWN}"},
    {"/MACRO.INC.IEXPLORER",
     "{KEY.TAB}{KEY.HOME}{HOLD.SHIFT}{KEY.END}{HOLD.CONTROL}c{/INC.CLIP}{HOLD.CONTROL}v{KEY.ENTER}"},
    {"/MACRO.INC.NETSCAPE",
     "{KEY.TAB}{KEY.HOME}{HOLD.SHIFT}{KEY.END}{HOLD.CONTROL}c{/INC.CLIP}{KEY.TAB}{HOLD.CONTROL}v{KEY.ENTER}"},
    {"/MACRO.INSERTLINE", "{KEY.HOME}{KEY.ENTER}{KEY.UP}"},
    {"/MACRO.MINIMIZE", "{HOLD.ALT}{KEY.SPACE}{KEY.UP}{KEY.UP}{KEY.UP}{KEY.ENTER}"},
    {"/MACRO.PASTE", "{HOLD.CONTROL}v"},
    {"/MACRO.SHUTDOWN", "{/SEND.KEYDWN 17}{/SEND.KEY 27}{/SEND.KEYUP 17}{/SEND.KEY 38}{/SEND.KEY 13}"},
}};

constexpr qsizetype kMatchLength = 20;
constexpr qsizetype kDescriptionColumn = 22; // the 23rd character, counted from 0

} // namespace

const QStringList& commandEntries() {
    static const QStringList entries = [] {
        QStringList list;
        list.reserve(static_cast<qsizetype>(kEntries.size()));
        for (const char* entry : kEntries)
            list << QLatin1String(entry);
        return list;
    }();
    return entries;
}

QString insertionFor(const QString& entry) {
    for (const auto& [name, expansion] : kMacros)
        if (entry == QLatin1String(name)) return QLatin1String(expansion);
    return QLatin1Char('{') + entry + QLatin1Char('}');
}

QString describeEntry(const QString& entry, const QStringList& lines) {
    const qsizetype n = std::min(entry.size(), kMatchLength);
    const QStringView head = QStringView(entry).first(n);
    for (const QString& line : lines) {
        if (line.size() < n) continue;
        if (QStringView(line).first(n).compare(head, Qt::CaseInsensitive) == 0)
            return line.mid(kDescriptionColumn);
    }
    return QString();
}

std::optional<QString> describeEntryFromFile(const QString& entry, const QString& path) {
    std::optional<QString> text;
    desktop::skipFailure(lcEditor(), "read the command descriptions",
                         [&] { text = assign::readTextLines(path); });
    if (!text) return std::nullopt;
    return describeEntry(entry, text->split(QStringLiteral("\r\n")));
}

QStringList describeEntriesFromFile(const QString& path) {
    std::optional<QString> text;
    desktop::skipFailure(lcEditor(), "read the command descriptions",
                         [&] { text = assign::readTextLines(path); });
    if (!text) return {};
    const QStringList lines = text->split(QStringLiteral("\r\n"));
    QStringList descriptions;
    for (const QString& entry : commandEntries())
        descriptions << describeEntry(entry, lines);
    return descriptions;
}

std::optional<ConvertedKey> convertedKey(int virtualKey) {
    auto key = [](const char* token, int swallow = 0, bool beep = false) {
        return ConvertedKey{QLatin1String(token), swallow, beep};
    };
    if (virtualKey >= 112 && virtualKey <= 123)
        return ConvertedKey{QStringLiteral("KEY.F%1").arg(virtualKey - 111), 0, false};
    switch (virtualKey) {
    case 8:
        return key("KEY.BACKSPACE", 8);
    case 13:
        return key("KEY.ENTER", 13);
    case 16:
        return key("HOLD.SHIFT");
    case 17:
        return key("HOLD.CONTROL");
    case 18:
        return key("HOLD.ALT");
    case 19:
        return key("KEY.BREAK", 0, true);
    case 20:
        return key("KEY.CAPSLOCK");
    case 27:
        return key("KEY.ESC", 27);
    case 32:
        return key("KEY.SPACE", 32);
    case 33:
        return key("KEY.PGUP");
    case 34:
        return key("KEY.PGDN");
    case 35:
        return key("KEY.END");
    case 36:
        return key("KEY.HOME");
    case 37:
        return key("KEY.LEFT");
    case 38:
        return key("KEY.UP");
    case 39:
        return key("KEY.RIGHT");
    case 40:
        return key("KEY.DOWN");
    case 45:
        return key("KEY.INSERT");
    case 46:
        return key("KEY.DELETE");
    case 144:
        return key("KEY.NUMLOCK");
    case kCaretKey:
        return key("KEY.TAB", 94);
    default:
        return std::nullopt;
    }
}

} // namespace editor
