#include "accessiblenames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

namespace desktop {

namespace {

/// A control made of other widgets, whose parts the toolkit presents as the control itself.
bool isCompositeControl(const QWidget& widget) {
    return qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QTextEdit*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget);
}

bool isPartOfAnotherControl(const QWidget& widget) {
    for (const QWidget* up = widget.parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (isCompositeControl(*up)) return true;
        // The scroll bars of a scrolled area (a list, a text, a scroll area) belong to it.
        if (qobject_cast<const QAbstractScrollArea*>(up) && qobject_cast<const QScrollBar*>(&widget))
            return true;
    }
    return false;
}

bool hasChildWidgets(const QWidget& widget) {
    const QObjectList& children = widget.children();
    return std::any_of(children.begin(), children.end(),
                       [](const QObject* child) { return child->isWidgetType(); });
}

/// A widget class of the program's own (its classes live in namespaces; Qt's begin with "Q").
bool isOwnClass(const QWidget& widget) {
    const char* name = widget.metaObject()->className();
    return name[0] != 'Q';
}

QString plainToolTip(const QWidget& widget) {
    // The tip as it is shown: as plain text (plaintexts.h), never read as markup.
    return widget.toolTip().section(u'\n', 0, 0).simplified();
}

class ShownWindowNamer : public QObject {
public:
    explicit ShownWindowNamer(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("plinkerpadAccessibleNames"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                nameControls(*widget);
            else
                nameControl(*widget);
        }
        return false;
    }
};

} // namespace

QString withoutAccessKey(const QString& caption) {
    QString text = caption;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QChar(1), u'&');
    return text;
}

QString kindName(const QWidget& widget) {
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget) ||
        qobject_cast<const QPlainTextEdit*>(&widget))
        return QStringLiteral("Text box");
    if (qobject_cast<const QComboBox*>(&widget)) return QStringLiteral("Drop-down list");
    if (qobject_cast<const QAbstractSpinBox*>(&widget)) return QStringLiteral("Number box");
    if (qobject_cast<const QTreeView*>(&widget)) return QStringLiteral("Tree");
    if (qobject_cast<const QAbstractItemView*>(&widget)) return QStringLiteral("List");
    if (qobject_cast<const QCheckBox*>(&widget)) return QStringLiteral("Check box");
    if (qobject_cast<const QRadioButton*>(&widget)) return QStringLiteral("Option button");
    if (qobject_cast<const QAbstractButton*>(&widget)) return QStringLiteral("Button");
    if (qobject_cast<const QAbstractSlider*>(&widget)) return QStringLiteral("Slider");
    if (qobject_cast<const QProgressBar*>(&widget)) return QStringLiteral("Progress");
    if (qobject_cast<const QTabBar*>(&widget)) return QStringLiteral("Tabs");
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && label->text().isEmpty())
        return QStringLiteral("Picture");
    return QStringLiteral("Control");
}

bool isControl(const QWidget& widget) {
    if (widget.isWindow() || isPartOfAnotherControl(widget)) return false;
    if (qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
        isCompositeControl(widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
        qobject_cast<const QProgressBar*>(&widget) || qobject_cast<const QTabBar*>(&widget))
        return true;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        // A label is read when it shows something; one of the program's own (a colour cell, a
        // link) is worked even when it shows no text.
        if (isOwnClass(widget)) return true;
        return !label->text().isEmpty() || !label->pixmap().isNull();
    }
    // A control the program paints itself; the lines of the look let the mouse through.
    return isOwnClass(widget) && !hasChildWidgets(widget) &&
           !widget.testAttribute(Qt::WA_TransparentForMouseEvents);
}

QString accessibleNameOf(QWidget& widget) {
    if (!widget.accessibleName().isEmpty()) return widget.accessibleName();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

void nameControl(QWidget& widget) {
    if (!widget.accessibleName().isEmpty() || !isControl(widget)) return;
    if (!accessibleNameOf(widget).isEmpty()) return;
    const QString tip = plainToolTip(widget);
    widget.setAccessibleName(tip.isEmpty() ? kindName(widget) : tip);
}

void nameControls(QWidget& window) {
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        if (widget->window() == &window) nameControl(*widget);
}

void nameControlsWhenShown(QCoreApplication& application) {
    if (application.findChild<QObject*>(QStringLiteral("plinkerpadAccessibleNames"),
                                        Qt::FindDirectChildrenOnly))
        return;
    application.installEventFilter(new ShownWindowNamer(&application));
}

} // namespace desktop
