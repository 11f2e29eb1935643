#pragma once

#include <functional>
#include <memory>

#include "platform/input_source.h"

// The SDL side of polled input (used by input.cpp and the SDL display).

std::unique_ptr<InputSource> MakeSdlInputSource();

// The key code for an SDL key: letters by the layout's keycode (by the key's
// position when the layout types no Latin letter there), every other key by
// its position (scancode); -1 for keys the game has no code for.
int VirtualKeyFromSdl(int keycode, int scancode);

// How window coordinates relate to display pixels when the display is shown
// scaled: display = (window − offset) × scale.
struct PointerMapping {
    unsigned windowId = 0;  // the SDL window the pointer belongs to
    double scaleX = 1.0;
    double scaleY = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
};
void SetPointerMapping(const PointerMapping& mapping);

// Called when the window system resizes the display's window.
void SetWindowResizedHook(std::function<void()> hook);
