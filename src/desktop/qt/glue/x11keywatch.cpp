// The key press watch for Qt on X11 (xcb): a native event filter on Qt's own connection sees each
// key press before Qt hands it to its input method.

#include "desktop/keywatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

namespace desktop {

struct KeyPressWatch::Impl final : QAbstractNativeEventFilter {
    explicit Impl(std::function<bool(const NativeKeyPress&)> onPress) : handler(std::move(onPress)) {
        watching = QGuiApplication::platformName() == QLatin1String("xcb") && QCoreApplication::instance();
        if (watching) QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Impl() override {
        if (watching && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        NativeKeyPress key;
        key.nativeScanCode = press->detail;
        if (press->state & XCB_MOD_MASK_SHIFT) key.modifiers |= Qt::ShiftModifier;
        if (press->state & XCB_MOD_MASK_CONTROL) key.modifiers |= Qt::ControlModifier;
        if (press->state & XCB_MOD_MASK_1) key.modifiers |= Qt::AltModifier;
        // The top-level window of the program that the server delivered the key to.
        for (QWindow* window : QGuiApplication::allWindows())
            if (window->handle() && window->winId() == press->event) key.window = window;
        if (!key.window) return false;
        return handler(key);
    }

    std::function<bool(const NativeKeyPress&)> handler;
    bool watching = false;
};

KeyPressWatch::KeyPressWatch(std::function<bool(const NativeKeyPress&)> handler)
    : m_impl(std::make_unique<Impl>(std::move(handler))) {}

KeyPressWatch::~KeyPressWatch() = default;

bool KeyPressWatch::watching() const {
    return m_impl->watching;
}

} // namespace desktop
