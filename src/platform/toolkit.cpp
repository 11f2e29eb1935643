// FLTK brings in the X11 headers, whose Pixmap would clash with ours.
#define Pixmap X11Pixmap
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/fl_draw.H>
#undef Pixmap
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gl_context.h"
#include "platform/toolkit.h"
#include "platform/toolkit_script.h"

namespace {

// The sort of gadget an Entry holds. Each static_cast of an entry's widget below follows a check
// of this kind, so the cast only ever meets the FLTK class that the matching Create function made.
enum class Kind { Desktop, Window, Panel, Canvas, Label, Button, Slider, ListBox };

// One gadget's record in Toolkit::gadgets, keyed by its id. The desktop's widget is null. A
// window's widget points into `owned`, and FreeGadget moves it out of there to delete it. Any
// other widget belongs to the FLTK group it was added to, and FreeGadget deletes it after taking
// it out of that group.
struct Entry {
    Kind kind = Kind::Label;
    Fl_Widget* widget = nullptr;  // owned by `owned` for a window, else by its parent group
    // Id of the gadget passed as parent at creation. CollectSubtree and WindowOf walk the tree
    // through it.
    int parent = 0;
    // Equal to the id, since both come from lastId. FindGadget takes the smallest among equal
    // labels, so the earliest made wins.
    int order = 0;                // creation order, for FindGadget
    std::unique_ptr<Fl_Window> owned;
    // Set by CreateSlider; SetSliderRange reads it to decide whether to swap the bounds.
    bool verticalSlider = false;
    GuiFont font;                 // as last set, for tests to read back
    // WindowOnDesktop reports these rather than the window's current x() and y().
    int askedX = 0, askedY = 0;   // a window's place as the program asked for it
};

// Seconds between ticks, 1/hz; for example 60 Hz gives about 0.0167.
struct Timer {
    double period = 0;
};

// All toolkit state, reached through T(). lastId numbers gadgets and timers alike, so a timer id
// never equals a gadget id and events can be matched by source id alone. `current` is the event
// WaitEvent last popped.
struct Toolkit {
    std::unordered_map<int, Entry> gadgets;
    std::unordered_map<int, Timer> timers;
    std::deque<Event> queue;
    Event current;
    int lastId = 0;
    std::vector<int> unshownWindows;
    std::function<void()> waitHook;
};

// The write end of the pipe that turns a terminate signal into an event; a
// plain int, since the signal handler may touch nothing else.
int g_signalWriteFd = -1;
// Windows alive; while none is (in flight), a terminate signal is also
// passed to whoever watched it before us.
volatile std::sig_atomic_t g_liveWindows = 0;

// Declared ahead so the helpers below can use it before its definition, which also does one-time
// setup.
Toolkit& T();

// Appends to the back; WaitEvent pops from the front, so events come out in the order posted.
void Post(Event e) { T().queue.push_back(e); }

// Linear scan of the queue. Paints and timer ticks use it to keep at most one pending event per
// source.
bool Pending(EventKind kind, int source) {
    return std::any_of(T().queue.begin(), T().queue.end(), [&](const Event& e) {
        return e.id == kind && e.source.id == source;
    });
}

// `id` is the gadget id that IdData stored as the widget's user data; `data` becomes the event's
// data, for example the button or slider value.
void PostAction(Fl_Widget*, void* id, int data) {
    Post({EventKind::GadgetAction, Gadget{static_cast<int>(reinterpret_cast<std::intptr_t>(id))},
          data});
}

// Carries a gadget id through FLTK's void* user data and back, round-tripping through intptr_t.
void* IdData(int id) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(id)); }
int DataId(void* data) { return static_cast<int>(reinterpret_cast<std::intptr_t>(data)); }

// A top-level window. Its close box posts WindowClose instead of hiding it,
// and Escape, which FLTK treats as a close, does nothing.
class GameWindow : public Fl_Double_Window {
public:
    // The callback reads the id from the window's user data, which CreateWindow sets after
    // Register. FLTK calls the window callback both for the close box and for an Escape shortcut,
    // and only the latter returns early.
    GameWindow(int w, int h, const char* title) : Fl_Double_Window(w, h, title) {
        callback([](Fl_Widget*, void* id) {
            if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
            Post({EventKind::WindowClose, Gadget{DataId(id)}, 0});
        });
    }
};

// A panel that can show a picture centred and cropped to its box.
// A push button that the Return key (or the keypad's Enter) presses, showing
// its text alone: no return-arrow glyph beside it.
class ReturnKeyButton : public Fl_Button {
  public:
    using Fl_Button::Fl_Button;

    // Enter arriving as a shortcut shows the press (simulate_key_action) and runs the button's
    // callback, which posts its action. Returning 1 consumes the key; every other event gets
    // normal button handling.
    int handle(int event) override {
        if (event == FL_SHORTCUT &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            simulate_key_action();
            do_callback();
            return 1;
        }
        return Fl_Button::handle(event);
    }
};

// end() right after construction stops later widgets from landing in this group implicitly;
// children come only through AddChild's explicit add().
class PicturePanel : public Fl_Group {
public:
    PicturePanel(int x, int y, int w, int h) : Fl_Group(x, y, w, h) { end(); }

    // The old image is dropped before pixels_ is replaced because it points into that buffer. The
    // pixels are copied into pixels_ so the buffer the image reads outlives the caller's Pixmap.
    // An empty pixmap leaves no picture.
    void SetPicture(const Pixmap& p) {
        picture_.reset();
        pixels_ = p.pixels;
        if (p.Empty()) return;
        picture_ = std::make_unique<Fl_RGB_Image>(pixels_.data(), p.width, p.height,
                                                  p.BytesPerPixel());
        redraw();
    }

protected:
    // Centres the picture; a larger picture gets a negative offset and the clip crops it. For
    // example, a 200-wide box with a 300-wide picture draws at x() - 50, showing the middle 200
    // columns.
    void draw() override {
        draw_box();
        if (picture_) {
            fl_push_clip(x(), y(), w(), h());
            picture_->draw(x() + (w() - picture_->w()) / 2, y() + (h() - picture_->h()) / 2);
            fl_pop_clip();
        }
        draw_children();
    }

private:
    std::vector<std::uint8_t> pixels_;
    std::unique_ptr<Fl_RGB_Image> picture_;
};

// A GL canvas. FLTK's own redraws do not paint here: they post GadgetPaint,
// and the screen paints in its event loop through SetCanvasGraphics, the
// same way whether the toolkit or the program asked for the paint.
class Canvas : public Fl_Gl_Window {
public:
    // The id is passed in because the canvas is built before Register; CreateCanvas predicts it.
    // serial_ names this context to the drawing layer for its whole life.
    Canvas(int x, int y, int w, int h, int id)
        : Fl_Gl_Window(x, y, w, h), id_(id), serial_(NewGLContextSerial()) {
        mode(FL_RGB | FL_DOUBLE | FL_ALPHA);
        end();
    }

    // FLTK calls flush to repaint. Instead of drawing, it posts a single GadgetPaint, and a second
    // redraw before that paint is handled adds nothing.
    void flush() override {
        if (!Pending(EventKind::GadgetPaint, id_)) Post({EventKind::GadgetPaint, Gadget{id_}, 0});
    }

    // Tells the drawing layer which context is current, its size in pixels (pixel_w and pixel_h,
    // not the scaled w and h), and how to present a frame. madeCurrent_ records that the drawing
    // layer may have built things here.
    void MakeCurrent() {
        make_current();
        SetCurrentGLContext({serial_, pixel_w(), pixel_h(), [this](bool) { swap_buffers(); }});
        madeCurrent_ = true;
    }

    // Lets the drawing layer free what it built in this context while the
    // context still exists.
    void AnnounceDestruction() {
        // A canvas that was never made current has nothing built in it, and an unshown one has no
        // context to make current.
        if (!madeCurrent_ || !shown()) return;
        make_current();
        GLContextDestroyed(serial_);
    }

private:
    int id_;
    std::uint64_t serial_;
    bool madeCurrent_ = false;
};

// The handlers found before ours, kept so OnTerminateSignal can chain to them.
struct sigaction g_previousTerm {};
struct sigaction g_previousInt {};

// Does only async-signal-safe work: one byte into the non-blocking pipe. If the pipe is full the
// write fails, but the unread bytes already wake the loop. It chains only to a plain previous
// handler: not an SA_SIGINFO one, not default or ignore, and not itself, which would recurse.
void OnTerminateSignal(int signal) {
    const char byte = 1;
    [[maybe_unused]] auto n = write(g_signalWriteFd, &byte, 1);
    // With no window open the flight is running: its input, which watched the
    // signal before us, hears it too.
    if (g_liveWindows > 0) return;
    const struct sigaction& previous = signal == SIGTERM ? g_previousTerm : g_previousInt;
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL &&
        previous.sa_handler != SIG_IGN && previous.sa_handler != OnTerminateSignal) {
        previous.sa_handler(signal);
    }
}

// Puts our handler in front of any that was installed since, so a window
// screen always hears a terminate signal, whatever else started in between.
void KeepTerminateHandlers() {
    // Without the pipe there is nothing for a handler to write to, so none is installed.
    if (g_signalWriteFd < 0) return;
    for (auto [signal, previous] : {std::pair{SIGTERM, &g_previousTerm},
                                    std::pair{SIGINT, &g_previousInt}}) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        // Already in front. Saving it as `previous` would replace the handler we chain to with
        // ourselves.
        if (current.sa_handler == OnTerminateSignal) continue;
        *previous = current;
        // SA_RESTART lets system calls the signal interrupts in the event loop resume; the empty
        // mask blocks no other signals during the handler.
        struct sigaction ours {};
        ours.sa_handler = OnTerminateSignal;
        sigemptyset(&ours.sa_mask);
        ours.sa_flags = SA_RESTART;
        sigaction(signal, &ours, nullptr);
    }
}

// Drains every byte, so several signals make one AppTerminate and the descriptor stops being
// readable. The non-blocking read returns -1 once the pipe is empty, ending the loop.
void OnSignalPipe(int fd, void*) {
    char buf[16];
    while (read(fd, buf, sizeof buf) > 0) {
    }
    Post({EventKind::AppTerminate, Gadget{}, 0});
}

// If pipe() fails, no handler is installed and terminate signals keep their previous handling.
void InstallTerminateSignals() {
    // A terminate signal only writes a byte; the event loop turns it into
    // AppTerminate, also when it arrived while no screen was waiting.
    int fds[2];
    if (pipe(fds) != 0) return;
    // Both ends are non-blocking: the handler's write can never stall, and OnSignalPipe's drain
    // loop ends.
    for (int fd : fds) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    g_signalWriteFd = fds[1];
    Fl::add_fd(fds[0], FL_READ, OnSignalPipe);
    KeepTerminateHandlers();
}

// The static lambda runs once, on the first call, so the scheme and signal setup come before the
// first gadget or timer.
Toolkit& T() {
    static Toolkit t;
    static const bool ready = [] {
        Fl::scheme("gtk+");
        InstallTerminateSignals();
        return true;
    }();
    (void)ready;
    return t;
}

// unordered_map keeps element addresses across inserts and rehashes, so the pointer stays good
// until that gadget is erased.
Entry* Find(Gadget g) {
    auto it = T().gadgets.find(g.id);
    return it == T().gadgets.end() ? nullptr : &it->second;
}

// Null for an unknown gadget and for the desktop.
Fl_Widget* W(Gadget g) {
    Entry* e = Find(g);
    return e ? e->widget : nullptr;
}

// Only windows and panels take children; any other parent makes AddChild fail.
Fl_Group* AsGroup(Gadget g) {
    Entry* e = Find(g);
    if (!e || (e->kind != Kind::Window && e->kind != Kind::Panel)) return nullptr;
    return static_cast<Fl_Group*>(e->widget);
}

// Ids start at 1 and each Register or CreateTimer call takes the next one.
Gadget Register(Kind kind, Fl_Widget* w, Gadget parent, std::unique_ptr<Fl_Window> owned = {}) {
    Toolkit& t = T();
    const int id = ++t.lastId;
    Entry e;
    e.kind = kind;
    e.widget = w;
    e.parent = parent.id;
    e.order = id;
    e.owned = std::move(owned);
    t.gadgets.emplace(id, std::move(e));
    return Gadget{id};
}

// Places a child in its parent: FLTK positions are window-relative, ours are
// relative to the parent's client area.
template <class Widget, class... Args>
Widget* AddChild(Gadget parent, int x, int y, int w, int h, Args&&... args) {
    // Returns null when the parent cannot take children; each Create function then returns
    // Gadget{}. For example, a child at (10, 10) in a panel at window position (100, 50) is built
    // at (110, 60), while a window's direct child keeps (10, 10). The group owns the new widget
    // after add().
    Fl_Group* group = AsGroup(parent);
    if (!group) return nullptr;
    const bool inWindow = Find(parent)->kind == Kind::Window;
    const int ox = inWindow ? 0 : group->x();
    const int oy = inWindow ? 0 : group->y();
    auto* widget = new Widget(ox + x, oy + y, w, h, std::forward<Args>(args)...);
    group->add(widget);
    group->redraw();
    return widget;
}

// Out-of-range parts are clamped rather than wrapped: (300, -5, 128) becomes (255, 0, 128).
Fl_Color Rgb(int r, int g, int b) {
    auto c = [](int v) { return static_cast<uchar>(std::clamp(v, 0, 255)); };
    return fl_rgb_color(c(r), c(g), c(b));
}

// A new window is only queued. It is shown here, at the next WaitEvent or SetCanvasGraphics, after
// the caller has added its gadgets in between. HideGadget, ActivateGadget and FreeGadget remove
// ids from the list.
void ShowPendingWindows() {
    Toolkit& t = T();
    for (int id : t.unshownWindows) {
        if (Fl_Widget* w = W(Gadget{id})) w->show();
    }
    t.unshownWindows.clear();
}

// A stopped timer has no entry, so it returns without re-arming, which ends its chain of timeouts.
// repeat_timeout counts from when the tick was due, so the period does not drift with handling
// delays.
void OnTimer(void* data) {
    const int id = DataId(data);
    auto it = T().timers.find(id);
    if (it == T().timers.end()) return;
    // Ticks that the screen has not caught up with are not stacked up: one
    // pending tick stands for all of them.
    if (!Pending(EventKind::TimerTick, id)) Post({EventKind::TimerTick, Gadget{id}, 0});
    Fl::repeat_timeout(it->second.period, OnTimer, data);
}

// Drops queued events from the given sources, so WaitEvent never returns an event whose gadget or
// timer is gone.
void PurgeEvents(const std::vector<int>& ids) {
    auto& q = T().queue;
    q.erase(std::remove_if(q.begin(), q.end(),
                           [&](const Event& e) {
                               return std::find(ids.begin(), ids.end(), e.source.id) != ids.end();
                           }),
            q.end());
}

// Puts the gadget first and then its descendants, scanning the whole map at each level. Timers
// live in another map and are never included.
void CollectSubtree(int id, std::vector<int>& out) {
    out.push_back(id);
    for (auto& [child, e] : T().gadgets) {
        if (e.parent == id) CollectSubtree(child, out);
    }
}

}  // namespace

// Registered on the first call, taking whatever id lastId gives then. Its null widget makes its
// size come from the screen.
Gadget Desktop() {
    static const Gadget desktop = Register(Kind::Desktop, nullptr, Gadget{});
    return desktop;
}

int GadgetWidth(Gadget g) {
    if (g == Desktop()) return Fl::w();
    Fl_Widget* w = W(g);
    return w ? w->w() : 0;
}

// For a window made with kWindowTitleBar, this gives back the h passed to CreateWindow, since that
// subtracted the same amount, as long as h exceeded the title bar height.
int GadgetHeight(Gadget g) {
    if (g == Desktop()) return Fl::h();
    Entry* e = Find(g);
    if (!e || !e->widget) return 0;
    // A window's height is its outer height, title bar included.
    return e->widget->h() + (e->kind == Kind::Window ? kTitleBarHeight : 0);
}

Gadget CreateWindow(std::string_view title, int x, int y, int w, int h, int style) {
    // At least 1. For example, h = 400 with the title bar style gives a client height of 400 -
    // kTitleBarHeight.
    const int clientH = std::max(1, (style & kWindowTitleBar) ? h - kTitleBarHeight : h);
    auto window = std::make_unique<GameWindow>(w, clientH, nullptr);
    window->copy_label(std::string(title).c_str());
    window->position(x, y);
    // Equal minimum and maximum sizes make the window fixed-size.
    window->size_range(w, clientH, w, clientH);
    window->end();
    Fl_Window* raw = window.get();
    // Registered without a parent. The user data can only be set after this, once the id is known,
    // and GameWindow's callback reads it.
    const Gadget id = Register(Kind::Window, raw, Gadget{}, std::move(window));
    Find(id)->askedX = x;
    Find(id)->askedY = y;
    raw->user_data(IdData(id.id));
    T().unshownWindows.push_back(id.id);
    // Matched by the decrement in FreeGadget; OnTerminateSignal reads this count.
    g_liveWindows = g_liveWindows + 1;
    return id;
}

Gadget CreatePanel(int x, int y, int w, int h, Gadget parent) {
    auto* panel = AddChild<PicturePanel>(parent, x, y, w, h);
    return panel ? Register(Kind::Panel, panel, parent) : Gadget{};
}

Gadget CreateCanvas(int x, int y, int w, int h, Gadget parent) {
    // Must equal the id Register gives below; AddChild takes no id, so nothing in between changes
    // lastId. If AddChild fails, no id is used and the next gadget gets it.
    const int id = T().lastId + 1;
    auto* canvas = AddChild<Canvas>(parent, x, y, w, h, id);
    if (!canvas) return Gadget{};
    const Gadget g = Register(Kind::Canvas, canvas, parent);
    // A canvas added to a window already on screen must be shown itself; one added earlier appears
    // when its window is shown.
    if (Fl_Window* top = canvas->top_window(); top && top->shown()) canvas->show();
    return g;
}

Gadget CreateLabel(std::string_view text, int x, int y, int w, int h, Gadget parent, int style) {
    auto* box = AddChild<Fl_Box>(parent, x, y, w, h);
    if (!box) return Gadget{};
    box->box(FL_NO_BOX);
    Fl_Align align = FL_ALIGN_LEFT;
    // Centre wins over right when both bits are set; neither gives left alignment. Text wraps
    // inside the box.
    if (style & kLabelCentre) {
        align = FL_ALIGN_CENTER;
    } else if (style & kLabelRight) {
        align = FL_ALIGN_RIGHT;
    }
    box->align(align | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    box->copy_label(std::string(text).c_str());
    return Register(Kind::Label, box, parent);
}

Gadget CreateButton(std::string_view text, int x, int y, int w, int h, Gadget parent, int style) {
    Fl_Button* button = nullptr;
    // Radio is an exact comparison, while OK is a bit test, so a radio style combined with other
    // bits makes an OK or plain button.
    if (style == kButtonRadio) {
        button = AddChild<Fl_Round_Button>(parent, x, y, w, h);
        if (button) {
            button->type(FL_RADIO_BUTTON);
            // Pressing a radio button that is already on is still an action.
            button->when(FL_WHEN_RELEASE_ALWAYS);
        }
    } else if (style & kButtonOK) {
        button = AddChild<ReturnKeyButton>(parent, x, y, w, h);
    } else {
        button = AddChild<Fl_Button>(parent, x, y, w, h);
    }
    if (!button) return Gadget{};
    // Buttons are pressed by mouse or, for the OK kind, by Return; a focus
    // ring on one of them would suggest that Space presses it.
    button->clear_visible_focus();
    button->copy_label(std::string(text).c_str());
    // The callback is set after Register because it needs the id; it posts the button's value() at
    // the moment of the callback.
    const Gadget g = Register(Kind::Button, button, parent);
    button->callback(
        [](Fl_Widget* w, void* id) {
            PostAction(w, id, static_cast<Fl_Button*>(w)->value());
        },
        IdData(g.id));
    return g;
}

Gadget CreateSlider(int x, int y, int w, int h, Gadget parent, int style) {
    auto* slider = AddChild<Fl_Slider>(parent, x, y, w, h);
    if (!slider) return Gadget{};
    const bool vertical = style == kSliderVertical;
    slider->type(vertical ? FL_VERT_NICE_SLIDER : FL_HOR_NICE_SLIDER);
    // A step of 1 keeps values whole; the callbacks and SliderValue still round with lround.
    slider->step(1);
    const Gadget g = Register(Kind::Slider, slider, parent);
    Find(g)->verticalSlider = vertical;
    slider->callback(
        [](Fl_Widget* w, void* id) {
            PostAction(w, id,
                       static_cast<int>(std::lround(static_cast<Fl_Slider*>(w)->value())));
        },
        IdData(g.id));
    return g;
}

Gadget CreateListBox(int x, int y, int w, int h, Gadget parent) {
    auto* list = AddChild<Fl_Hold_Browser>(parent, x, y, w, h);
    if (!list) return Gadget{};
    // A format character of 0 turns off FLTK's '@' formatting, so item text shows literally.
    list->format_char(0);
    const Gadget g = Register(Kind::ListBox, list, parent);
    list->callback(
        [](Fl_Widget* w, void* id) {
            // FLTK browser lines count from 1 and 0 means no selection, so the event data is a
            // 0-based index, or -1 when nothing is selected.
            PostAction(w, id, static_cast<Fl_Hold_Browser*>(w)->value() - 1);
        },
        IdData(g.id));
    return g;
}

// The order matters. Canvases announce their end while their contexts still exist. The widget is
// detached, its entries and queued events are dropped, and only then is it deleted; deleting an
// FLTK group also deletes its children. The desktop and unknown gadgets are ignored.
void FreeGadget(Gadget g) {
    Toolkit& t = T();
    Entry* e = Find(g);
    if (!e || e->kind == Kind::Desktop) return;
    std::vector<int> ids;
    CollectSubtree(g.id, ids);
    for (int id : ids) {
        Entry& sub = t.gadgets.at(id);
        if (sub.kind == Kind::Canvas) static_cast<Canvas*>(sub.widget)->AnnounceDestruction();
    }
    std::unique_ptr<Fl_Widget> doomed;
    if (e->owned) {
        doomed = std::move(e->owned);
    } else {
        doomed.reset(e->widget);
        if (Fl_Group* parent = e->widget->parent()) {
            parent->remove(e->widget);
            parent->redraw();
        }
    }
    // Read before the erase below, which invalidates `e`.
    if (e->kind == Kind::Window) g_liveWindows = g_liveWindows - 1;
    for (int id : ids) t.gadgets.erase(id);
    std::erase(t.unshownWindows, g.id);
    PurgeEvents(ids);
    doomed.reset();
    // Let the window system see the window go before the next one opens.
    Fl::flush();
}

// Ignored for anything but a panel.
void SetPanelPixmap(Gadget panel, const Pixmap& picture) {
    Entry* e = Find(panel);
    if (e && e->kind == Kind::Panel) static_cast<PicturePanel*>(e->widget)->SetPicture(picture);
}

void SetGadgetColor(Gadget g, int r, int gr, int b) {
    if (Fl_Widget* w = W(g)) {
        w->color(Rgb(r, gr, b));
        w->redraw();
    }
}

// A list box colours its item text; other gadgets colour their label.
void SetGadgetTextColor(Gadget g, int r, int gr, int b) {
    Entry* e = Find(g);
    if (!e || !e->widget) return;
    if (e->kind == Kind::ListBox) {
        static_cast<Fl_Browser*>(e->widget)->textcolor(Rgb(r, gr, b));
    } else {
        e->widget->labelcolor(Rgb(r, gr, b));
    }
    e->widget->redraw();
}

void SetGadgetText(Gadget g, std::string_view text) {
    if (Fl_Widget* w = W(g)) {
        w->copy_label(std::string(text).c_str());
        w->redraw();
    }
}

// Empty for an unknown gadget or one with no label.
std::string GadgetText(Gadget g) {
    Fl_Widget* w = W(g);
    return w && w->label() ? std::string(w->label()) : std::string();
}

// Only packs the request; FaceOf and SizeOf turn it into FLTK terms when it is used.
GuiFont LookupGuiFont(FontType type, int size, int style) { return {type, size, style}; }

namespace {

// Sans serif for any type other than Serif and Mono. For example, Serif with bold and italic gives
// FL_TIMES + FL_BOLD + FL_ITALIC, that is FL_TIMES_BOLD_ITALIC.
Fl_Font FaceOf(GuiFont font) {
    Fl_Font base = FL_HELVETICA;
    if (font.type == FontType::Serif) base = FL_TIMES;
    if (font.type == FontType::Mono) base = FL_COURIER;
    // FLTK numbers its faces so that bold and italic are offsets of 1 and 2.
    return base + ((font.style & kFontBold) ? FL_BOLD : 0) +
           ((font.style & kFontItalic) ? FL_ITALIC : 0);
}

// A size of zero or less means FLTK's default size.
int SizeOf(GuiFont font) { return font.size > 0 ? font.size : FL_NORMAL_SIZE; }

}  // namespace

int TextWidth(GuiFont font, std::string_view text) {
    // Opens the display so fonts can be measured before any window is shown. Sets FLTK's current
    // font as a side effect.
    fl_open_display();
    fl_font(FaceOf(font), SizeOf(font));
    // Fractional widths round up, 41.3 to 42, so text given that width is not clipped.
    return static_cast<int>(std::ceil(fl_width(text.data(), static_cast<int>(text.size()))));
}

int LineHeight(GuiFont font) {
    fl_open_display();
    fl_font(FaceOf(font), SizeOf(font));
    return fl_height();
}

// Remembers the font in the entry, where LooksOf reads it back.
void SetGadgetFont(Gadget g, GuiFont font) {
    Entry* e = Find(g);
    if (!e || !e->widget) return;
    const Fl_Font face = FaceOf(font);
    const int size = SizeOf(font);
    e->font = font;
    if (e->kind == Kind::ListBox) {
        auto* list = static_cast<Fl_Browser*>(e->widget);
        list->textfont(face);
        list->textsize(size);
    } else {
        e->widget->labelfont(face);
        e->widget->labelsize(size);
    }
    e->widget->redraw();
}

void HideGadget(Gadget g) {
    if (Fl_Widget* w = W(g)) w->hide();
    // A window hidden before it was ever shown stays hidden at the next WaitEvent.
    std::erase(T().unshownWindows, g.id);
}

// Unknown gadgets count as hidden. visible() reads only the gadget's own flag, not its parents'.
bool GadgetHidden(Gadget g) {
    Fl_Widget* w = W(g);
    return !w || !w->visible();
}

void DisableGadget(Gadget g) {
    if (Fl_Widget* w = W(g)) w->deactivate();
}

// Unknown gadgets count as disabled; active() reads only the gadget's own flag.
bool GadgetDisabled(Gadget g) {
    Fl_Widget* w = W(g);
    return !w || !w->active();
}

void ActivateGadget(Gadget g) {
    Entry* e = Find(g);
    if (!e || !e->widget) return;
    // A queued window is shown now and taken off the queue so it is not shown again.
    if (e->kind == Kind::Window) {
        std::erase(T().unshownWindows, g.id);
        e->widget->show();
        e->widget->take_focus();
    } else {
        e->widget->take_focus();
    }
}

void RedrawGadget(Gadget g) {
    if (Fl_Widget* w = W(g)) w->redraw();
}

void SetButtonState(Gadget button, bool on) {
    Entry* e = Find(button);
    // Sets the state without running the callback, so no GadgetAction is posted.
    if (e && e->kind == Kind::Button) static_cast<Fl_Button*>(e->widget)->value(on ? 1 : 0);
}

bool ButtonState(Gadget button) {
    Entry* e = Find(button);
    return e && e->kind == Kind::Button && static_cast<Fl_Button*>(e->widget)->value() != 0;
}

void SetSliderRange(Gadget slider, int low, int high) {
    Entry* e = Find(slider);
    if (!e || e->kind != Kind::Slider) return;
    auto* s = static_cast<Fl_Slider*>(e->widget);
    // FLTK puts a vertical slider's minimum at the top; ours has its top there.
    if (e->verticalSlider) {
        // Swapped so that the high value sits at the top. For example, range 0..10 puts 10 at the
        // top and 0 at the bottom.
        s->bounds(high, low);
    } else {
        s->bounds(low, high);
    }
    s->redraw();
}

void SetSliderValue(Gadget slider, int value) {
    Entry* e = Find(slider);
    if (!e || e->kind != Kind::Slider) return;
    // Posts no event; only the user moving the slider, or SlideTo, runs the callback.
    static_cast<Fl_Slider*>(e->widget)->value(value);
}

int SliderValue(Gadget slider) {
    Entry* e = Find(slider);
    if (!e || e->kind != Kind::Slider) return 0;
    return static_cast<int>(std::lround(static_cast<Fl_Slider*>(e->widget)->value()));
}

void AddGadgetItem(Gadget list, std::string_view text) {
    Entry* e = Find(list);
    if (e && e->kind == Kind::ListBox) {
        // Appends at the end, so the new item's index is the count before the call.
        static_cast<Fl_Browser*>(e->widget)->add(std::string(text).c_str());
    }
}

void SelectGadgetItem(Gadget list, int index) {
    Entry* e = Find(list);
    if (!e || e->kind != Kind::ListBox) return;
    auto* b = static_cast<Fl_Hold_Browser*>(e->widget);
    // An out-of-range index leaves the selection as it was. middleline scrolls the chosen line
    // into view.
    if (index >= 0 && index < b->size()) {
        b->value(index + 1);
        b->middleline(index + 1);
    }
}

int SelectedGadgetItem(Gadget list) {
    Entry* e = Find(list);
    if (!e || e->kind != Kind::ListBox) return -1;
    // -1 when nothing is selected or the gadget is not a list box.
    return static_cast<Fl_Hold_Browser*>(e->widget)->value() - 1;
}

int CountGadgetItems(Gadget list) {
    Entry* e = Find(list);
    if (!e || e->kind != Kind::ListBox) return 0;
    return static_cast<Fl_Browser*>(e->widget)->size();
}

std::string GadgetItemText(Gadget list, int index) {
    Entry* e = Find(list);
    if (!e || e->kind != Kind::ListBox) return {};
    // FLTK returns null for a line out of range, which gives an empty string.
    const char* text = static_cast<Fl_Browser*>(e->widget)->text(index + 1);
    return text ? std::string(text) : std::string();
}

void SetCanvasGraphics(Gadget canvas) {
    Entry* e = Find(canvas);
    if (!e || e->kind != Kind::Canvas) return;
    // The canvas's window must be on screen before its GL context can be made current.
    ShowPendingWindows();
    auto* c = static_cast<Canvas*>(e->widget);
    if (!c->shown()) c->show();
    c->MakeCurrent();
}

// Shares the id counter with gadgets, so PurgeEvents can match its ticks by id. For example, 50 Hz
// gives ticks every 0.02 s.
Gadget CreateTimer(double hz) {
    Toolkit& t = T();
    const int id = ++t.lastId;
    t.timers[id] = Timer{1.0 / hz};
    Fl::add_timeout(1.0 / hz, OnTimer, IdData(id));
    return Gadget{id};
}

void StopTimer(Gadget timer) {
    Toolkit& t = T();
    // Unknown or already stopped timers are ignored. Stopping removes both the FLTK timeout and
    // any tick still queued.
    if (t.timers.erase(timer.id) == 0) return;
    Fl::remove_timeout(OnTimer, IdData(timer.id));
    PurgeEvents({timer.id});
}

// Before blocking, it runs the test hook, puts the signal handlers back in front, shows queued
// windows and paints pending redraws. If an event is already queued, it returns at once without
// waiting.
EventKind WaitEvent() {
    Toolkit& t = T();
    if (t.waitHook) t.waitHook();
    KeepTerminateHandlers();
    ShowPendingWindows();
    Fl::flush();
    while (t.queue.empty()) {
        Fl::wait();
        // Redraws requested by what the events did turn into paints now, not
        // after the next unrelated event.
        Fl::flush();
    }
    // Kept so that EventID, EventSource and EventData describe this event until the next call.
    t.current = t.queue.front();
    t.queue.pop_front();
    return t.current.id;
}

// These answer for the event WaitEvent last returned.
EventKind EventID() { return T().current.id; }
Gadget EventSource() { return T().current.source; }
int EventData() { return T().current.data; }

// --- scripting for tests ---

void SetWaitHook(std::function<void()> hook) { T().waitHook = std::move(hook); }

// Exact label match, earliest made first, because the map iterates in no set order. Gadget{} when
// nothing matches.
Gadget FindGadget(std::string_view text) {
    Gadget found;
    int order = 0;
    for (auto& [id, e] : T().gadgets) {
        if (!e.widget || !e.widget->label() || text != e.widget->label()) continue;
        if (!found || e.order < order) {
            found = Gadget{id};
            order = e.order;
        }
    }
    return found;
}

// Refuses a button that is inactive or invisible, itself or through a parent. A radio button is
// switched on alone in its group before the callback posts the action, as a real click would.
bool PressButton(Gadget button) {
    Entry* e = Find(button);
    if (!e || e->kind != Kind::Button) return false;
    auto* b = static_cast<Fl_Button*>(e->widget);
    if (!b->active_r() || !b->visible_r()) return false;
    if (b->type() == FL_RADIO_BUTTON) b->setonly();
    b->do_callback();
    return true;
}

// Fills in FLTK's event state and dispatches a key press to the window, so focus and shortcut
// handling, such as ReturnKeyButton's, apply. The texts are static because e_text points at them.
void SendKey(Gadget window, ScriptKey key) {
    Entry* e = Find(window);
    if (!e || e->kind != Kind::Window) return;
    static char kReturnText[] = "\r";
    static char kEscapeText[] = "\033";
    Fl::e_keysym = key == ScriptKey::Return ? FL_Enter : FL_Escape;
    Fl::e_text = key == ScriptKey::Return ? kReturnText : kEscapeText;
    Fl::e_length = 1;
    Fl::e_state = 0;
    Fl::handle(FL_KEYBOARD, static_cast<Fl_Window*>(e->widget));
}

void MouseDrag(Gadget window, int x0, int y0, int x1, int y1) {
    Entry* e = Find(window);
    if (!e || e->kind != Kind::Window) return;
    auto* win = static_cast<Fl_Window*>(e->widget);
    // x and y are window-relative; root coordinates add the window's position. The left button is
    // held on push and drag and released last.
    auto send = [&](int event, int x, int y) {
        Fl::e_x = x;
        Fl::e_y = y;
        Fl::e_x_root = win->x() + x;
        Fl::e_y_root = win->y() + y;
        Fl::e_state = event == FL_RELEASE ? 0 : FL_BUTTON1;
        Fl::e_keysym = FL_Button + 1;
        Fl::e_clicks = 0;
        Fl::e_is_click = 0;
        Fl::handle(event, win);
    };
    send(FL_PUSH, x0, y0);
    send(FL_DRAG, x1, y1);
    send(FL_RELEASE, x1, y1);
}

// Clamps into the slider's bounds, then runs the callback as a user drag would, posting
// GadgetAction.
void SlideTo(Gadget slider, int value) {
    Entry* e = Find(slider);
    if (!e || e->kind != Kind::Slider) return;
    auto* s = static_cast<Fl_Slider*>(e->widget);
    s->value(s->clamp(value));
    s->do_callback();
}

// FLTK runs the window's callback for FL_CLOSE, which posts WindowClose.
void ClickCloseBox(Gadget window) {
    Entry* e = Find(window);
    if (!e || e->kind != Kind::Window) return;
    Fl::handle(FL_CLOSE, static_cast<Fl_Window*>(e->widget));
}

// The lowest id, that is the earliest made, among list boxes in that window; Gadget{} when there
// is none.
Gadget FindListBox(Gadget window) {
    Gadget found;
    for (auto& [id, e] : T().gadgets) {
        if (e.kind == Kind::ListBox && WindowOf(Gadget{id}) == window &&
            (!found || id < found.id)) {
            found = Gadget{id};
        }
    }
    return found;
}

namespace {

// Sorted by id, which is creation order, since the map iterates in no set order.
std::vector<Gadget> FindAll(Gadget window, Kind kind) {
    std::vector<Gadget> found;
    for (auto& [id, e] : T().gadgets) {
        if (e.kind == kind && WindowOf(Gadget{id}) == window) found.push_back(Gadget{id});
    }
    std::sort(found.begin(), found.end(), [](Gadget a, Gadget b) { return a.id < b.id; });
    return found;
}

}  // namespace

std::vector<Gadget> FindSliders(Gadget window) { return FindAll(window, Kind::Slider); }

std::vector<Gadget> FindLabels(Gadget window) { return FindAll(window, Kind::Label); }

// Walks up through parents until a window; a window returns itself. Gadget{} when the chain ends
// first, as for the desktop, a timer or an unknown id.
Gadget WindowOf(Gadget g) {
    Entry* e = Find(g);
    while (e && e->kind != Kind::Window) {
        g = Gadget{e->parent};
        e = Find(g);
    }
    return e ? g : Gadget{};
}

// In FLTK's window-relative coordinates, not the parent-relative ones the Create functions take. A
// child made at (10, 10) in a panel at (100, 50) reports (110, 60).
GadgetBox GadgetPlacement(Gadget g) {
    Fl_Widget* w = W(g);
    if (!w) return {};
    return {w->x(), w->y(), w->w(), w->h()};
}

bool HasFocus(Gadget g) {
    Fl_Widget* w = W(g);
    return w && Fl::focus() == w;
}

// Uses the requested position and the outer height from GadgetHeight, title bar included.
GadgetBox WindowOnDesktop(Gadget window) {
    Entry* e = Find(window);
    if (!e || e->kind != Kind::Window) return {};
    return {e->askedX, e->askedY, e->widget->w(), GadgetHeight(window)};
}

// Turns FLTK colour indices into RGB. The font is the one SetGadgetFont stored, or a default
// GuiFont if none was set.
GadgetLooks LooksOf(Gadget g) {
    Entry* e = Find(g);
    if (!e || !e->widget) return {};
    auto rgb = [](Fl_Color c) {
        uchar r = 0, gr = 0, b = 0;
        Fl::get_color(c, r, gr, b);
        return std::array<int, 3>{r, gr, b};
    };
    const Fl_Color text = e->kind == Kind::ListBox
                              ? static_cast<Fl_Browser*>(e->widget)->textcolor()
                              : e->widget->labelcolor();
    return {e->font, rgb(e->widget->color()), rgb(text)};
}

// Counts window entries, hidden ones included, rather than reading g_liveWindows.
int CountLiveWindows() {
    return static_cast<int>(std::count_if(T().gadgets.begin(), T().gadgets.end(),
                                          [](auto& kv) { return kv.second.kind == Kind::Window; }));
}

int CountRunningTimers() { return static_cast<int>(T().timers.size()); }

// Empty for a hidden or unknown window or if reading fails. Flushing first lets pending paints
// reach the window, and make_current makes fl_read_image read this window.
Pixmap CaptureWindow(Gadget window) {
    Entry* e = Find(window);
    Pixmap shot;
    if (!e || e->kind != Kind::Window || !e->widget->visible()) return shot;
    auto* win = static_cast<Fl_Window*>(e->widget);
    Fl::flush();
    win->make_current();
    uchar* rgb = fl_read_image(nullptr, 0, 0, win->w(), win->h());
    if (!rgb) return shot;
    shot.width = win->w();
    shot.height = win->h();
    shot.format = PixelFormat::RGB8;
    // Three bytes per pixel: a 640 x 480 window copies 921600 bytes. fl_read_image allocated the
    // buffer with new[] because it was given null, hence delete[].
    shot.pixels.assign(rgb, rgb + static_cast<std::size_t>(shot.width) * shot.height * 3);
    delete[] rgb;
    return shot;
}
