// /MOUSE.CLICK.LEFT, /MOUSE.CLICK.RGHT, /MOUSE.DOPPL.LEFT x,y: clicks at a screen point in pixels,
// with the pointer put back where it was (where the desktop tells where that is).

#include "assignrunner.h"
#include "runnerlog.h"

#include "commands.h"
#include "desktop/failures.h"
#include "store/numbers.h"

#include <optional>

namespace assign {

namespace {

constexpr double kBeforeClick = 0.1;
constexpr double kAfterClicks = 0.5;

// The point of "x,y" (each a leading number, rounded half to even); none without a comma.
//
// The recorder writes a negative x directly behind the keyword, in the place of the separator that
// the argument rule skips ("MOUSE.CLICK.LEFT-20,480"). A minus sign in that place is read as the sign
// of x, so that a click recorded on a screen left of the primary one plays back where it was made.
std::optional<desktop::Point> pointOf(const Command& command) {
    const TwoParts parts = splitAtFirstComma(command.argument());
    if (!parts.hasComma) return std::nullopt;
    int x = wholeNumberOf(parts.first);
    const qsizetype separator = keywordText(command.keyword).size();
    if (command.text.startsWith(keywordText(command.keyword)) && separator < command.text.size() &&
        command.text[separator] == u'-')
        x = -x;
    return desktop::Point{x, wholeNumberOf(parts.second)};
}

void click(desktop::Input& input, desktop::MouseButton button) {
    input.postMouse(button, desktop::KeyDirection::Down);
    input.postMouse(button, desktop::KeyDirection::Up);
}

template <desktop::MouseButton button, int clicks>
void mouseClick(AssignRunner& runner, RunContext& run, const Command& command) {
    desktop::Input& input = runner.desktop().input;
    runner.activateTarget(run.targetTitle, run.target, 0);
    // Where no program may read the pointer (a native Wayland window in front) the click still
    // happens; the pointer then stays at the point.
    std::optional<desktop::Point> back;
    desktop::skipFailure(lcRunner(), "read the pointer position to put it back",
                         [&] { back = input.getCursorPos(); });
    const std::optional<desktop::Point> point = pointOf(command);
    if (!point) {
        const QString description =
            QStringLiteral("The mouse position \"%1\" needs the form x,y.").arg(command.argument());
        // A strict run ends here; a lenient one clicks wherever the pointer stands.
        if (run.strictErrors) throw desktop::Failure(description);
    } else {
        input.setCursorPos(point->x, point->y);
    }
    // The pointer goes back also when a click fails.
    struct PutBack {
        desktop::Input& input;
        std::optional<desktop::Point> back;
        ~PutBack() {
            if (!back) return;
            desktop::skipFailure(lcRunner(), "put the pointer back",
                                 [this] { input.setCursorPos(back->x, back->y); });
        }
    } putBack{input, back};
    for (int i = 0; i < clicks; ++i) {
        runner.timedWait(kBeforeClick, true);
        click(input, button);
    }
    runner.timedWait(kAfterClicks, true);
    run.skipReactivation = true;
}

} // namespace

void addMouseCommands(CommandTable& table) {
    table.add(Keyword::MouseClickLeft, mouseClick<desktop::MouseButton::Left, 1>);
    table.add(Keyword::MouseClickRght, mouseClick<desktop::MouseButton::Right, 1>);
    table.add(Keyword::MouseDopplLeft, mouseClick<desktop::MouseButton::Left, 2>);
}

} // namespace assign
