// The costs of the file limits and of the one writer: reading an exported profile and a Profiles.dat
// at the largest size the program takes (time and the process's peak memory), saving the store
// through the writer, and saving the Image Memory's ten pictures as one set.

#include "benchutil.h"

#include "desktop/picturefile.h"
#include "files/safefile.h"
#include "profiles/plxfile.h"
#include "store/profilesdat.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// A store whose every profile takes `perProfile` bytes, most of it in the left assigns.
std::unique_ptr<store::AppState> storeOf(qint64 perProfile) {
    auto state = std::make_unique<store::AppState>();
    state->store = store::shippedStore();
    const qsizetype assign = static_cast<qsizetype>(perProfile / store::kButtonCount) - 64;
    for (int p = 0; p < store::kProfileCount; ++p)
        for (int b = 0; b < store::kButtonCount; ++b)
            state->store.button(p, b).leftAssign = QString(assign, QChar(u'a' + b % 26));
    return state;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const double start = peakMegabytes();

    const auto profile = storeOf(store::kMaxProfileBytes);
    const QString plx = dir.filePath(QStringLiteral("full.plx"));
    profiles::exportProfile(profile->store, 0, plx);
    const qint64 plxSize = QFileInfo(plx).size();
    const double plxMs = bench::medianMs(5, [&](int) { (void)profiles::readPlxFile(plx); });
    std::printf("exported profile of %.1f MiB: read and checked in %.1f ms; peak memory %.0f MiB (%.0f MiB "
                "before)\n",
                plxSize / 1048576.0, plxMs, peakMegabytes(), start);

    const QString dat = dir.filePath(QStringLiteral("Profiles.dat"));
    const double saveMs = bench::medianMs(3, [&](int) { store::saveStoreTo(*profile, dat, u'.'); });
    const qint64 datSize = QFileInfo(dat).size();
    store::AppState loaded;
    const double loadMs = bench::medianMs(3, [&](int) { store::loadStoreFrom(loaded, dat); });
    std::printf("Profiles.dat of %.1f MiB (the limit is %.1f MiB): saved through the writer in %.0f ms, "
                "loaded in %.0f ms; peak memory %.0f MiB\n",
                datSize / 1048576.0, store::kMaxStoreFileBytes / 1048576.0, saveMs, loadMs, peakMegabytes());

    std::vector<desktop::PictureFile> pictures;
    QImage picture(1000, 1000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (int i = 0; i < 10; ++i)
        pictures.push_back(
            {dir.filePath(QStringLiteral("IMG%1.BMP").arg(i + 1, 2, 10, QChar(u'0'))), picture});
    const double picturesMs = bench::medianMs(3, [&](int) { desktop::savePictureFiles(pictures); });
    const double loadPictureMs =
        bench::medianMs(5, [&](int) { (void)desktop::loadPictureFile(pictures[0].path); });
    std::printf(
        "ten pictures of 1000 x 1000 (2.9 MB each) saved as one set in %.0f ms; one loaded in %.1f ms\n",
        picturesMs, loadPictureMs);
    return 0;
}
