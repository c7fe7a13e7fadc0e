#pragma once
// The three addresses the Info window opens: the support mail address, the web page and the update
// download. They are settings of the program, kept in this one place.

#include <QString>

namespace tools {

struct InfoLinks {
    QString mail;     // the support mail address, opened as a "mailto:" address
    QString webPage;  // the web page
    QString download; // where the latest version is downloaded
};

/// The program's addresses. PLACEHOLDERS: the project has no addresses of its own yet, so these name
/// the reserved example domain; replace them here once real ones exist.
InfoLinks programInfoLinks();

} // namespace tools
