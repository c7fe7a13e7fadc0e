#pragma once
// A small in-memory Desktop for the panel's tests: windows with titles and a foreground, a clipboard,
// the screen, and a record of activations, topmost calls and beeps.

#include "desktop/desktop.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class PanelStubDesktop : public desktop::Desktop {
public:
    // --- what the tests set
    desktop::WindowId foreground = 0;
    QHash<desktop::WindowId, QString> titles;
    desktop::Size screen{15360, 11520}; // 1024 x 768 pixels
    double tpp = 15.0;
    QString clipText;
    QString clipRich;
    bool throwOnForeground = false;
    /// When set, titleSerial counts only explicit changes (bumpTitle), as an event-driven back end.
    bool eventDrivenTitles = false;

    // --- what the tests read
    QStringList activations;
    int topmostCalls = 0;
    int beeps = 0;
    int titleReads = 0;

    void setTitle(desktop::WindowId w, const QString& title) {
        titles[w] = title;
        ++m_serial;
    }
    void setForeground(desktop::WindowId w) {
        foreground = w;
        ++m_serial;
    }

    // --- desktop::Desktop
    void postKey(int, int, bool, desktop::KeyDirection) override {}
    int keyToScanCode(int) override { return 0; }
    int keyToChar(int) override { return 0; }
    int isKeyDown(int) override { return 0; }
    desktop::Point getCursorPos() override { return {}; }
    void setCursorPos(int, int) override {}
    void postMouse(desktop::MouseButton, desktop::KeyDirection) override {}
    std::uint32_t lastMessagePos() override { return 0; }
    void sendKeyString(const QString&, bool) override {}
    desktop::WindowId foregroundWindow() override {
        if (throwOnForeground) throw desktop::Failure(QStringLiteral("no display"));
        return foreground;
    }
    QString windowTitle(desktop::WindowId w) override {
        ++titleReads;
        return titles.value(w);
    }
    std::uint64_t titleSerial() override {
        if (eventDrivenTitles) return m_serial;
        return ++m_serial;
    }
    void activateApp(const QString& title) override {
        activations << title;
        if (title.isEmpty()) throw desktop::Failure(QStringLiteral("no window"));
    }
    desktop::Placement windowPlacement(desktop::WindowId) override { return {}; }
    void setTopmost(QWidget& window, const QRect& pixels, bool) override {
        ++topmostCalls;
        window.move(pixels.topLeft());
        window.resize(pixels.size());
    }
    desktop::Size screenSize() override { return screen; }
    double twipsPerPixel() override { return tpp; }
    bool trayAvailable() override { return false; }
    void addTrayIcon(const QIcon&, const QString&, std::function<void(int)>) override {}
    void removeTrayIcon() override {}
    QString clipboardText(desktop::ClipFormat format) override {
        return format == desktop::ClipFormat::RichText ? clipRich : clipText;
    }
    void setClipboardText(const QString& text, desktop::ClipFormat format) override {
        (format == desktop::ClipFormat::RichText ? clipRich : clipText) = text;
    }
    void clearClipboard() override {
        clipText.clear();
        clipRich.clear();
    }
    bool clipboardHasFormat(desktop::ClipFormat format) override {
        if (format == desktop::ClipFormat::RichText) return !clipRich.isEmpty();
        if (format == desktop::ClipFormat::PlainText) return !clipText.isEmpty();
        return false;
    }
    QImage clipboardImage() override { return {}; }
    void setClipboardImage(const QImage&) override {}
    QImage loadPicture(const QString&) override { throw desktop::Failure(QStringLiteral("no picture")); }
    void savePicture(const QImage&, const QString&) override {}
    void startProgram(const QString&) override {}
    void openDocument(const QString&, const QString&) override {}
    void setCurrentDirectory(const QString&) override {}
    desktop::MessageResult messageBox(const QString&, const QString&, desktop::MessageIcon,
                                      desktop::MessageButtons) override {
        return desktop::MessageResult::Ok;
    }
    bool chooseFont(QWidget*, const QFont&, desktop::FontChoice&) override { return false; }
    void beep() override { ++beeps; }
    void pumpEvents() override {}
    void waitForEvents(double) override {}
    void sleep(double) override {}
    double secondsSinceMidnight() override { return 0; }
    QString dateText() override { return {}; }
    QString timeText() override { return {}; }
    DateTimeParts now() override { return {}; }

private:
    std::uint64_t m_serial = 1;
};
