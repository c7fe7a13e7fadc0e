#pragma once
// Form: a window's controls written down as data, one row per control, and the one function that
// places them. A row gives the control's object name ("cmdMain(0)"), its kind, its caption (where "&"
// marks the access key), its tool tip, the name assistive technology reads for it, the frame it lies
// in, and its place in twips, the unit of the program's window places (converted through Units). A
// length of a place can follow the size of what the control lies in ("the window's height less 905
// twips"), for the windows a user sizes and the ones that grow.
//
// The places are the design. Where a control's text needs more room than its place gives in the font
// and at the density the window shows in, the control grows to fit it: to the right, or downwards (a
// control placed from the bottom edge grows upwards, one placed about the middle on both sides). What
// stands beside it moves on by as much: the controls right of it in the rows it covers, below it in
// the columns it covers. A control whose length follows the window's size gives the room back, and
// the window grows where its controls no longer fit, and where its title would be cut. Wherever the
// text fits, the design holds exactly.
//
// The rows' order is the order of the Tab key; write them in the order the screen reads.
//
//     using namespace Qt::StringLiterals;
//     Form form(window, {
//         {.name = u"lbl(2)"_s, .kind = Kind::Label, .caption = u"Name"_s, .place = {120, 600, 500, 300}},
//         {.name = u"txtStore"_s, .kind = Kind::TextArea, .place = {3240, 1515, less(3480), less(3210)},
//          .role = u"Button assign"_s},
//     });
//     txtStore = form.get<QPlainTextEdit>(u"txtStore"_s);
//     window.setFixedSize(units.toPixels(form.fit(units, {4680, 1065})));

#include "desktop/units.h"

#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace desktop {

/// A length in twips: `twips`, and `share` times the size of what the control lies in along the same
/// axis (the width for a left edge and a width, the height for a top edge and a height).
struct Twips {
    double twips = 0;
    double share = 0;
    constexpr Twips(double t = 0) : twips(t) {} // a plain number is a plain length
    constexpr Twips(double t, double s) : twips(t), share(s) {}
    constexpr double at(double size) const { return twips + share * size; }
};

/// The size of what the control lies in, less `twips`: a right or bottom edge's distance, or a length
/// that follows the window's size.
constexpr Twips less(double twips) {
    return {-twips, 1};
}
/// Half the size of what the control lies in, and `twips` more: a place about the middle.
constexpr Twips half(double twips = 0) {
    return {twips, 0.5};
}

/// A control's place in twips: its left and top edge in what it lies in, its width and height.
struct TwipRect {
    Twips left, top, width, height;
};

/// The kind of a control: the widget the form makes for it.
enum class Kind {
    Label,      // QLabel (without a buddy, "&" shows as it is: its caption is shown without marks)
    Button,     // QPushButton
    ToolButton, // QToolButton
    CheckBox,   // QCheckBox
    Option,     // QRadioButton
    TextBox,    // QLineEdit
    TextArea,   // QPlainTextEdit
    List,       // QListWidget
    Tree,       // QTreeWidget
    DropDown,   // QComboBox, a list to choose from
    Combo,      // QComboBox with a text box
    Frame,      // QFrame, which can hold controls of its own
    Group,      // QGroupBox, a frame with a caption
    HLine,      // QFrame drawn as a sunken line
    VLine,
    Custom, // made by the row's `make`
};

/// How a control meets a text longer than its place.
enum class Fit {
    Text, // it grows to show its caption, and the `also` texts, in full
    None, // it keeps its place: it shows the user's texts, which scroll or are cut by design
};

/// One control of a window.
struct Control {
    QString name = {}; // the object name
    Kind kind = Kind::Label;
    QString caption = {}; // the text it shows; "&" marks the access key, "&&" shows one "&"
    TwipRect place = {};  // in twips, in what it lies in
    QString parent = {};  // the object name of the frame it lies in; empty: the window
    QString toolTip = {}; // shown as it is
    QString role = {};    // the name assistive technology reads, where the caption does not say it
    Fit fit = Fit::Text;
    QStringList also = {}; // other texts it shows at times ("STOP" besides "&REC"), which it must fit too
    int column = 0;        // rows of one column (the same number, not 0) and one parent grow to one width
    int characters = 0;    // it shows a name of this many characters in full (a text box, a list of names)
    std::function<QWidget*(QWidget& parent)> make = {}; // Kind::Custom: makes the control
};

/// The room a control needs to show `text` in full in its font: its width, and its height for that
/// width (for a label that breaks its lines). Empty where its kind has no such need (a picture, an
/// arrow button, a text box).
QSize textRoom(const QWidget& control, const QString& text);

/// The width a window needs (logical pixels) to show its title in full beside the title bar's icon
/// and buttons.
int titleRoom(const QWidget& window);

/// The object name of an element of a control array: "cmdMain(0)".
QString indexed(const char* name, int index);

class Form {
public:
    /// Makes the controls of `rows` in `window`, names them, gives them their captions, tool tips and
    /// names for assistive technology, and sets the Tab order to the rows' order. They are placed by
    /// place() or fit().
    Form(QWidget& window, std::vector<Control> rows);

    /// The control named `name` (its object name); a name that is not in the rows, or a control of
    /// another kind, is a fault of the window's code (it aborts in a debug build, and gives null).
    template <class W> W* get(const QString& name) const { return qobject_cast<W*>(widget(name)); }
    QWidget* widget(const QString& name) const;

    /// Texts the control `name` must fit besides its caption, known only at run time.
    void alsoFit(const QString& name, const QStringList& texts);

    /// Places every control for a window whose size (along which the rows' lengths count) is `size`
    /// twips, grows the controls whose texts need it and moves the others on; returns the size the
    /// window needs for that, in the same terms: `size`, or more where its controls need more room.
    QSizeF place(const Units& units, QSizeF size);
    /// Places every control and grows `size` until everything fits: the size to give the window.
    QSizeF fit(const Units& units, QSizeF size);

private:
    struct Row {
        Control control;
        QWidget* widget = nullptr;
        int parent = -1; // the row of the frame it lies in
    };
    QWidget* make(std::size_t row);

    QWidget& m_window;
    std::vector<Row> m_rows;
    QHash<QString, std::size_t> m_index;
};

} // namespace desktop
