#include "surveyheader.h"

#include "surveyrows.h"

#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>

namespace editor {

SurveyHeader::SurveyHeader(QListWidget& list, QWidget* parent) : QLabel(parent), m_list(list) {
    connect(list.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

QList<SurveyHeader::Title> SurveyHeader::titles(int scrolled) const {
    // The list draws its rows a frame and a text margin in from its edge; the header stands at the
    // list's left edge.
    const int margin = m_list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &m_list) + 1;
    const int start = m_list.frameWidth() + margin - scrolled;
    const QFontMetrics rows(m_list.font());
    const int pitch = rows.horizontalAdvance(QLatin1Char('M'));
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    const QStringList words = text().trimmed().split(gap, Qt::SkipEmptyParts);
    QList<Title> all;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const int column = kSurveyColumns.at(static_cast<std::size_t>(std::min<qsizetype>(i, 2)));
        all.push_back({words[i], start + column * pitch});
    }
    return all;
}

QSize SurveyHeader::sizeHint() const {
    const QList<Title> all = titles(0);
    const QFontMetrics metrics(font());
    int width = 0;
    for (const Title& title : all)
        width = std::max(width, title.x + metrics.horizontalAdvance(title.text));
    return {width + frameWidth() + 4, metrics.height() + 2 * frameWidth()};
}

void SurveyHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const Title& title : titles(m_list.horizontalScrollBar()->value()))
        painter.drawText(QRect(title.x, inside.y(), inside.right() - title.x + 1, inside.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title.text);
}

} // namespace editor
