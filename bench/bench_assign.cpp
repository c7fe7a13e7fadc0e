// Normalising and cutting assigns of growing size: the time must grow in proportion to the length.
// Prints, per size, the best of several rounds and the growth factor of the time against the previous
// size beside the growth factor of the size: a linear cost shows two similar factors.

#include "assign/syntax.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

// Mixed text, key and hold tokens, protected characters, line breaks and commands.
QString makeAssign(qsizetype size) {
    static const QString unit = QStringLiteral(
        "Dear Sir (and Madam),{KEY.ENTER}{HOLD.SHIFT}{KEY.TAB}1+1=2 ~ 50% ^_^ {KEY.SPACE}\r\n"
        "{/ME.DELAY 0}{HOLD.CONTROL}v{/VAR.SEND}{/STR.SET.3 Kind regards}{{}x{}}{/SEND.KEY 13}"
        "{/ME.BUTTON Office,Copy}{SHIFT}{ALT}{SPACE}{/CLIP.TXT.TRIM}plain text of a letter\r\n");
    QString text;
    text.reserve(size + unit.size());
    while (text.size() < size)
        text += unit;
    text.truncate(size);
    return text;
}

struct Result {
    qsizetype pieces = 0;
    qsizetype commands = 0;
};

Result normaliseAndCut(const QString& assignText) {
    Result r;
    const QString normalised = assign::normaliseAssign(assignText);
    QStringView rest(normalised);
    while (auto piece = assign::nextPiece(rest)) {
        ++r.pieces;
        if (piece->kind == assign::Piece::Kind::Command) {
            if (auto keyword = assign::matchCommand(piece->text)) {
                ++r.commands;
                (void)assign::argumentOf(piece->text, *keyword);
            }
        }
        rest = rest.sliced(piece->length);
    }
    return r;
}

} // namespace

int main() {
    const qsizetype sizes[] = {1024, 100 * 1024, 1024 * 1024};
    double previous = 0;
    qsizetype previousSize = 0;
    std::printf("%-10s %12s %10s %10s %12s %12s\n", "size", "best ms", "pieces", "commands", "size growth",
                "time growth");
    for (const qsizetype size : sizes) {
        const QString text = makeAssign(size);
        const int rounds = size > 200 * 1024 ? 5 : 20;
        double best = 1e300;
        Result result;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            result = normaliseAndCut(text);
            best = std::min(best, timer.nsecsElapsed() / 1e6);
        }
        std::printf("%-10lld %12.3f %10lld %10lld", static_cast<long long>(size), best,
                    static_cast<long long>(result.pieces), static_cast<long long>(result.commands));
        if (previous > 0)
            std::printf(" %12.1f %12.1f\n", double(size) / double(previousSize), best / previous);
        else
            std::printf(" %12s %12s\n", "-", "-");
        previous = best;
        previousSize = size;
    }
    return 0;
}
