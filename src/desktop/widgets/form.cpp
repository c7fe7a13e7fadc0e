#include "form.h"

#include "accessiblenames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

/// The most room a control that grew keeps to the edge of what it lies in (less where the design
/// gave it less).
constexpr double kEdgeTwips = 120;
/// A label's text stays this many pixels clear of the control after it.
constexpr int kLabelGap = 2;

QWidget* makeWidget(Kind kind, QWidget* parent) {
    switch (kind) {
    case Kind::Label:
        return new QLabel(parent);
    case Kind::Button:
        return new QPushButton(parent);
    case Kind::ToolButton:
        return new QToolButton(parent);
    case Kind::CheckBox:
        return new QCheckBox(parent);
    case Kind::Option:
        return new QRadioButton(parent);
    case Kind::TextBox:
        return new QLineEdit(parent);
    case Kind::TextArea:
        return new QPlainTextEdit(parent);
    case Kind::List:
        return new QListWidget(parent);
    case Kind::Tree:
        return new QTreeWidget(parent);
    case Kind::DropDown:
    case Kind::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(kind == Kind::Combo);
        return combo;
    }
    case Kind::Group:
        return new QGroupBox(parent);
    case Kind::HLine:
    case Kind::VLine: {
        auto* line = new QFrame(parent);
        line->setFrameShape(kind == Kind::HLine ? QFrame::HLine : QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    case Kind::Frame:
    case Kind::Custom:
        break;
    }
    return new QFrame(parent);
}

void setCaption(QWidget& widget, Kind kind, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(&widget))
        // Without a buddy a label shows "&" as it is: the caption is shown as it reads.
        label->setText(kind == Kind::Label ? withoutAccessKey(caption) : caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(&widget))
        group->setTitle(caption);
}

/// A label made like `label`, for measuring another text.
void copyLook(const QLabel& label, QLabel& probe) {
    probe.setFont(label.font());
    probe.setFrameStyle(label.frameStyle());
    probe.setLineWidth(label.lineWidth());
    probe.setMidLineWidth(label.midLineWidth());
    probe.setMargin(label.margin());
    probe.setIndent(label.indent());
    probe.setTextFormat(label.textFormat());
    probe.setWordWrap(label.wordWrap());
    probe.setAlignment(label.alignment());
    probe.setContentsMargins(label.contentsMargins());
}

/// The room a label needs for `text`, `width` pixels wide when it breaks its lines; `probe`, a label
/// made like it (copyLook), measures the texts it does not show.
QSize labelRoom(const QLabel& label, QLabel& probe, const QString& text, int width) {
    if (text.isEmpty() || !label.pixmap().isNull()) return {};
    const bool same = text == label.text();
    if (!same) probe.setText(text);
    const QLabel& measured = same ? label : probe;
    if (measured.wordWrap()) return {0, measured.heightForWidth(std::max(width, 1))};
    QSize room = measured.sizeHint();
    if (measured.frameWidth() == 0) room.rwidth() += kLabelGap;
    return room;
}

QStyleOptionButton buttonOption(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
    if (button.autoDefault() || button.isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    return option;
}

QSize buttonRoom(const QPushButton& button, const QString& text) {
    if (text.isEmpty()) return {};
    const QStyle* style = button.style();
    QStyleOptionButton option = buttonOption(button);
    QSize contents = button.fontMetrics().size(Qt::TextShowMnemonic, text);
    // The style's own size for the text, without the least width some styles give every button.
    QSize room = style->sizeFromContents(QStyle::CT_PushButton, &option, contents, &button);
    if (!button.icon().isNull()) room.rwidth() += button.iconSize().width() + 4;
    // The text a pixel clear of the frame on each side, and as high as a line.
    option.rect = QRect(0, 0, 1000, 1000);
    const QRect inner = style->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QSize frame = QSize(1000, 1000) - inner.size();
    return {std::max(room.width(), contents.width() + 2 + frame.width()), contents.height() + frame.height()};
}

QSize boxRoom(const QAbstractButton& box, const QString& text) {
    if (text.isEmpty()) return {};
    QSize room;
    if (text == box.text()) {
        room = box.sizeHint();
    } else if (qobject_cast<const QRadioButton*>(&box)) {
        QRadioButton probe(text);
        probe.setFont(box.font());
        room = probe.sizeHint();
    } else {
        QCheckBox probe(text);
        probe.setFont(box.font());
        room = probe.sizeHint();
    }
    room.rwidth() += kLabelGap;
    return room;
}

QSize groupRoom(const QGroupBox& group, const QString& text) {
    if (text.isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = text;
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group.alignment();
    option.rect = QRect(0, 0, 10000, 1000);
    const QRect label =
        group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    return {label.x() + label.width() + std::max(label.x(), 4), label.y() + label.height()};
}

QSize comboRoom(const QComboBox& combo, const QString& text) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, 1000, 100);
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    return {combo.fontMetrics().horizontalAdvance(text) + 2 + (1000 - field.width()), 0};
}

QSize listRoom(const QListWidget& list, const QString& text, const QFont& font) {
    const QStyle* style = list.style();
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    const QScrollBar* scrollBar = list.verticalScrollBar();
    const int bar = list.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || !scrollBar
                        ? 0
                        : std::max(scrollBar->sizeHint().width(),
                                   style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list));
    return {QFontMetrics(font).horizontalAdvance(text) + margin + bar + 2 * list.frameWidth(), 0};
}

QSize textBoxRoom(const QLineEdit& box, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.rect = QRect(0, 0, 1000, 100);
    const QRect inner = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    return {box.fontMetrics().horizontalAdvance(text) + 4 + margins.left() + margins.right() +
                (1000 - inner.width()),
            0};
}

bool overlaps(int from1, int length1, int from2, int length2) {
    return from1 < from2 + length2 && from2 < from1 + length1;
}

} // namespace

QSize textRoom(const QWidget& control, const QString& text) {
    // The style and the font the control shows with.
    control.ensurePolished();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        QLabel probe;
        copyLook(*label, probe);
        return labelRoom(*label, probe, text, control.width());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) return buttonRoom(*button, text);
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
        return boxRoom(static_cast<const QAbstractButton&>(control), text);
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) return groupRoom(*group, text);
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) return comboRoom(*combo, text);
    if (const auto* list = qobject_cast<const QListWidget*>(&control))
        return listRoom(*list, text, list->font());
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) return textBoxRoom(*box, text);
    return {};
}

int titleRoom(const QWidget& window) {
    if (window.windowTitle().isEmpty()) return 0;
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    return title.horizontalAdvance(window.windowTitle()) + 6 * title.height() + 30;
}

QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// ==================================================================== making

Form::Form(QWidget& window, std::vector<Control> rows) : m_window(window) {
    m_rows.reserve(rows.size());
    for (Control& control : rows) {
        Q_ASSERT_X(!m_index.contains(control.name), "Form", qPrintable(control.name));
        m_index.insert(control.name, m_rows.size());
        m_rows.push_back(Row{std::move(control)});
    }
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        make(r);
    // The Tab key goes through the controls in the rows' order.
    QWidget* previous = nullptr;
    for (const Row& row : m_rows) {
        if (previous) QWidget::setTabOrder(previous, row.widget);
        previous = row.widget;
    }
}

QWidget* Form::make(std::size_t r) {
    Row& row = m_rows[r];
    if (row.widget) return row.widget;
    const Control& c = row.control;
    QWidget* parent = &m_window;
    if (!c.parent.isEmpty()) {
        const auto it = m_index.constFind(c.parent);
        Q_ASSERT_X(it != m_index.constEnd(), "Form parent", qPrintable(c.parent));
        if (it != m_index.constEnd()) {
            row.parent = static_cast<int>(*it);
            parent = make(*it);
        }
    }
    QWidget* widget = c.kind == Kind::Custom && c.make ? c.make(*parent) : makeWidget(c.kind, parent);
    if (widget->parentWidget() != parent) widget->setParent(parent);
    widget->setObjectName(c.name);
    if (!c.caption.isEmpty()) setCaption(*widget, c.kind, c.caption);
    if (!c.toolTip.isEmpty()) widget->setToolTip(c.toolTip);
    if (!c.role.isEmpty()) widget->setAccessibleName(c.role);
    row.widget = widget;
    return widget;
}

QWidget* Form::widget(const QString& name) const {
    const auto it = m_index.constFind(name);
    Q_ASSERT_X(it != m_index.constEnd(), "Form::get", qPrintable(name));
    return it == m_index.constEnd() ? nullptr : m_rows[*it].widget;
}

void Form::alsoFit(const QString& name, const QStringList& texts) {
    const auto it = m_index.constFind(name);
    Q_ASSERT_X(it != m_index.constEnd(), "Form::alsoFit", qPrintable(name));
    if (it != m_index.constEnd()) m_rows[*it].control.also = texts;
}

// ==================================================================== placing

namespace {

/// One control while the form is placed: its design place, and its place after the texts' needs.
struct Placing {
    QRect design;          // pixels, in what it lies in
    QRect rect;            // the same, grown and moved
    QSize need;            // what its texts need (0: nothing)
    bool visible = false;  // it shows: it moves its neighbours and is moved by them
    bool part = false;     // it shows within what it lies in, which must hold it
    bool stretchW = false; // its width follows the size of what it lies in
    bool stretchH = false;
    bool fromBottom = false; // placed from the bottom edge: it grows upwards
    bool centred = false;    // placed about the middle: it grows on both sides
    int parent = -1;
};

int rightOf(const QRect& r) {
    return r.x() + r.width();
}
int bottomOf(const QRect& r) {
    return r.y() + r.height();
}

/// What a control that follows the window's size keeps at least, when it gives room back.
int leastLength(int design, const QWidget& widget) {
    return std::min(design, 3 * widget.fontMetrics().height());
}

} // namespace

QSizeF Form::place(const Units& units, QSizeF size) {
    const std::size_t n = m_rows.size();
    std::vector<Placing> p(n);
    std::vector<int> depth(n, 0);
    for (std::size_t r = 0; r < n; ++r)
        for (int q = m_rows[r].parent; q >= 0; q = m_rows[static_cast<std::size_t>(q)].parent)
            ++depth[r];
    std::vector<std::size_t> byDepth(n);
    for (std::size_t r = 0; r < n; ++r)
        byDepth[r] = r;
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [&](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });

    // The design places, in twips and in pixels, the frames before what they hold.
    std::vector<QRectF> twips(n);
    for (const std::size_t r : byDepth) {
        const Control& c = m_rows[r].control;
        const int parent = m_rows[r].parent;
        const QSizeF in = parent < 0 ? size : twips[static_cast<std::size_t>(parent)].size();
        const QRectF t(c.place.left.at(in.width()), c.place.top.at(in.height()),
                       std::max(0.0, c.place.width.at(in.width())),
                       std::max(0.0, c.place.height.at(in.height())));
        twips[r] = t;
        Placing& at = p[r];
        at.parent = parent;
        at.design = QRect(units.toPixels(t.left()), units.toPixels(t.top()),
                          units.spanPixels(t.left(), t.width()), units.spanPixels(t.top(), t.height()));
        at.rect = at.design;
        at.stretchW = c.place.width.share != 0;
        at.stretchH = c.place.height.share != 0;
        at.fromBottom = c.place.top.share >= 1;
        at.centred = c.place.left.share == 0.5 && !at.stretchW;
    }

    // What each text needs, along each axis; a label that breaks its lines is measured for its height
    // once its width is known.
    auto texts = [this](std::size_t r) {
        const Control& c = m_rows[r].control;
        QWidget* w = m_rows[r].widget;
        QStringList all;
        if (c.fit != Fit::Text) return all;
        if (const auto* label = qobject_cast<QLabel*>(w))
            all << label->text();
        else if (const auto* button = qobject_cast<QAbstractButton*>(w))
            all << button->text();
        else if (const auto* group = qobject_cast<QGroupBox*>(w))
            all << group->title();
        else if (const auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                all << combo->itemText(i);
        else if (const auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                all << list->item(i)->text();
        if (c.characters > 0) all << QString(c.characters, u'n');
        all << c.also;
        return all;
    };
    auto needAt = [&](std::size_t r, int width) {
        QSize need;
        QWidget* w = m_rows[r].widget;
        w->ensurePolished();
        const QStringList all = texts(r);
        if (const auto* label = qobject_cast<QLabel*>(w)) {
            QLabel probe;
            copyLook(*label, probe);
            for (const QString& text : all)
                need = need.expandedTo(labelRoom(*label, probe, text, width));
            return need;
        }
        for (const QString& text : all)
            need = need.expandedTo(textRoom(*w, text));
        return need;
    };

    std::vector<QSize> held(n); // what a frame's controls need of it
    QSize windowNeed;
    const QSize windowBox(units.toPixels(size.width()), units.toPixels(size.height()));
    const int edge = std::max(1, units.toPixels(kEdgeTwips));

    // How far the nearest of `neighbours` moved a control: a neighbour with another one between it
    // and the control (`beyond(a, b)`: b lies between a and the control) acts only through that one,
    // which gives the room back where it follows the window's size.
    auto nearestShift = [&](const std::vector<std::size_t>& neighbours, const std::vector<int>& moves,
                            const auto& beyond) {
        int shift = 0;
        for (const std::size_t a : neighbours) {
            const bool covered = std::any_of(neighbours.begin(), neighbours.end(),
                                             [&](std::size_t b) { return b != a && beyond(p[a], p[b]); });
            if (!covered) shift = std::max(shift, moves[a]);
        }
        return shift;
    };

    auto layOut = [&](int container) {
        const QSize box = container < 0 ? windowBox : p[static_cast<std::size_t>(container)].design.size();
        std::vector<std::size_t> rows;
        for (std::size_t r = 0; r < n; ++r)
            if (m_rows[r].parent == container) rows.push_back(r);
        const QRect inside(QPoint(0, 0), box);
        for (const std::size_t r : rows) {
            Placing& at = p[r];
            at.visible = m_rows[r].widget->isVisibleTo(m_rows[r].widget->parentWidget());
            at.part = at.visible && at.design.intersects(inside);
            at.need = needAt(r, at.design.width()).expandedTo(held[r]);
        }
        // A column grows to its widest need.
        for (const std::size_t r : rows) {
            const int column = m_rows[r].control.column;
            if (column == 0) continue;
            int widest = 0;
            for (const std::size_t q : rows)
                if (m_rows[q].control.column == column)
                    widest = std::max({widest, p[q].design.width(), p[q].need.width()});
            p[r].need.setWidth(widest);
        }

        // Across: a control that grows moves what stands right of it in the rows it covers.
        std::vector<std::size_t> order = rows;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return p[a].design.x() < p[b].design.x(); });
        std::vector<int> moved(n, 0);
        for (std::size_t i = 0; i < order.size(); ++i) {
            Placing& at = p[order[i]];
            std::vector<std::size_t> before;
            if (at.visible)
                for (std::size_t k = 0; k < i; ++k) {
                    const Placing& left = p[order[k]];
                    if (left.visible && rightOf(left.design) <= at.design.x() + 1 &&
                        overlaps(left.design.y(), left.design.height(), at.design.y(), at.design.height()))
                        before.push_back(order[k]);
                }
            const int shift = nearestShift(before, moved, [&](const Placing& a, const Placing& b) {
                return rightOf(a.design) <= b.design.x() + 1 &&
                       overlaps(a.design.y(), a.design.height(), b.design.y(), b.design.height());
            });
            int x = at.design.x() + shift;
            int width = std::max(at.design.width(), at.need.width());
            if (at.stretchW)
                width = std::max({rightOf(at.design) - x, at.need.width(),
                                  leastLength(at.design.width(), *m_rows[order[i]].widget)});
            if (at.centred) x -= (width - at.design.width()) / 2;
            at.rect.setX(x);
            at.rect.setWidth(width);
            moved[order[i]] = rightOf(at.rect) - rightOf(at.design);
        }

        // Down: the heights for the widths now known; a control that grows moves what stands below
        // it in the columns it covers; one placed from the bottom edge grows upwards instead.
        for (const std::size_t r : rows)
            if (qobject_cast<QLabel*>(m_rows[r].widget) && static_cast<QLabel*>(m_rows[r].widget)->wordWrap())
                p[r].need.setHeight(std::max(held[r].height(), needAt(r, p[r].rect.width()).height()));
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return p[a].design.y() < p[b].design.y(); });
        std::vector<int> down(n, 0);
        for (std::size_t i = 0; i < order.size(); ++i) {
            Placing& at = p[order[i]];
            if (at.fromBottom) continue;
            std::vector<std::size_t> above;
            if (at.visible)
                for (std::size_t k = 0; k < i; ++k) {
                    const Placing& upper = p[order[k]];
                    if (upper.visible && !upper.fromBottom && bottomOf(upper.design) <= at.design.y() + 1 &&
                        overlaps(upper.rect.x(), upper.rect.width(), at.rect.x(), at.rect.width()))
                        above.push_back(order[k]);
                }
            const int shift = nearestShift(above, down, [&](const Placing& a, const Placing& b) {
                return bottomOf(a.design) <= b.design.y() + 1 &&
                       overlaps(a.rect.x(), a.rect.width(), b.rect.x(), b.rect.width());
            });
            const int y = at.design.y() + shift;
            int height = std::max(at.design.height(), at.need.height());
            if (at.stretchH)
                height = std::max({bottomOf(at.design) - y, at.need.height(),
                                   leastLength(at.design.height(), *m_rows[order[i]].widget)});
            at.rect.setY(y);
            at.rect.setHeight(height);
            down[order[i]] = bottomOf(at.rect) - bottomOf(at.design);
        }
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return bottomOf(p[a].design) > bottomOf(p[b].design);
        });
        std::vector<int> up(n, 0);
        int overTop = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            Placing& at = p[order[i]];
            std::vector<std::size_t> below;
            if (at.visible)
                for (std::size_t k = 0; k < i; ++k) {
                    const Placing& lower = p[order[k]];
                    if (lower.visible && lower.design.y() >= bottomOf(at.design) - 1 &&
                        overlaps(lower.rect.x(), lower.rect.width(), at.rect.x(), at.rect.width()))
                        below.push_back(order[k]);
                }
            const int shift = nearestShift(below, up, [&](const Placing& a, const Placing& b) {
                return a.design.y() >= bottomOf(b.design) - 1 &&
                       overlaps(a.rect.x(), a.rect.width(), b.rect.x(), b.rect.width());
            });
            if (at.fromBottom) {
                const int height = std::max(at.design.height(), at.need.height());
                const int bottom = bottomOf(at.design) - shift;
                at.rect.setY(bottom - height);
                at.rect.setHeight(height);
                up[order[i]] = at.design.y() - at.rect.y();
            } else if (shift > 0) {
                const int bottom = bottomOf(at.rect) - shift;
                if (at.stretchH) {
                    const int height = std::max(bottom - at.rect.y(),
                                                leastLength(at.design.height(), *m_rows[order[i]].widget));
                    at.rect.setY(bottom - height);
                    at.rect.setHeight(height);
                } else {
                    at.rect.moveTop(at.rect.y() - shift);
                }
                up[order[i]] = std::max(0, at.design.y() - at.rect.y());
            }
            if (at.part) overTop = std::max(overTop, -at.rect.y());
        }
        if (overTop > 0)
            for (const std::size_t r : rows)
                p[r].rect.translate(0, overTop);

        // What the controls now need of what they lie in: as much room to its edges as the design gave
        // them, up to a little.
        QSize need = box;
        need.rheight() += overTop;
        for (const std::size_t r : rows) {
            const Placing& at = p[r];
            if (!at.part) continue;
            if (at.centred && at.rect.width() > at.design.width())
                need.setWidth(
                    std::max(need.width(), at.rect.width() + 2 * std::clamp(at.design.x(), 0, edge)));
            else if (rightOf(at.rect) > rightOf(at.design))
                need.setWidth(std::max(
                    need.width(), rightOf(at.rect) + std::clamp(box.width() - rightOf(at.design), 0, edge)));
            if (bottomOf(at.rect) + overTop > bottomOf(at.design))
                need.setHeight(
                    std::max(need.height(),
                             bottomOf(at.rect) + std::clamp(box.height() - bottomOf(at.design), 0, edge)));
        }
        if (container < 0)
            windowNeed = need;
        else
            held[static_cast<std::size_t>(container)] = need;
    };

    // The frames from the innermost out, then the window.
    for (auto it = byDepth.rbegin(); it != byDepth.rend(); ++it) {
        const int container = static_cast<int>(*it);
        const bool holds = std::any_of(m_rows.begin(), m_rows.end(),
                                       [&](const Row& row) { return row.parent == container; });
        if (holds) layOut(container);
    }
    layOut(-1);

    // The window's title is read in full beside the title bar's icon and buttons.
    if (m_window.isWindow()) windowNeed.setWidth(std::max(windowNeed.width(), titleRoom(m_window)));

    for (std::size_t r = 0; r < n; ++r)
        m_rows[r].widget->setGeometry(p[r].rect);
    return {size.width() + units.toTwips(windowNeed.width() - windowBox.width()),
            size.height() + units.toTwips(windowNeed.height() - windowBox.height())};
}

QSizeF Form::fit(const Units& units, QSizeF size) {
    QSizeF at = size;
    for (int round = 0; round < 4; ++round) {
        const QSizeF need = place(units, at);
        if (need.width() <= at.width() + 0.5 && need.height() <= at.height() + 0.5) return at;
        at = at.expandedTo(need);
    }
    return at;
}

} // namespace desktop
