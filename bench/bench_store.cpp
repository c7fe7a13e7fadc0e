// Load and save of a full Profiles.dat: 10 profiles x 250 buttons, every field filled, both assigns
// 200 characters long. Prints the median of each; the goal is under 10 ms for each.

#include "benchutil.h"

#include "store/profilesdat.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace store;

namespace {

std::unique_ptr<AppState> fullState() {
    auto state = std::make_unique<AppState>();
    ProfileStore& s = state->store;
    s.savedFont = FontRecord{QStringLiteral("DejaVu Sans"), 9, true, false};
    s.activeFont = s.savedFont;
    const QString line = QStringLiteral("Dear Sir or Madam,{KEY.ENTER}{HOLD.SHIFT}{KEY.TAB}Grüße ");
    for (int p = 0; p < kProfileCount; ++p) {
        s.profile(p) =
            ProfileRecord{QStringLiteral("Profile %1").arg(p + 1),
                          QStringLiteral("25"),
                          QStringLiteral("10"),
                          QStringLiteral("0"),
                          QStringLiteral(" 2745"),
                          QStringLiteral(" 300"),
                          static_cast<std::int16_t>(p % 10),
                          {QStringLiteral("Editor"), QStringLiteral("Mail"), QStringLiteral("Browser")}};
        for (int b = 0; b < kButtonCount; ++b) {
            QString assign = QStringLiteral("%1/%2 ").arg(p).arg(b);
            while (assign.size() < 200)
                assign += line + QStringLiteral("\r\n");
            assign.truncate(200);
            s.button(p, b) = ButtonRecord{QStringLiteral("Button %1").arg(b),
                                          QStringLiteral("Tool tip of button %1").arg(b),
                                          assign,
                                          assign,
                                          QString::number(b % 16),
                                          QString::number(15 - b % 16)};
        }
    }
    s.preferences = Preferences{1, 1, 0, 1, 1, 1, 0, 1, 1};
    s.mouseHide = MouseHideSettings{1, {1, 1, 0, 0, 1, 0, 0, 1}, 1, 0};
    s.activatorDelays = {2.5, 0.75};
    for (std::size_t i = 0; i < 4; ++i) {
        s.replace.replacePatterns[i] = QStringLiteral("pattern %1").arg(i);
        s.replace.replaceTexts[i] = QStringLiteral("text %1").arg(i);
        s.replace.replaceOn[i] = 1;
    }
    return state;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Profiles"));
    const QString path = dir.path() + QStringLiteral("/Profiles/Profiles.dat");
    const auto state = fullState();
    saveStoreTo(*state, path, u'.');
    const QByteArray bytes = encodeStore(state->store, state->versionText, u'.');
    const int runs = 31;

    auto loaded = std::make_unique<AppState>();
    const double load = bench::medianMs(runs, [&](int) { loadStoreFrom(*loaded, path); });
    const double save = bench::medianMs(runs, [&](int) { saveStoreTo(*state, path, u'.'); });
    const double decode =
        bench::medianMs(runs, [&](int) { decodeStore(bytes, loaded->store, QStringLiteral("bench")); });
    const double encode =
        bench::medianMs(runs, [&](int) { (void)encodeStore(state->store, state->versionText, u'.'); });
    if (!(loaded->store == state->store)) std::printf("warning: the loaded store differs\n");

    std::printf(
        "bench_store: Profiles.dat of %lld bytes, %d lines (10 x 250 buttons, 200-character assigns), "
        "median of %d runs\n",
        static_cast<long long>(QFileInfo(path).size()), kFileLines, runs);
    std::printf("  LoadStore  %7.2f ms   (decode alone %6.2f ms)   goal < 10 ms\n", load, decode);
    std::printf(
        "  SaveStore  %7.2f ms   (encode alone %6.2f ms; the rest is the temporary file, its flush to "
        "disk and the rename)   goal < 10 ms\n",
        save, encode);
    return 0;
}
