#include "frmHelp.h"

#include "probeicon.h"
#include "probelog.h"

#include "desktop/failures.h"
#include "desktop/units.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keyprobe {

frmHelp::frmHelp(desktop::Screen& screen, desktop::Programs& programs, Places places, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_screen(screen), m_programs(programs), m_places(std::move(places)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setWindowIcon(probeIcon());

    txt = new QPlainTextEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setAccessibleName(QStringLiteral("Help text"));
    txt->setReadOnly(true);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setPlainText(helpText());
    txt->setMinimumSize(420, 190);

    const std::array<QString, 2> captions{QStringLiteral("&OK"), QStringLiteral("&More Help...")};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (std::size_t i = 0; i < cmdOK.size(); ++i) {
        cmdOK[i] = new QPushButton(captions[i], this);
        cmdOK[i]->setObjectName(QStringLiteral("cmdOK(%1)").arg(i));
        cmdOK[i]->setAccessibleName(QString(captions[i]).remove(u'&'));
        cmdOK[i]->setAutoDefault(false);
        const int index = static_cast<int>(i);
        connect(cmdOK[i], &QPushButton::clicked, this, [this, index] { cmdOK_Click(index); });
        buttons->addWidget(cmdOK[i]);
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txt);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
    move(desktop::Units(m_screen).centredOnScreen(size()).topLeft());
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
