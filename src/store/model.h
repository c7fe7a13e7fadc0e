#pragma once
// The data model: everything Plinkerpad remembers between runs (ProfileStore) and what it keeps for
// one run only (the run state in AppState). Plain data, QtCore only.
//
// Profile and button fields are held as text, the numeric ones included, exactly as Profiles.dat
// stores them; they are converted at each use with the rules of numbers.h.

#include "text/codepage.h"

#include <QString>

#include <array>
#include <cstdint>

namespace store {

inline constexpr int kProfileCount = 10;
inline constexpr int kButtonCount = 250;  // buttons per profile, key(0)..key(249)
inline constexpr int kMatrixColumns = 25; // button b sits in row b / 25, column b % 25
inline constexpr int kMatrixRows = 10;
inline constexpr int kPaletteSize = 16;

/// The program's version text, written into the header of every Profiles.dat.
inline constexpr const char* kVersionText = "3.3.70";

struct FontRecord {
    QString fontName;
    std::int16_t fontSize = 0; // points
    bool fontBold = false;
    bool fontItalic = false;

    friend bool operator==(const FontRecord&, const FontRecord&) = default;
};

/// The program's normal panel font ("MS Sans Serif", 8 points, plain).
FontRecord normalFont();

struct ProfileRecord {
    QString name;                 // bordered panel caption and pop-up menu entry
    QString columns;              // "1".."25", strict number
    QString rows;                 // "1".."10", strict number
    QString isDefault;            // leading number, not 0 means set
    QString windowBottomOffset;   // twips from the panel's top to the screen's bottom, strict number
    QString windowLeft;           // twips, leading number
    std::int16_t buttonWidth = 0; // 0..9, extra width in steps of 60 twips
    std::array<QString, 3> autoSwitchTitles; // an empty text is no fragment

    friend bool operator==(const ProfileRecord&, const ProfileRecord&) = default;
};

struct ButtonRecord {
    QString caption;
    QString toolTip;
    QString leftAssign; // may hold CR LF line breaks
    QString rightAssign;
    QString backColorIndex; // "0".."15", strict nearest integer
    QString fontColorIndex; // "0".."15", strict nearest integer

    friend bool operator==(const ButtonRecord&, const ButtonRecord&) = default;
};

/// 16 colours, each blue * 65536 + green * 256 + red.
using Palette = std::array<std::int32_t, kPaletteSize>;
Palette defaultPalette();

struct Preferences {
    int showToolTips = 0;
    int closeHides = 0;
    int startMode = 0; // 0 Normal, 1 Minimized, 2 Systray
    int toolTipInTitle = 0;
    int autoSwitch = 0;
    int autoHide = 0;
    int startBorderless = 0;
    int clipHistoryRecording = 0;
    int look3D = 0;

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

struct MouseHideSettings {
    int mouseHideEnabled = 0;
    std::array<int, 8> hideEdges{}; // 0 top, 1 bottom, 2 left, 3 right, 4..7 the corners TL TR BL BR
    int followPointer = 0;
    int clickConfirmation = 0;

    friend bool operator==(const MouseHideSettings&, const MouseHideSettings&) = default;
};

struct ReplaceSettings {
    std::array<QString, 4> replacePatterns;
    std::array<QString, 4> replaceTexts;
    std::array<int, 4> replaceOn{};
    int replaceCaseSensitive = 0; // 1: upper and lower case are told apart

    friend bool operator==(const ReplaceSettings&, const ReplaceSettings&) = default;
};

struct ProfileStore {
    FontRecord savedFont;
    FontRecord activeFont;
    std::array<ProfileRecord, kProfileCount> profiles;
    std::array<std::array<ButtonRecord, kButtonCount>, kProfileCount> buttons;
    Palette palette = defaultPalette();
    Preferences preferences;
    MouseHideSettings mouseHide;
    std::array<double, 2> activatorDelays{3.0, 0.5}; // seconds
    ReplaceSettings replace;
    /// How the file the store was read from is encoded. Profiles.dat and the exported profiles are
    /// written in it again while every character fits (a file shared with tools that read 8-bit
    /// text stays as it was); a character Windows-1252 lacks makes the file UTF-8.
    text::Encoding encoding = text::Encoding::Utf8;

    ProfileRecord& profile(int p) { return profiles.at(static_cast<std::size_t>(p)); }
    const ProfileRecord& profile(int p) const { return profiles.at(static_cast<std::size_t>(p)); }
    ButtonRecord& button(int p, int b) {
        return buttons.at(static_cast<std::size_t>(p)).at(static_cast<std::size_t>(b));
    }
    const ButtonRecord& button(int p, int b) const {
        return buttons.at(static_cast<std::size_t>(p)).at(static_cast<std::size_t>(b));
    }

    friend bool operator==(const ProfileStore&, const ProfileStore&) = default;
};

/// Profile Edit's "Clear profile" on the data of profile `p`: every button empty with back colour "0"
/// and font colour "15"; button 0 the option button "Opt" (left: the option menu, right: the border
/// switch); name "#<p + 1> - free", 25 columns, 10 rows, not default, no saved place. buttonWidth and
/// autoSwitchTitles keep their values.
void clearProfile(ProfileStore& store, int p);

/// The store that ships as Profiles.dat: the start values with all ten profiles cleared and the
/// program's normal font.
ProfileStore shippedStore();

/// Name tables of the date commands: weekdayNames 1..7 English (1 = Sunday), 9..15 German;
/// monthNames 1..12 English, 14..25 German. The other entries are empty.
const std::array<QString, 16>& weekdayNames();
const std::array<QString, 26>& monthNames();

} // namespace store
