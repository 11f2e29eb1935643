/*
 * Turns SDL's event queue into the game's polled input. Pump drains every waiting event into an
 * InputState, translating keys with VirtualKeyFromSdl, buttons with MouseButton and pointer
 * positions with a file-wide mapping from window coordinates to display pixels. The mapping and a
 * window-resized hook are file-wide state installed by the display; Pump calls the hook on a size
 * change, and the display's handler then installs a new mapping. Pump and MovePointer do nothing
 * until SDL video has been started.
 */
#include "platform/sdl_input.h"

#include <SDL.h>

#include <cmath>

#include "platform/input.h"

namespace {

// Pump applies this forward, (window − offset) × scale, and MovePointer applies its inverse; the
// default is the identity.
PointerMapping g_mapping;
// Empty until installed; Pump checks it before calling.
std::function<void()> g_windowResized;

// Left, right and middle become 1, 2 and 3; any other button gives 0, which is still passed to
// ButtonPressed and ButtonReleased.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 3;
        default:
            return 0;
    }
}

class SdlInputSource final : public InputSource {
  public:
    // Loops until the queue is empty, so one call takes in everything since the last one; event
    // types with no case are dropped.
    void Pump(InputState& state) override {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_KEYDOWN:
                    // The repeat flag lets the state tell auto-repeat from a fresh press; keys
                    // with no code arrive as -1.
                    state.KeyPressed(
                        VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode),
                        event.key.repeat != 0);
                    break;
                case SDL_KEYUP:
                    state.KeyReleased(
                        VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode));
                    break;
                case SDL_MOUSEMOTION:
                    // Example: with offset 80 and scale 0.5 (a 640 × 480 mode letterboxed in a
                    // 1440 × 960 drawable), window x 300 gives floor(220 × 0.5) = 110. Flooring
                    // keeps points left of the picture negative: x 79 gives −1, not 0.
                    state.PointerMoved(
                        static_cast<int>(
                            std::floor((event.motion.x - g_mapping.offsetX) * g_mapping.scaleX)),
                        static_cast<int>(
                            std::floor((event.motion.y - g_mapping.offsetY) * g_mapping.scaleY)));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    state.ButtonPressed(MouseButton(event.button.button));
                    break;
                case SDL_MOUSEBUTTONUP:
                    state.ButtonReleased(MouseButton(event.button.button));
                    break;
                case SDL_MOUSEWHEEL:
                    // When SDL reports the wheel as flipped, y is negated so a given sign always
                    // means the same turn.
                    state.WheelTurned(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                          ? -event.wheel.y
                                          : event.wheel.y);
                    break;
                case SDL_WINDOWEVENT:
                    // Only a size change is acted on, and the hook runs in the middle of draining
                    // the queue.
                    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && g_windowResized) {
                        g_windowResized();
                    }
                    break;
                case SDL_QUIT:
                    state.TerminateRequested();
                    break;
                default:
                    break;
            }
        }
    }

    // Inverts the mapping and rounds: display x 110 with offset 80 and scale 0.5 gives 110 / 0.5 +
    // 80 = 300.
    void MovePointer(int x, int y) override {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
        SDL_Window* window = SDL_GetWindowFromID(g_mapping.windowId);
        if (!window) return;
        // Motion that happened before the move must not overwrite it later.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_MOUSEMOTION);
        SDL_WarpMouseInWindow(
            window, static_cast<int>(std::lround(x / g_mapping.scaleX + g_mapping.offsetX)),
            static_cast<int>(std::lround(y / g_mapping.scaleY + g_mapping.offsetY)));
    }
};

}  // namespace

// Each source made shares the one file-wide mapping and hook.
std::unique_ptr<InputSource> MakeSdlInputSource() {
    return std::make_unique<SdlInputSource>();
}

// Replaces the mapping whole; passing a default mapping restores the identity.
void SetPointerMapping(const PointerMapping& mapping) {
    g_mapping = mapping;
}

// Holds one hook at a time; an empty function removes it.
void SetWindowResizedHook(std::function<void()> hook) {
    g_windowResized = std::move(hook);
}

// Letters come back as uppercase ASCII: SDLK_a to SDLK_z are the consecutive lowercase codes, so
// keycode − SDLK_a is the letter's offset.
int VirtualKeyFromSdl(int keycode, int scancode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
    // A layout that types no Latin letter on a letter key (Cyrillic, Greek)
    // gets the letter of the key's position.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z && keycode >= 128 &&
        (keycode & SDLK_SCANCODE_MASK) == 0) {
        // SDL marks the keycodes of keys that type no character with SDLK_SCANCODE_MASK, so this
        // case takes only letter keys typing a character beyond ASCII. A letter key that types
        // ASCII punctuation passes neither test and ends at -1.
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    // SDL orders these scancodes 1 to 9 with 0 after them, so 0 is handled in the switch;
    // SDL_SCANCODE_5 gives Key::Digit0 + 5.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return Key::Digit0 + 1 + (scancode - SDL_SCANCODE_1);
    }
    // The same layout as the top-row digits: keypad 0 comes after 9 in SDL's order.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return Key::Keypad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    }
    // F1 to F12 are consecutive scancodes and land on Key::F1 onward.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return Key::F1 + (scancode - SDL_SCANCODE_F1);
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_KP_0:
            return Key::Keypad0;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_RETURN:
        // Both Enter keys give the same code.
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_PAUSE:
            return Key::Pause;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_KP_MULTIPLY:
            return Key::KeypadMultiply;
        case SDL_SCANCODE_KP_PLUS:
            return Key::KeypadAdd;
        case SDL_SCANCODE_KP_MINUS:
            return Key::KeypadSubtract;
        case SDL_SCANCODE_KP_PERIOD:
            return Key::KeypadDecimal;
        case SDL_SCANCODE_KP_DIVIDE:
            return Key::KeypadDivide;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        // Any scancode not listed has no code.
        default:
            return -1;
    }
}
