#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pixmap.h"

// The native window toolkit the title window and the settings dialogs are
// built with: top-level windows, panels, GL canvases, buttons, labels,
// sliders and list boxes, addressed by handles, plus one blocking event
// queue that every screen waits on. Gadgets live until FreeGadget; freeing a
// window or panel frees everything inside it.

// A handle to a gadget or a timer; the default value names nothing.
struct Gadget {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Gadget, Gadget) = default;
};

// Window styles. A window of style kWindowTitleBar has a title bar with a
// close box and cannot be resized. Its size is the outer size, title bar
// included; gadgets inside are placed in the client area below the bar.
constexpr int kWindowTitleBar = 1;
// The height of the title bar taken from a window's outer height.
constexpr int kTitleBarHeight = 28;

// Button styles.
constexpr int kButtonPush = 0;
constexpr int kButtonRadio = 3;
constexpr int kButtonOK = 4;  // push button that the Return key presses
constexpr int kButtonNoKey = 8;  // on a push button this changes nothing

// Label styles: where the text stands in the label's box.
constexpr int kLabelLeft = 0;
constexpr int kLabelRight = 8;
constexpr int kLabelCentre = 16;

// Slider styles. A vertical slider has the top of its range at its top end.
constexpr int kSliderHorizontal = 5;
constexpr int kSliderVertical = 6;

// The whole desktop as a gadget, for its width and height.
Gadget Desktop();
int GadgetWidth(Gadget g);
int GadgetHeight(Gadget g);

// A top-level window at desktop position x, y; it is shown when the program
// first waits for an event or activates it. The other gadgets are placed in
// their parent's client area.
Gadget CreateWindow(std::string_view title, int x, int y, int w, int h, int style);
Gadget CreatePanel(int x, int y, int w, int h, Gadget parent);
Gadget CreateCanvas(int x, int y, int w, int h, Gadget parent);
Gadget CreateLabel(std::string_view text, int x, int y, int w, int h, Gadget parent,
                   int style);
Gadget CreateButton(std::string_view text, int x, int y, int w, int h, Gadget parent,
                    int style);
Gadget CreateSlider(int x, int y, int w, int h, Gadget parent, int style);
Gadget CreateListBox(int x, int y, int w, int h, Gadget parent);

// Frees the gadget, its children and every event from them still queued.
// A canvas's GL context is announced as destroyed first.
void FreeGadget(Gadget g);

// Shows `picture` in a panel, centred; a picture larger than the panel is
// cropped evenly on both sides.
void SetPanelPixmap(Gadget panel, const Pixmap& picture);

// Colours are (red, green, blue); a component above 255 shows as 255.
void SetGadgetColor(Gadget g, int r, int gr, int b);
void SetGadgetTextColor(Gadget g, int r, int gr, int b);
void SetGadgetText(Gadget g, std::string_view text);
std::string GadgetText(Gadget g);

enum class FontType { Default = 0, Serif = 1, Mono = 2, SansSerif = 3 };
constexpr int kFontBold = 1;
constexpr int kFontItalic = 2;
struct GuiFont {
    FontType type = FontType::Default;
    int size = 0;  // points, one pixel each
    int style = 0;
};
GuiFont LookupGuiFont(FontType type, int size, int style = 0);
void SetGadgetFont(Gadget g, GuiFont font);
// Pixels that one line of `text` takes in `font`, across and from one line
// to the next, as a label draws it.
int TextWidth(GuiFont font, std::string_view text);
int LineHeight(GuiFont font);

void HideGadget(Gadget g);
bool GadgetHidden(Gadget g);
void DisableGadget(Gadget g);
bool GadgetDisabled(Gadget g);
// A window comes to the front with the keyboard focus; any other gadget
// takes the focus within its window.
void ActivateGadget(Gadget g);
// A canvas then posts GadgetPaint; other gadgets are simply drawn again.
void RedrawGadget(Gadget g);

void SetButtonState(Gadget button, bool on);
bool ButtonState(Gadget button);

// Setting the range or the value from the program sends no action.
void SetSliderRange(Gadget slider, int low, int high);
void SetSliderValue(Gadget slider, int value);
int SliderValue(Gadget slider);

void AddGadgetItem(Gadget list, std::string_view text);
void SelectGadgetItem(Gadget list, int index);
// The selected item's index from 0, or -1 when none is selected.
int SelectedGadgetItem(Gadget list);
int CountGadgetItems(Gadget list);
std::string GadgetItemText(Gadget list, int index);

// Makes a canvas's GL context current and announces it to the drawing layer,
// so what is drawn next goes to that canvas; Flip presents it.
void SetCanvasGraphics(Gadget canvas);

// A timer that posts TimerTick `hz` times per second until stopped.
Gadget CreateTimer(double hz);
// Stops the timer and drops its ticks still queued.
void StopTimer(Gadget timer);

enum class EventKind {
    NoEvent = 0,
    GadgetAction,  // a button press, a slider move, a list selection
    GadgetPaint,   // a canvas needs painting
    TimerTick,
    WindowClose,   // a window's close box
    AppTerminate,  // the system asks the program to end (SIGTERM, SIGINT)
};

struct Event {
    EventKind id = EventKind::NoEvent;
    Gadget source;  // the gadget, window or timer; none for AppTerminate
    int data = 0;   // slider value, button state, list index
};

// Waits until an event is queued, takes it and makes it the current event.
EventKind WaitEvent();
EventKind EventID();
Gadget EventSource();
int EventData();
