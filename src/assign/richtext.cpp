#include "richtext.h"

namespace assign {

namespace {

bool isProtected(QChar c) {
    return c == u'+' || c == u'^' || c == u'%' || c == u'~' || c == u'(' || c == u')';
}

} // namespace

QString unprotectKeyString(QStringView text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'{' && i + 2 < text.size() && isProtected(text[i + 1]) && text[i + 2] == u'}') {
            out += text[i + 1];
            i += 3;
            continue;
        }
        out += text[i++];
    }
    return out;
}

} // namespace assign
