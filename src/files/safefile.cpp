#include "safefile.h"

namespace files {

FileError::FileError(Kind kind, QString path, QString description)
    : m_kind(kind), m_path(std::move(path)), m_description(std::move(description)),
      m_utf8(m_description.toUtf8()) {}

QString byteCount(qint64 bytes) {
    // Grouped by thousands the same way in every locale, so that messages read alike everywhere.
    QString digits = QString::number(bytes < 0 ? -bytes : bytes);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return (bytes < 0 ? QStringLiteral("-") : QString()) + digits + QStringLiteral(" bytes");
}

} // namespace files
