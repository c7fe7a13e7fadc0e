#include "charcodes.h"

#include "store/codepage.h"

namespace assign {

QChar charOfCode(int code) {
    return store::windows1252Char(static_cast<unsigned char>(code & 0xFF));
}

} // namespace assign
