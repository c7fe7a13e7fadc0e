#include "keyseditform.h"

#include "desktop/widgets/accessiblenames.h"

#include <QWidget>

#include <array>

namespace editor::keysedit {

namespace {

using namespace Qt::StringLiterals;
using desktop::Control;
using desktop::indexed;
using desktop::Kind;
using desktop::less;

constexpr double kLeftColumn = 120;
constexpr double kToolColumn = 2400;
constexpr double kAssignColumn = 3240;
constexpr double kListTop = 1515;
constexpr double kRowHeight = 300;
constexpr double kButtonHeight = 375;
constexpr double kToolWidth = 720;

// Columns whose controls grow to one width: the command list with its caption and description, and
// the tools.
constexpr int kListColumn = 1;
constexpr int kToolsColumn = 2;

const QString kMouseTip = u" Use these values for the /MOUSE.  commands "_s;
const QString kBackTip = u" Change the backcolor for the button "_s;
const QString kFontTip = u" Change the fontcolor for the button "_s;
const QString kSizeTip = u" To change size of this requester "_s;
const QString kSideTip = u" Remember you have to plains per button, one for click with the left and one for "
                         "click the Plinkerpad button with the right mouse button "_s;
const QString kSampleTip = u" Shows how the button will looks like if you change the colors "_s;

Control label(const QString& name, const QString& caption, desktop::TwipRect place,
              const QString& toolTip = {}) {
    // A label reads its caption: "&&" shows one "&".
    return {.name = name,
            .kind = Kind::Label,
            .caption = caption,
            .place = place,
            .toolTip = toolTip,
            .role = desktop::withoutAccessKey(caption)};
}

Control button(const QString& name, const QString& caption, desktop::TwipRect place,
               const QString& toolTip = {}, const QString& role = {}) {
    return {.name = name,
            .kind = Kind::Button,
            .caption = caption,
            .place = place,
            .toolTip = toolTip,
            .role = role.isEmpty() ? desktop::withoutAccessKey(caption) : role};
}

/// The hints, the name and tool tip, and the two colour rows with the sample.
void addTopRows(std::vector<Control>& rows) {
    rows.push_back(label(u"lbl(6)"_s, u"Button select by mouse click (left && right) on Plinkerpad panel !"_s,
                         {kLeftColumn, 60, 5760, 240}));
    rows.push_back(label(u"lbl(8)"_s, u"- Change button position via drag && drop on Plinkerpad panel -"_s,
                         {kLeftColumn, 300, 5760, 240}));

    rows.push_back(label(u"lbl(2)"_s, u"Name"_s, {kLeftColumn, 600, 500, kRowHeight}));
    rows.push_back({.name = u"txtButtText"_s,
                    .kind = Kind::TextBox,
                    .place = {620, 600, 1200, kRowHeight},
                    .role = u"Name"_s});
    rows.push_back(label(u"lbl(5)"_s, u"Yellow help text (tool tip)"_s, {1920, 600, 2480, kRowHeight}));
    rows.push_back({.name = u"txtTTT"_s,
                    .kind = Kind::TextBox,
                    .place = {4420, 600, 2180, kRowHeight},
                    .toolTip =
                        u" Give the button your own helpline, you will see, if you stay with the mouse "
                        "pointer on this button "_s,
                    .role = u"Yellow help text (tool tip)"_s});

    // A colour row: its caption, the number, down, up and the requester.
    const auto colourRow = [&](int i, double left, double numberLeft, const QString& caption,
                               const QString& tip, const QString& colour) {
        rows.push_back(label(indexed("lbl", i), caption, {left, 960, numberLeft - left, kRowHeight}, tip));
        rows.push_back({.name = indexed("lblColorNo", i),
                        .kind = Kind::Label,
                        .place = {numberLeft, 960, 330, kRowHeight},
                        .toolTip = tip,
                        .role = colour + u" colour number"_s});
        rows.push_back(button(indexed("cmdColor", i + 2), u"--"_s, {numberLeft + 360, 960, 300, kRowHeight},
                              tip, colour + u" colour down"_s));
        rows.push_back(button(indexed("cmdColor", i), u"+"_s, {numberLeft + 660, 960, 300, kRowHeight}, tip,
                              colour + u" colour up"_s));
        rows.push_back(button(indexed("cmdColReq", i), u"..."_s, {numberLeft + 960, 960, 300, kRowHeight},
                              i == 0 ? u" Choose back color by a color requester "_s
                                     : u" Choose font color by a color requester "_s,
                              i == 0 ? u"Choose back color"_s : u"Choose font color"_s));
    };
    colourRow(0, kLeftColumn, 1020, u"Back Color"_s, kBackTip, u"Back"_s);
    colourRow(1, kToolColumn, kAssignColumn, u"Font Color"_s, kFontTip, u"Font"_s);
    rows.push_back(label(u"lbl(9)"_s, u"Sample"_s, {4620, 960, 660, kRowHeight}, kSampleTip));
    rows.push_back({.name = u"lblColor"_s,
                    .kind = Kind::Label,
                    .caption = u"A"_s,
                    .place = {5280, 960, 480, kRowHeight},
                    .toolTip = kSampleTip,
                    .role = u"Colour sample"_s});
}

/// The command list with its description, the tools, the assign box and the rows under it.
void addMiddleRows(std::vector<Control>& rows) {
    Control listCaption = label(u"lbl(4)"_s, u"Key and command list"_s, {kLeftColumn, 1290, 2160, 225});
    listCaption.column = kListColumn;
    rows.push_back(listCaption);
    rows.push_back(label(u"lbl(3)"_s, u"Button assign"_s, {kAssignColumn, 1290, 1200, 225}));
    for (int i = 0; i < 2; ++i) {
        const double left = i == 0 ? 4620 : 5520;
        rows.push_back(
            label(indexed("lblXY", i), i == 0 ? u"x :"_s : u"y :"_s, {left, 1290, 240, 225}, kMouseTip));
        rows.push_back({.name = indexed("lblMxy", i),
                        .kind = Kind::Label,
                        .place = {left + 240, 1290, 540, 225},
                        .toolTip = kMouseTip,
                        .role = i == 0 ? u"Pointer x"_s : u"Pointer y"_s,
                        .also = {u"-00000"_s}});
    }

    rows.push_back({.name = u"lstOverview"_s,
                    .kind = Kind::List,
                    .place = {kLeftColumn, kListTop, 2160, less(2940)},
                    .role = u"Key and command list"_s,
                    .column = kListColumn});
    // Its height is what the longest description needs (the window names them, alsoFit), taken from
    // the list above it.
    rows.push_back({.name = u"lblCmdDesc"_s,
                    .kind = Kind::Label,
                    .place = {kLeftColumn, less(1425), 2160, 885},
                    .role = u"Command description"_s,
                    .column = kListColumn});

    const auto tool = [&](Control control) {
        control.column = kToolsColumn;
        rows.push_back(control);
    };
    tool({.name = u"cmdPush(0)"_s,
          .kind = Kind::ToolButton,
          .place = {kToolColumn, kListTop, kToolWidth, kRowHeight},
          .toolTip = u" Copy the selected command from the command list into the button assign area (same "
                     "effect by doppleclick in command list) "_s,
          .role = u"Insert command"_s});
    // Delete, Cut, Copy, Paste and Undo from the top down.
    struct Tool {
        int index;
        QString caption;
        QString toolTip;
    };
    const std::array<Tool, 5> tools{{
        {0, u"&Delete"_s, u" Will delete the entries of this button "_s},
        {3, u"Cu&t"_s, u" Will delete the entries and copy into the internal clipboard "_s},
        {1, u"Cop&y"_s, u" Will copy the entries of this Plinkerpad button into the internal clipboard "_s},
        {2, u"&Paste"_s, u" Will paste the internal clipboard to this Plinkerpad button "_s},
        {4, u"&Undo"_s, u" Ooops! Was a mistake, pls. make my last delete/cut procedure undo "_s},
    }};
    double top = 1875;
    for (const Tool& t : tools) {
        tool(button(indexed("cmdTool", t.index), t.caption, {kToolColumn, top, kToolWidth, kRowHeight},
                    t.toolTip));
        top += kRowHeight;
    }
    Control side = label(u"lbl(7)"_s, u"MButton"_s, {kToolColumn, 3450, kToolWidth, 240}, kSideTip);
    tool(side);
    tool({.name = u"lblLeftRight"_s,
          .kind = Kind::Label,
          .caption = u"Left"_s,
          .place = {kToolColumn, 3690, kToolWidth, 240},
          .toolTip = kSideTip,
          .role = u"Assign side"_s,
          .also = {u"Right"_s}});
    tool(button(u"cmdLeftRight"_s, u"L- R"_s, {kToolColumn, 3930, kToolWidth, kRowHeight},
                u" Change the plain for the left & right mouse button here "_s));

    rows.push_back({.name = u"txtStore"_s,
                    .kind = Kind::TextArea,
                    .place = {kAssignColumn, kListTop, less(3480), less(3210)},
                    .role = u"Button assign"_s,
                    .fit = desktop::Fit::None});
    rows.push_back({.name = u"chckConvert"_s,
                    .kind = Kind::CheckBox,
                    .caption = u"&Key - To - Command converter"_s,
                    .place = {kAssignColumn, less(1665), 3300, 255},
                    .toolTip =
                        u" Ex.: Pressing Enter key in button assign will not move cursor into next line "
                        "but convert key stroke to command {KEY.ENTER} * Press ^ -key instead of "
                        "TAB-key "_s,
                    .role = u"Key - To - Command converter"_s});

    // The recorder's strip: REC, its state and Delay, which the strip's width cuts off but while it
    // records.
    rows.push_back({.name = u"Container(0)"_s,
                    .kind = Kind::Frame,
                    .place = {kAssignColumn, less(1355), kContainerWidth, kContainerHeight},
                    .role = u"Recorder"_s});
    rows.push_back({.name = u"cmdRec"_s,
                    .kind = Kind::Button,
                    .caption = u"&REC"_s,
                    .place = {0, 0, 600, kContainerHeight},
                    .parent = u"Container(0)"_s,
                    .role = u"REC"_s,
                    .also = {u"STOP"_s}});
    rows.push_back({.name = u"lblRecAction"_s,
                    .kind = Kind::Label,
                    .caption = u"Free"_s,
                    .place = {600, 0, kContainerWidth - 600, kContainerHeight},
                    .parent = u"Container(0)"_s,
                    .role = u"Recorder state"_s,
                    .also = {u"Full"_s, u"REC"_s}});
    rows.push_back({.name = u"cmdDelay"_s,
                    .kind = Kind::Button,
                    .caption = u"Delay +1 sec"_s,
                    .place = {kContainerWidth, 0, kRecordingWidth - kContainerWidth, kContainerHeight},
                    .parent = u"Container(0)"_s,
                    .role = u"Delay +1 sec"_s});
    rows.push_back(button(u"cmdPasteRick"_s, u"R&ich"_s, {4560, less(1355), 900, kButtonHeight},
                          u" Paste Rich-Text (Word-Doc) from Clipboard into Button assign "_s));
    rows.push_back(button(u"cmdMain(3)"_s, u"&Survey"_s, {5580, less(1355), 960, kButtonHeight}));
    rows.push_back(button(u"cmdMain(0)"_s, u"&OK"_s, {kAssignColumn, less(905), 1020, kButtonHeight}));
    rows.push_back(button(u"cmdMain(1)"_s, u"&Cancel"_s, {4380, less(905), 1020, kButtonHeight}));
    rows.push_back(button(u"cmdMain(2)"_s, u"&Help"_s, {5520, less(905), 1020, kButtonHeight}));
}

} // namespace

std::vector<Control> keysEditForm() {
    std::vector<Control> rows;
    addTopRows(rows);
    addMiddleRows(rows);
    // The window's place and size: to the left and top edges, wider, higher.
    const std::array<QString, 2> posRoles{u"Window to the left edge"_s, u"Window to the top edge"_s};
    const std::array<QString, 2> sizeRoles{u"Window wider"_s, u"Window higher"_s};
    for (int i = 0; i < 2; ++i)
        rows.push_back({.name = indexed("cmdPos", i),
                        .kind = Kind::ToolButton,
                        .place = {6000 + 300.0 * i, 60, 270, 225},
                        .toolTip = kSizeTip,
                        .role = posRoles.at(static_cast<std::size_t>(i))});
    for (int i = 0; i < 2; ++i)
        rows.push_back({.name = indexed("cmdSize", i),
                        .kind = Kind::ToolButton,
                        .place = {6000 + 300.0 * i, 300, 270, 225},
                        .toolTip = kSizeTip,
                        .role = sizeRoles.at(static_cast<std::size_t>(i))});
    // Always below the window's bottom edge: it takes the focus so that no visible control shows a
    // focus mark.
    rows.push_back({.name = u"cmdDummy"_s,
                    .kind = Kind::Button,
                    .caption = u"d"_s,
                    .place = {kLeftColumn, less(-100), 300, 300},
                    .role = u"d"_s});
    return rows;
}

void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette p = widget.palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    widget.setPalette(p);
}

void setBackColour(QWidget& widget, const QColor& colour) {
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, colour);
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

} // namespace editor::keysedit
