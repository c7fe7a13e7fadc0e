#pragma once
// Profiles.dat: the whole ProfileStore as a line-oriented text file with version-gated sections.
//
// Layout (file order): header "Plinkerpad Confdat V<versionText>"; the saved font (4 lines); for each
// of the 10 profiles its name, columns, rows, isDefault, windowBottomOffset, windowLeft; for each
// profile and each of its 250 buttons caption, toolTip, leftAssign, rightAssign, backColorIndex,
// fontColorIndex; the 16 palette colours; showToolTips, closeHides, startMode. These 15084 lines are
// the fixed part, present in every file and read strictly. After them come the 72 lines that later
// versions added, each read only when the header's version is new enough, and each skipped on its
// own when it cannot be read.
//
// Lines end at CR (an LF right after the CR belongs to the line end; a lone LF is an ordinary
// character). A file that is valid UTF-8 is read as UTF-8, any other as Windows-1252; a file is
// written in the encoding it was read in (ProfileStore::encoding) while every character fits it,
// otherwise in UTF-8, with CR LF line ends.

#include "appstate.h"
#include "storeerror.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <optional>

namespace store {

/// Lines of a file written by this version: 15084 in the fixed part and 72 after it.
inline constexpr int kFixedLines = 15084;
inline constexpr int kFileLines = 15156;

/// The most an exported profile may take: a full profile is 1,510 lines whose assigns a user typed,
/// some ten kilobytes in ordinary use; 8 MiB holds 500 assigns of 16,000 characters each and still
/// reads in well under a second. Larger files are refused rather than read.
inline constexpr qint64 kMaxProfileBytes = 8 * 1024 * 1024;
/// The most Profiles.dat may take: ten full profiles and the settings.
inline constexpr qint64 kMaxStoreFileBytes = 10 * kMaxProfileBytes + 1024 * 1024;

/// The file below the program folder (see ProgramPath).
inline constexpr const char* kProfilesFile = "Profiles\\Profiles.dat";

/// fileVersion of a header's version text (the header from its 21st character on): 10 x the leading
/// number before the first point + the leading number after it ("3.3.70" gives 33.7, "2.1.12" 21.12,
/// "3.10" 40). No value when the text holds no point.
std::optional<double> fileVersionOf(const QString& versionText);

/// The decimal separator the delays are written with: the user's locale's, when it is a point or a
/// comma (the only two the reader takes back); otherwise a point.
QChar systemDecimalSeparator();

/// The bytes of a whole file for `store`, with `versionText` in the header.
QByteArray encodeStore(const ProfileStore& store, const QString& versionText, QChar decimalSeparator);

/// Reads the bytes of a file into `store`. Values the file does not hold keep what `store` held before.
/// Sets activeFont to a copy of savedFont. Throws LoadError for a damaged fixed part, naming
/// `fileName` and the line; `store` is then unchanged.
void decodeStore(const QByteArray& bytes, ProfileStore& store, const QString& fileName);

/// Reads ProgramPath("Profiles\Profiles.dat") into state.store (see decodeStore). Throws LoadError when
/// the file cannot be opened or read, is not an ordinary file (a named pipe would hang the start),
/// is larger than kMaxStoreFileBytes, or its fixed part is damaged; state.store is then unchanged.
void LoadStore(AppState& state);

/// Writes the whole store to ProgramPath("Profiles\Profiles.dat") with the header of
/// state.versionText and the locale's decimal separator, replacing the file whole
/// (files::replaceFile; a writable file in a folder the user may not write to is written in place).
/// Throws SaveError naming the file and the system's reason; the old file then stays as it was.
void SaveStore(const AppState& state);

/// LoadStore and SaveStore on an explicit path.
void loadStoreFrom(AppState& state, const QString& path);
void saveStoreTo(const AppState& state, const QString& path,
                 QChar decimalSeparator = systemDecimalSeparator());

} // namespace store
