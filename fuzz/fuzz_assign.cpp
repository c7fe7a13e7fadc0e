// An arbitrary assign played by the AssignRunner into the fake desktop, as a click on a panel button
// plays it: normaliseAssign, the cutting into pieces, every command family, nested /ME.BUTTON runs.
//
// Input: the first byte sets the run state (bits 0-2: activatorMode 0..5, bit 3: dualMode, bit 6: a
// right click instead of a left one, bit 7: the last part is what another program put on the
// clipboard, as rich text when it is RTF); the rest, cut at NUL bytes, gives the assigns of buttons
// 0, 1, 2 ... of the shown profile (both sides). Button 0 is clicked. A seed is a text file beginning
// with "0" (mode 0, left click).
//
// Time is the fake desktop's virtual clock; a run that has waited more than a virtual day or done a
// great many steps is ended as if the program quit, so that "/ME.DELAY 99999" cannot stall the
// fuzzer. Pictures and files the run would save stay in memory. PLINKERPAD_FUZZ_JOURNAL=1 prints the
// fake desktop's journal of each input.

#include "assign/assignrunner.h"
#include "assign/syntax.h"
#include "common/nullshell.h"
#include "desktop/fake/fakedesktop.h"
#include "desktop/richtext/rtfreader.h"
#include "fuzzsupport.h"
#include "store/appstate.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

constexpr double kVirtualSecondsLimit = 86400.0;
constexpr int kStepLimit = 20000;

class FuzzShell : public testing::NullShell {
public:
    store::WindowHandle panel = 0;
    store::WindowHandle panelWindow() override { return panel; }
};

class FuzzDesktop : public desktop::FakeDesktop {
public:
    assign::AssignRunner* runner = nullptr;

    void pumpEvents() override {
        FakeDesktop::pumpEvents();
        step();
    }
    void waitForEvents(double seconds) override {
        FakeDesktop::waitForEvents(seconds);
        step(seconds);
    }
    void sleep(double seconds) override {
        FakeDesktop::sleep(seconds);
        step(seconds);
    }
    void sendKeyString(const QString& keys, bool wait) override {
        step();
        FakeDesktop::sendKeyString(keys, wait);
    }
    void postKey(int virtualKey, int scanCode, bool extended, desktop::KeyDirection direction) override {
        step();
        FakeDesktop::postKey(virtualKey, scanCode, extended, direction);
    }
    void postMouse(desktop::MouseButton button, desktop::KeyDirection direction) override {
        step();
        FakeDesktop::postMouse(button, direction);
    }
    QImage loadPicture(const QString& path) override {
        if (!path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
            throw desktop::Failure(QStringLiteral("The picture file \"%1\" was not found.").arg(path));
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return picture;
    }
    void savePicture(const QImage&, const QString&) override { step(); }

private:
    void step(double seconds = 0) {
        m_waited += seconds > 0 ? seconds : 0;
        if ((++m_steps > kStepLimit || m_waited > kVirtualSecondsLimit) && !m_ended && runner) {
            m_ended = true;
            runner->quitProgram();
        }
    }
    double m_waited = 0;
    int m_steps = 0;
    bool m_ended = false;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned flags = data[0];
    QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)).split('\0');
    std::optional<QString> clipboard;
    if ((flags & 0x80u) && parts.size() > 1) clipboard = QString::fromUtf8(parts.takeLast());

    store::AppState state;
    FuzzDesktop desktop;
    FuzzShell shell;
    const desktop::WindowId target = desktop.addWindow(QStringLiteral("Editor"));
    shell.panel = desktop.addWindow(QStringLiteral("Plinkerpad"), true);
    state.windowHistory[0] = target;
    if (clipboard) {
        desktop.clipboard().plainText =
            desktop::richtext::isRtf(*clipboard) ? desktop::richtext::plainTextOfRtf(*clipboard) : *clipboard;
        if (desktop::richtext::isRtf(*clipboard)) desktop.clipboard().richText = *clipboard;
    }
    state.activatorMode = static_cast<store::ActivatorMode>((flags & 7u) % 6u);
    state.dualMode = (flags >> 3) & 1u;
    for (int i = 0; i < parts.size() && i < store::kButtonCount; ++i) {
        store::ButtonRecord& button = state.store.button(0, i);
        button.leftAssign = button.rightAssign = QString::fromUtf8(parts[i]);
        button.caption = QStringLiteral("Button %1").arg(i + 1);
    }
    // The pure language first, as the editor's survey and the runner read it.
    assign::normaliseAssign(state.store.button(0, 0).leftAssign);

    assign::AssignRunner runner(state, desktop, shell);
    desktop.runner = &runner;
    state.currentButton = 0;
    runner.playClick(0, (flags >> 6) & 1u ? 2 : 1, 0);
    // For a look at what an input does: PLINKERPAD_FUZZ_JOURNAL=1 fuzz_assign FILE
    static const bool showJournal = qEnvironmentVariableIsSet("PLINKERPAD_FUZZ_JOURNAL");
    if (showJournal) {
        for (const QString& line : desktop.journal())
            std::fprintf(stderr, "%s\n", qPrintable(line.left(200)));
    }
    return 0;
}
