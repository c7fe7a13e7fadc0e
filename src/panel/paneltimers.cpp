#include "paneltimers.h"

#include "panellog.h"

#include "desktop/failures.h"

namespace panel {

PanelTimers::PanelTimers(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("PanelTimers"));
    auto make = [this](QTimer& t, const char* name, int interval, bool singleShot) {
        t.setParent(this);
        t.setObjectName(QLatin1String(name));
        t.setInterval(interval);
        t.setSingleShot(singleShot);
    };
    make(timChckActiveWin, "timChckActiveWin", 50, false);
    make(timMousePos, "timMousePos", 200, false);
    make(timFlash, "timFlash", 250, false);
    make(timTitleOff, "timTitleOff", 3500, true);
    make(timStartmode, "timStartmode", 50, true);
    make(timW95Focus, "timW95Focus", 500, true);
}

void PanelTimers::onTick(QTimer& timer, std::function<void()> tick) {
    const QByteArray name = timer.objectName().toLatin1();
    connect(&timer, &QTimer::timeout, this,
            [name, tick = std::move(tick)] { desktop::containFailure(lcPanel(), name.constData(), tick); });
}

void PanelTimers::stopAll() {
    for (QTimer* timer :
         {&timChckActiveWin, &timMousePos, &timFlash, &timTitleOff, &timStartmode, &timW95Focus})
        timer->stop();
}

} // namespace panel
