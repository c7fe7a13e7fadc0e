#pragma once
// Key actions built by hand, for the tests that drive the operating-system back end directly.

#include "desktop/keys/keystring.h"

#include <string_view>
#include <vector>

namespace e2e {

using desktop::keys::KeyAction;

/// Every character of `text` as one action, with `modifiers` held for each.
inline std::vector<KeyAction> characters(std::u32string_view text,
                                         unsigned modifiers = desktop::keys::NoModifier) {
    std::vector<KeyAction> actions;
    for (char32_t c : text)
        actions.push_back({KeyAction::Kind::Character, c, 0, modifiers});
    return actions;
}

inline KeyAction virtualKey(int code, unsigned modifiers = desktop::keys::NoModifier) {
    return {KeyAction::Kind::VirtualKey, 0, code, modifiers};
}

inline KeyAction character(char32_t c, unsigned modifiers = desktop::keys::NoModifier) {
    return {KeyAction::Kind::Character, c, 0, modifiers};
}

inline void append(std::vector<KeyAction>& to, const std::vector<KeyAction>& more) {
    to.insert(to.end(), more.begin(), more.end());
}
inline void append(std::vector<KeyAction>& to, const KeyAction& one) {
    to.push_back(one);
}

/// The actions of all parts in order; each part is an action or a list of them.
template <class... Parts> std::vector<KeyAction> join(const Parts&... parts) {
    std::vector<KeyAction> actions;
    (append(actions, parts), ...);
    return actions;
}

} // namespace e2e
