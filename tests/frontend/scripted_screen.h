#pragma once

#include <functional>

#include "core/screen.h"
#include "platform/toolkit_script.h"

// Runs a screen with `script` called at every wait for an event, numbered
// from 0; the script acts on the window as the player would. The screen
// returns the one it hands over to.
inline Screen RunScreenScripted(Screen (*screen)(), const std::function<void(int wait)>& script) {
    int wait = 0;
    SetWaitHook([&] { script(wait++); });
    const Screen next = screen();
    SetWaitHook({});
    return next;
}
