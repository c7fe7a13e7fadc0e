#pragma once
// The exported profile file (.plx): one profile as text lines ending in CR LF.
//
//   lines 1..6      name, columns, rows, isDefault, windowBottomOffset, windowLeft, as held in memory
//   lines 7..1506   the 250 buttons, six lines each: caption, toolTip, leftAssign, rightAssign,
//                   backColorIndex, fontColorIndex (line 7 + 6 * b + f)
//   line 1507       buttonWidth in the print form of an integer (" 5 ")
//   lines 1508..10  autoSwitchTitles[0..2]
//
// Lines end at CR (an LF right after it belongs to the line end; a lone LF is part of the text). In
// the button fields 2 to 5 every CR is written as byte 1, so an assign's CR LF becomes byte 1 and LF
// inside one line; reading turns byte 1 back into CR there. Files without lines 1507..1510 (older
// ones) are read as well. Characters as in Profiles.dat: a file that is valid UTF-8 is read as UTF-8,
// any other as Windows-1252; a file is written in the encoding of the store it comes from
// (ProfileStore::encoding) while every character fits, otherwise in UTF-8.
//
// A file is read whole and checked before any of it is used: one that ends before line 1506, holds
// a NUL byte, or holds no number where the format keeps one (the matrix, the default mark, the
// place, the colour indexes) is no exported profile, and none of it is taken.
//
// Plain functions on bytes, no widgets and no files, so that any input can be fed to readPlx.

#include "store/model.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <exception>
#include <optional>

namespace profiles {

/// Lines of a whole file, and of the part without which it cannot be read.
inline constexpr int kPlxLines = 1510;
inline constexpr int kPlxRequiredLines = 1506;

/// What a .plx file holds, as far as it was read.
struct PlxProfile {
    /// name, columns, rows, isDefault, windowBottomOffset, windowLeft as the file holds them (the
    /// record's buttonWidth and autoSwitchTitles are not used: see below).
    store::ProfileRecord profile;
    std::array<store::ButtonRecord, store::kButtonCount> buttons;
    /// Line 1507, when the file has it as a number of the 16-bit range.
    std::optional<std::int16_t> buttonWidth;
    /// Lines 1508..1510, as far as the file has them (none when line 1507 was missing or no number).
    std::array<std::optional<QString>, 3> autoSwitchTitles;
};

/// A .plx file that cannot be read or is no exported profile (see above).
class PlxError : public std::exception {
public:
    PlxError(QString description, int line);
    /// A text for the user, naming the file (when known), the line and what is wrong with it.
    const QString& description() const { return m_description; }
    /// The line that could not be read or is wrong (1-based); 0 when the file could not be read.
    int line() const { return m_line; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_description;
    QByteArray m_utf8;
    int m_line;
};

/// Reads the bytes of a .plx file. Throws PlxError for a file that ends before line 1506 or is no
/// exported profile; `fileName` only names the file in that error's description.
PlxProfile readPlx(const QByteArray& bytes, const QString& fileName = {});

/// Puts a profile read by readPlx into profile `p` of `store`: the profile and button fields, then
/// buttonWidth and the titles where the file had them. The profile is never left the default:
/// isDefault becomes "0".
void applyPlx(const PlxProfile& plx, store::ProfileStore& store, int p);

/// The 1510 lines of a .plx file for profile `p` of `store`.
QByteArray writePlx(const store::ProfileStore& store, int p);

// ------------------------------------------------------------------------------------------ files

/// The file that Export writes for a profile named `name`: <programFolder>/Profiles/<name>.plx. None
/// when the name would put the file anywhere else (it holds "/" or "\\", a NUL, or is empty).
std::optional<QString> exportPathFor(const QString& programFolder, const QString& name);

/// Writes profile `p` of `store` as the .plx file `path` (replacing it whole, a new file readable by
/// the user alone). Throws store::SaveError; an existing file then stays as it was.
void exportProfile(const store::ProfileStore& store, int p, const QString& path);

/// Reads the .plx file `path` (readPlx) when it is an ordinary file of at most
/// store::kMaxProfileBytes (a link to a device or a pipe is never read). Throws PlxError when it
/// cannot be read (line 0) or is no exported profile.
PlxProfile readPlxFile(const QString& path);

} // namespace profiles
