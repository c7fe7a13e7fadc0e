#include "frmHelp.h"

#include "probeicon.h"
#include "probelog.h"

#include "desktop/failures.h"
#include "desktop/units.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace keyprobe {

namespace {

using namespace Qt::StringLiterals;

/// The help text over OK and More Help in the middle.
std::vector<desktop::Control> helpForm() {
    using desktop::half;
    using desktop::Kind;
    return {
        {.name = u"txt"_s,
         .kind = Kind::TextArea,
         .place = {165, 165, desktop::less(330), 2880},
         .role = u"Help text"_s,
         .fit = desktop::Fit::None},
        {.name = u"cmdOK(0)"_s,
         .kind = Kind::Button,
         .caption = u"&OK"_s,
         .place = {half(-1245), 3135, 1200, 330},
         .role = u"OK"_s},
        {.name = u"cmdOK(1)"_s,
         .kind = Kind::Button,
         .caption = u"&More Help..."_s,
         .place = {half(45), 3135, 1215, 330},
         .role = u"More Help..."_s},
    };
}

} // namespace

frmHelp::frmHelp(desktop::Screen& screen, desktop::Programs& programs, Places places, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_screen(screen), m_programs(programs), m_places(std::move(places)), m_form(*this, helpForm()) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setWindowIcon(probeIcon());

    txt = m_form.get<QPlainTextEdit>(u"txt"_s);
    txt->setReadOnly(true);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setPlainText(helpText());

    for (std::size_t i = 0; i < cmdOK.size(); ++i) {
        const int index = static_cast<int>(i);
        cmdOK[i] = m_form.get<QPushButton>(desktop::indexed("cmdOK", index));
        cmdOK[i]->setAutoDefault(false);
        connect(cmdOK[i], &QPushButton::clicked, this, [this, index] { cmdOK_Click(index); });
    }

    const desktop::Units units(m_screen);
    const QSizeF size = m_form.fit(units, {6630, 3630});
    setFixedSize(units.toPixels(size.width(), size.height()));
    move(units.centredOnScreen(this->size()).topLeft());
}

QString frmHelp::helpText() {
    const QStringList lines{
        QStringLiteral("Click buttons on Plinker keyboard with LEFT AND RIGHT mouse buttons."),
        QStringLiteral("The right button is mostly assigned with shift-pressed keys."),
        QString(),
        QStringLiteral("To select an other profile click on <Opt> with left mouse button."),
        QString(),
        QStringLiteral(
            "To edit button assigns (lettering, keys, color or what ever you want) click on <Opt> with "
            "right mouse button."),
        QStringLiteral("If you did so you must choose which keyboard button you want to edit."),
        QStringLiteral("To choose a button click on the plinker keyboard with LEFT OR RIGHT mouse button!"),
        QStringLiteral(
            "Of course, left mouse button to edit the left-click-assigned and right mouse button to edit "
            "the right-click-assigned button."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void frmHelp::cmdOK_Click(int index) {
    if (index == 1) {
        const QString readme = m_places.readme.isEmpty() ? readmePath() : m_places.readme;
        // Opened with its associated program; whether that worked is not reported.
        desktop::skipFailure(lcKeyprobe(), "open readme.txt",
                             [&] { m_programs.openDocument(readme, QString()); });
    }
    accept();
}

} // namespace keyprobe
