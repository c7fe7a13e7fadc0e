#include "assigncheck.h"

#include "assign/syntax.h"
#include "desktop/keys/keystring.h"

#include <algorithm>

namespace editor {

namespace {

constexpr QStringView kRichEnd = u"{/RICH.END}";
constexpr qsizetype kShownLength = 40;
/// The findings the tool tip lists; a count stands for the rest.
constexpr qsizetype kShownFindings = 10;

/// A piece of the assign as the finding quotes it: shortened when long, on one line.
QString quoted(QStringView text) {
    QString shown = text.left(kShownLength).toString();
    if (text.size() > kShownLength) shown += QStringLiteral("...");
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown;
}

bool buttonExists(const store::ProfileStore& store, const QString& argument) {
    // As the runner looks: every profile of that name, then the first button of that caption in it,
    // both in any letter case and nothing trimmed.
    const assign::TwoParts parts = assign::splitAtFirstComma(argument);
    for (int p = 0; p < store::kProfileCount; ++p) {
        if (store.profile(p).name.compare(parts.first, Qt::CaseInsensitive) != 0) continue;
        for (int b = 0; b < store::kButtonCount; ++b)
            if (store.button(p, b).caption.compare(parts.second, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

/// `command` as the runner reads it, `written` as the user wrote it.
QString unknownCommand(QStringView command, QStringView written) {
    QString finding = QStringLiteral("{/%1} is no command and is passed over.").arg(quoted(written));
    const QString trimmed = command.trimmed().toString();
    if (trimmed != command && !trimmed.isEmpty() && assign::matchCommand(trimmed))
        finding += QStringLiteral(" (Remove the blank inside the braces.)");
    return finding;
}

} // namespace

QStringList checkAssign(const QString& assign, const store::ProfileStore& store) {
    QStringList findings;
    const assign::TracedAssign traced = assign::normaliseAssignTraced(assign);
    const QString& text = traced.text;
    // A piece of the rewritten assign as the user wrote it ({KEY.TAB}, not its rewriting {TAB}).
    const auto written = [&](QStringView piece) {
        const qsizetype from = piece.data() - text.data();
        return traced.origin(assign, from, from + piece.size());
    };
    QStringView rest(text);
    while (const auto piece = assign::nextPiece(rest)) {
        switch (piece->kind) {
        case assign::Piece::Kind::Text: {
            try {
                desktop::keys::parseKeyString(piece->text.toString().toStdU32String());
            } catch (const desktop::keys::KeyStringError& e) {
                findings << QStringLiteral("Not typed: \"%1\": %2")
                                .arg(quoted(written(piece->text)), QString::fromUtf8(e.what()));
            }
            rest = rest.sliced(piece->length);
            break;
        }
        case assign::Piece::Kind::UnclosedCommand:
            findings << QStringLiteral("{/%1 has no closing \"}\": the assign ends before it.")
                            .arg(quoted(written(piece->text)));
            return findings;
        case assign::Piece::Kind::Command: {
            qsizetype next = piece->length;
            const auto keyword = assign::matchCommand(piece->text);
            if (!keyword) {
                findings << unknownCommand(piece->text, written(piece->text));
            } else if (*keyword == assign::Keyword::RichBegin) {
                const qsizetype end = rest.sliced(piece->length).indexOf(kRichEnd);
                if (end < 0) {
                    findings << QStringLiteral("{/RICH.BEGIN} has no {/RICH.END}: the rest of the assign is "
                                               "pasted as rich text.");
                    return findings;
                }
                next = piece->length + end + kRichEnd.size();
            } else if (*keyword == assign::Keyword::MeButton) {
                const QString argument = assign::argumentOf(piece->text, *keyword);
                if (!buttonExists(store, argument))
                    findings << QStringLiteral("{/%1} names no existing button (profile name, button "
                                               "name).")
                                    .arg(quoted(written(piece->text)));
            }
            rest = rest.sliced(std::min(next, rest.size()));
            break;
        }
        }
    }
    return findings;
}

QString assignCheckText(const QStringList& findings) {
    if (findings.isEmpty()) return QString();
    // A tool tip of thousands of lines would not show at all: the first few, and how many more.
    QString text = QStringLiteral("Assign check:");
    for (qsizetype i = 0; i < std::min(findings.size(), kShownFindings); ++i)
        text += QStringLiteral("\n- ") + findings[i];
    if (findings.size() > kShownFindings)
        text += QStringLiteral("\n... and %1 more (%2 in all).")
                    .arg(findings.size() - kShownFindings)
                    .arg(findings.size());
    return text;
}

} // namespace editor
