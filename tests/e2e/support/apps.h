#pragma once
// Real applications on the virtual desktop, for the tests and benchmarks that type into them: xterm,
// Mousepad (GTK 3), Firefox ESR (a local form page) and LibreOffice Writer with its plain X11 and its
// GTK 3 interface. Each starts with a fresh profile of its own in the desktop's work folder, with the
// application's own autocorrection switched off, and needs no network. What arrived is read back the
// way a user would look: select all and copy (then the clipboard is read with xclip); xterm runs a
// `cat` that appends what it gets to a file.

#include "virtualdesktop.h"

#include <QProcess>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace e2e {

class X11Probe;

enum class AppKind { XTerm, Mousepad, Firefox, WriterX11, WriterGtk3 };

/// The application's name in test output ("xterm", "mousepad", "firefox", "writer-x11", "writer-gtk3").
QString appName(AppKind kind);

/// Whether the application is installed (its program is on the search path).
bool appInstalled(AppKind kind);

/// A text in the notation of assigns that types `text` as it stands: braces escaped, line breaks as
/// CR LF.
QString assignOf(const QString& text);

/// The fixed texts typed into every application: punctuation, accents, CJK, emoji, doubled letters,
/// line breaks.
struct AppText {
    QString name;
    QString text;
};
std::vector<AppText> appTexts();
/// The 2,000-character mix of all of them (the same every time), in lines of about 60 characters.
QString appMixText();
/// 300 characters of words in many scripts (Cyrillic, Greek, CJK, kana, Hangul, accented Latin,
/// emoji) between blanks, the same every time: most of them on no key of a Latin layout.
QString scriptMixText();
/// 2,000 characters, mostly CJK ideographs (352 distinct ones, the common ones far more often), with
/// a blank or a line break now and then; the same every time.
QString cjkText();

class App {
public:
    /// Starts the application and waits until its window is there and active (up to a minute).
    App(VirtualDesktop& desktop, AppKind kind);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    AppKind kind() const { return m_kind; }
    QString name() const { return appName(m_kind); }
    /// True when the window came up.
    bool ready() const { return m_window != 0; }
    /// The client window that takes the typing.
    std::uint64_t window() const { return m_window; }
    /// xterm: the file its `cat` appends what it gets to, and where the text after the last clear()
    /// begins in it.
    QString outputFile() const { return m_outputFile; }
    qint64 outputOffset() const { return m_outputOffset; }

    /// Brings the window to the front and waits until the window manager reports it active.
    bool activate();
    /// Empties the text (select all, Delete; xterm: what arrived so far is not looked at again).
    bool clear();
    /// The text now: everything the field holds (the file's new part for xterm). Line breaks as LF.
    /// Empty with `ok` false when it could not be read; empty when the copy did not come within
    /// `copyTimeoutMs` (an empty field copies nothing). Keys typed before it are handled before the
    /// copy, so what it reads is all that arrived.
    QString readBack(bool* ok = nullptr, int copyTimeoutMs = 30000);

private:
    void start();
    std::uint64_t findWindow();

    VirtualDesktop& m_desktop;
    AppKind m_kind;
    QString m_home; // HOME and profiles of the application
    QString m_outputFile;
    qint64 m_outputOffset = 0;
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<X11Probe> m_probe;
    std::uint64_t m_window = 0;
};

} // namespace e2e
