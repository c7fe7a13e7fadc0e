// The /ME commands: the assign acts on the program itself. None of them produces text.

#include "assignrunner.h"
#include "commands.h"
#include "desktop/keys/virtualkeys.h"
#include "store/numbers.h"

namespace assign {

namespace {

constexpr int kF1 = desktop::keys::VK_F1;
constexpr int kF5 = desktop::keys::VK_F1 + 4;
constexpr int kF6 = desktop::keys::VK_F1 + 5;
constexpr int kF10 = desktop::keys::VK_F1 + 9;

// /ME.BUTTON prof,name: the first button captioned `name` of every profile named `prof` (both in
// any letter case, nothing trimmed) plays its left assign as a nested run.
void meButton(AssignRunner& runner, RunContext&, const Command& command) {
    const TwoParts parts = splitAtFirstComma(command.argument());
    const QString profileName = parts.first.toLower();
    const QString caption = parts.second.toLower();
    const store::ProfileStore& store = runner.state().store;
    for (int p = 0; p < store::kProfileCount; ++p) {
        if (store.profile(p).name.toLower() != profileName) continue;
        for (int i = 0; i < store::kButtonCount; ++i) {
            if (store.button(p, i).caption.toLower() != caption) continue;
            if (!runner.playButton(p, i)) return;
            break;
        }
    }
}

void meDelay(AssignRunner& runner, RunContext&, const Command& command) {
    runner.timedWait(numberOf(command.argument()), true);
}

// /ME.PROF.SWITCH no: profile numbers count from 1; a number that names none of the ten is not
// carried out.
void meProfSwitch(AssignRunner& runner, RunContext&, const Command& command) {
    const double index = store::roundHalfEven(numberOf(command.argument()) - 1);
    if (!(index >= 0 && index < store::kProfileCount)) return;
    runner.state().currentProfile = static_cast<int>(index);
    runner.shell().MakeMatrix();
}

void meQuit(AssignRunner& runner, RunContext&, const Command&) {
    const auto answer =
        runner.desktop().messageBox(QStringLiteral("Are you sure?"), QStringLiteral("Quit Plinkerpad"),
                                    desktop::MessageIcon::Exclamation, desktop::MessageButtons::YesNo);
    if (answer == desktop::MessageResult::Yes) runner.quitProgram();
}

void setBorder(AssignRunner& runner, int borderState) {
    runner.state().borderState = borderState;
    runner.shell().SwitchBorder();
}

void meBorderOff(AssignRunner& runner, RunContext&, const Command&) {
    if (runner.state().borderState == 0) setBorder(runner, 1);
}

void meBorderOn(AssignRunner& runner, RunContext&, const Command&) {
    if (runner.state().borderState == 1) setBorder(runner, 0);
}

void meBorderSwitch(AssignRunner& runner, RunContext&, const Command&) {
    setBorder(runner, 1 - runner.state().borderState);
}

void meClipHistory(AssignRunner& runner, RunContext&, const Command&) {
    if (runner.state().store.preferences.clipHistoryRecording != 0)
        runner.shell().openWindow(ShellWindow::ClipHistory);
    else
        runner.desktop().beep();
}

void meFontNormal(AssignRunner& runner, RunContext&, const Command&) {
    runner.state().store.activeFont = store::normalFont();
    runner.shell().AskFontSave();
}

void meFontSlct(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().chooseFont();
    runner.shell().AskFontSave();
}

template <ShellWindow window> void openWindow(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().openWindow(window);
}

template <int mode> void showTrayMenu(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().ShowTrayMenu(mode);
}

template <int mode> void openEditor(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().OpenEditor(mode);
}

// The commands that do what a panel key does, with no shift key held.
template <int virtualKey> void panelKey(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().panelKeyDown(virtualKey, 0);
}

void meHide(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().hidePanel();
}
void meMinimize(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().minimisePanel();
}
void meStop(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().showStopWindow();
}

} // namespace

void addPanelCommands(CommandTable& table) {
    table.add(Keyword::MeAbout, openWindow<ShellWindow::Info>);
    table.add(Keyword::MeBorderOff, meBorderOff);
    table.add(Keyword::MeBorderOn, meBorderOn);
    table.add(Keyword::MeBorderSwitch, meBorderSwitch);
    table.add(Keyword::MeButton, meButton);
    table.add(Keyword::MeClipHistory, meClipHistory);
    table.add(Keyword::MeDelay, meDelay);
    table.add(Keyword::MeFontNormal, meFontNormal);
    table.add(Keyword::MeFontSlct, meFontSlct);
    table.add(Keyword::MeFormActivator, openWindow<ShellWindow::FormActivator>);
    table.add(Keyword::MeHide, meHide);
    table.add(Keyword::MeImageMemory, openWindow<ShellWindow::ImageMemory>);
    table.add(Keyword::MeKeysEdit, openEditor<2>);
    table.add(Keyword::MeMinimize, meMinimize);
    table.add(Keyword::MeMouseHide, openWindow<ShellWindow::MouseHide>);
    table.add(Keyword::MePopAll, showTrayMenu<0>);
    table.add(Keyword::MePopOption, showTrayMenu<4>);
    table.add(Keyword::MePopProf, showTrayMenu<1>);
    table.add(Keyword::MePopRequest, showTrayMenu<2>);
    table.add(Keyword::MePopState, showTrayMenu<3>);
    table.add(Keyword::MePrefs, openWindow<ShellWindow::Preferences>);
    table.add(Keyword::MeProfDec, panelKey<kF5>);
    table.add(Keyword::MeProfEdit, openEditor<0>);
    table.add(Keyword::MeProfInc, panelKey<kF6>);
    table.add(Keyword::MeProfSlct, openEditor<1>);
    table.add(Keyword::MeProfSwitch, meProfSwitch);
    table.add(Keyword::MeQuit, meQuit);
    table.add(Keyword::MeReadme, panelKey<kF1>);
    table.add(Keyword::MeStop, meStop);
    table.add(Keyword::MeSurvey, panelKey<kF10>);
}

} // namespace assign
