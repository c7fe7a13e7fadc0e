// An exported profile (.plx) on arbitrary bytes, as a file someone was given would be read: it is
// read whole or refused with a PlxError; a file read applies to a profile of a store, and the
// profile written from that store reads back the same.

#include "profiles/plxfile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    store::ProfileStore store;
    try {
        const profiles::PlxProfile plx = profiles::readPlx(bytes);
        profiles::applyPlx(plx, store, 3);
    } catch (const profiles::PlxError&) {
        return 0;
    }
    // An imported profile is never the default.
    if (store.profile(3).isDefault == QLatin1String("1")) std::abort();
    // What the program writes of it, it reads back whole and alike.
    store::ProfileStore again;
    profiles::applyPlx(profiles::readPlx(profiles::writePlx(store, 3)), again, 3);
    if (!(again.profile(3).name == store.profile(3).name) || !(again.button(3, 249) == store.button(3, 249)))
        std::abort();
    return 0;
}
