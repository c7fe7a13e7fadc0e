#pragma once
// The aids of the assign box, without widgets: the command list with its macro expansions, the
// description of an entry from the shipped "manual/command list.txt", and the table of the key
// converter.

#include <QString>
#include <QStringList>

#include <optional>

namespace editor {

/// The 150 entries of the command list, in the order they are shown.
const QStringList& commandEntries();

/// What inserting an entry puts into the assign: the expansion of a /MACRO entry, otherwise "{" +
/// the entry's whole text (argument hint included) + "}".
QString insertionFor(const QString& entry);

/// The description file, relative to the program folder.
inline constexpr const char* kCommandListFile = "manual/command list.txt";
/// What the description shows when the file cannot be read.
inline constexpr const char* kNoHelpFile = "Help file not available (Manual\\Command list.txt)";

/// The description of `entry` in the lines of the description file: the first line whose first n
/// characters (n = the entry's length, at most 20) equal the entry's first n characters, letter case
/// ignored, from its 23rd character on. Empty when no line matches; a line shorter than n matches
/// nothing.
QString describeEntry(const QString& entry, const QStringList& lines);

/// The description of `entry` read from the file at `path`; none when the file cannot be read.
std::optional<QString> describeEntryFromFile(const QString& entry, const QString& path);

/// The descriptions of every entry of the command list, from the file at `path` read once: all the
/// texts the description can show. Empty when the file cannot be read.
QStringList describeEntriesFromFile(const QString& path);

/// One key of the key converter.
struct ConvertedKey {
    QString token;       // inserted as "{" + token + "}"
    int swallowChar = 0; // the character the key would also type, dropped; 0 for none
    bool beep = false;
};

/// The virtual-key code that gives {KEY.TAB}: the "^" key of a German keyboard, the backslash key of a
/// US one (the code names the key, whatever it types; no other key gives a Tab).
inline constexpr int kCaretKey = 220;

/// The converter's entry for a virtual-key code; none for keys that act as usual.
std::optional<ConvertedKey> convertedKey(int virtualKey);

} // namespace editor
