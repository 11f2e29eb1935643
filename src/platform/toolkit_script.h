#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/pixmap.h"
#include "platform/toolkit.h"

// Scripting of the window toolkit for tests: a hook that runs whenever a
// screen waits for its next event, and ways to act on gadgets as the player
// would. Presses and keys go through the toolkit's own event handling, so a
// hidden or disabled button cannot be pressed and Escape is handled as in
// play.

// Runs `hook` at the start of every WaitEvent; an empty function removes it.
void SetWaitHook(std::function<void()> hook);

// The first live gadget created with or since given this text; none if absent.
Gadget FindGadget(std::string_view text);

// Clicks a button as the mouse would. False when the button cannot be
// clicked because it or its window is hidden or disabled.
bool PressButton(Gadget button);

enum class ScriptKey { Return, Escape };
// Sends a key press to a window, as if it had the keyboard focus.
void SendKey(Gadget window, ScriptKey key);

// A mouse press at window client position (x0, y0), dragged to (x1, y1)
// and released there.
void MouseDrag(Gadget window, int x0, int y0, int x1, int y1);

// Moves a slider to `value`, kept within its range, and sends its action, as
// a drag that ends there would.
void SlideTo(Gadget slider, int value);

// The window manager's close box.
void ClickCloseBox(Gadget window);

// The first list box in a window.
Gadget FindListBox(Gadget window);

// The sliders, or the labels, in a window, in the order they were created.
std::vector<Gadget> FindSliders(Gadget window);
std::vector<Gadget> FindLabels(Gadget window);

// The window that holds a gadget (the gadget itself for a window).
Gadget WindowOf(Gadget g);
// Client-area position and size of a gadget within its window; for a window,
// its client area's place on the desktop.
struct GadgetBox {
    int x = 0, y = 0, w = 0, h = 0;
};
GadgetBox GadgetPlacement(Gadget g);
// Whether the gadget has the keyboard focus.
bool HasFocus(Gadget g);
// Where a window was asked to stand on the desktop, with its outer size; the
// window system may move it (FLTK keeps a title bar on the screen).
GadgetBox WindowOnDesktop(Gadget window);

// How a gadget is drawn: the font last set on it (type Default and size 0
// when none was), and its background and text colours as (red, green, blue).
struct GadgetLooks {
    GuiFont font;
    std::array<int, 3> color{}, textColor{};
};
GadgetLooks LooksOf(Gadget g);
// Live top-level windows and running timers.
int CountLiveWindows();
int CountRunningTimers();

// The pixels of a window's client area as shown on the screen, RGB8.
Pixmap CaptureWindow(Gadget window);
