#pragma once
// SurveyHeader: the survey's bordered line of column titles above its list. Its text is the one the
// window is given (" Name      Tool Tip Text      Button assign (...)"); it draws each title, in its own
// font, above the column of the list's fixed-pitch rows it names, and follows the list when the list
// scrolls sideways. Its size hint is what the titles need drawn that way.

#include <QLabel>

class QListWidget;

namespace editor {

class SurveyHeader : public QLabel {
    Q_OBJECT
public:
    /// A header for the rows of `list`.
    SurveyHeader(QListWidget& list, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Title {
        QString text;
        int x = 0; // from the header's left edge
    };
    /// The titles (the text's runs of words between wider gaps) at their columns.
    QList<Title> titles(int scrolled) const;

    QListWidget& m_list;
};

} // namespace editor
