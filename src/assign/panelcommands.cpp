// The /ME commands: the assign acts on the program itself. None of them produces text.

#include "assignrunner.h"
#include "commands.h"
#include "store/numbers.h"

namespace assign {

namespace {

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
    const auto answer = runner.desktop().messageBoxes.messageBox(
        QStringLiteral("Are you sure?"), QStringLiteral("Quit Plinkerpad"), desktop::MessageIcon::Exclamation,
        desktop::MessageButtons::YesNo);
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
        runner.shell().openWindow(AppWindow::ClipHistory);
    else
        runner.desktop().sound.beep();
}

void meFontNormal(AssignRunner& runner, RunContext&, const Command&) {
    runner.state().store.activeFont = store::normalFont();
    runner.shell().AskFontSave();
}

void meFontSlct(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().chooseFont();
    runner.shell().AskFontSave();
}

template <AppWindow window> void openWindow(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().openWindow(window);
}

template <MenuMode mode> void showTrayMenu(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().ShowTrayMenu(mode);
}

template <EditorMode mode> void openEditor(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().OpenEditor(mode);
}

void meReadme(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().showReadme();
}
void meProfDec(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().showPreviousProfile();
}
void meProfInc(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().showNextProfile();
}
void meSurvey(AssignRunner& runner, RunContext&, const Command&) {
    runner.shell().openSurvey();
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
    table.add(Keyword::MeAbout, openWindow<AppWindow::Info>);
    table.add(Keyword::MeBorderOff, meBorderOff);
    table.add(Keyword::MeBorderOn, meBorderOn);
    table.add(Keyword::MeBorderSwitch, meBorderSwitch);
    table.add(Keyword::MeButton, meButton);
    table.add(Keyword::MeClipHistory, meClipHistory);
    table.add(Keyword::MeDelay, meDelay);
    table.add(Keyword::MeFontNormal, meFontNormal);
    table.add(Keyword::MeFontSlct, meFontSlct);
    table.add(Keyword::MeFormActivator, openWindow<AppWindow::FormActivator>);
    table.add(Keyword::MeHide, meHide);
    table.add(Keyword::MeImageMemory, openWindow<AppWindow::ImageMemory>);
    table.add(Keyword::MeKeysEdit, openEditor<EditorMode::KeysEdit>);
    table.add(Keyword::MeMinimize, meMinimize);
    table.add(Keyword::MeMouseHide, openWindow<AppWindow::MouseHide>);
    table.add(Keyword::MePopAll, showTrayMenu<MenuMode::All>);
    table.add(Keyword::MePopOption, showTrayMenu<MenuMode::Options>);
    table.add(Keyword::MePopProf, showTrayMenu<MenuMode::Profiles>);
    table.add(Keyword::MePopRequest, showTrayMenu<MenuMode::Tools>);
    table.add(Keyword::MePopState, showTrayMenu<MenuMode::WindowGroup>);
    table.add(Keyword::MePrefs, openWindow<AppWindow::Preferences>);
    table.add(Keyword::MeProfDec, meProfDec);
    table.add(Keyword::MeProfEdit, openEditor<EditorMode::ProfileEdit>);
    table.add(Keyword::MeProfInc, meProfInc);
    table.add(Keyword::MeProfSlct, openEditor<EditorMode::ProfileSelect>);
    table.add(Keyword::MeProfSwitch, meProfSwitch);
    table.add(Keyword::MeQuit, meQuit);
    table.add(Keyword::MeReadme, meReadme);
    table.add(Keyword::MeStop, meStop);
    table.add(Keyword::MeSurvey, meSurvey);
}

} // namespace assign
