#include "plaintexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QToolTip>

namespace desktop {

namespace {

/// The toolkit's own label that shows a tool tip: it is given the escaped form, which it must read.
bool isToolTipLabel(const QLabel& label) {
    return label.inherits("QTipLabel") || label.objectName() == QLatin1String("qtooltip_label");
}

class PlainTexts : public QObject {
public:
    explicit PlainTexts(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("plinkerpadPlainTexts"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip) return showToolTip(watched, static_cast<QHelpEvent*>(event));
        if (event->type() == QEvent::Polish)
            if (auto* label = qobject_cast<QLabel*>(watched);
                label && label->textFormat() == Qt::AutoText && !isToolTipLabel(*label))
                label->setTextFormat(Qt::PlainText);
        return false;
    }

private:
    /// Shows the tool tip the toolkit would show, as plain text; false where the toolkit's own
    /// showing is plain already (or there is no tip), which it then does as usual.
    static bool showToolTip(QObject* watched, QHelpEvent* help) {
        QString tip;
        QWidget* widget = nullptr;
        QRect area;
        if (watched->isWidgetType()) {
            widget = static_cast<QWidget*>(watched);
            tip = widget->toolTip();
            auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
            if (tip.isEmpty() && view && view->viewport() == widget) {
                const QModelIndex index = view->indexAt(help->pos());
                tip = index.data(Qt::ToolTipRole).toString();
                area = view->visualRect(index);
            }
        } else if (auto* tray = qobject_cast<QSystemTrayIcon*>(watched)) {
            tip = tray->toolTip();
        }
        if (tip.isEmpty() || !Qt::mightBeRichText(tip)) return false;
        QToolTip::showText(help->globalPos(), plainToolTipText(tip), widget, area,
                           widget ? widget->toolTipDuration() : -1);
        help->accept();
        return true;
    }
};

} // namespace

QString plainToolTipText(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QString escaped = tip.toHtmlEscaped();
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    escaped.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style='white-space:pre'>") + escaped + QStringLiteral("</p>");
}

void showTextsPlainly(QApplication& application) {
    if (application.findChild<PlainTexts*>(QStringLiteral("plinkerpadPlainTexts"),
                                           Qt::FindDirectChildrenOnly))
        return;
    application.installEventFilter(new PlainTexts(&application));
}

} // namespace desktop
