#include "charcodes.h"

#include "text/codepage.h"

namespace assign {

QChar charOfCode(int code) {
    return text::windows1252Char(static_cast<unsigned char>(code & 0xFF));
}

} // namespace assign
