/*
 * Keeps one InputState and one InputSource in function-local statics: PollInput has the source
 * pump pending events into the state, and the free functions read or flush it. Key hits count
 * presses since the last read, ignoring auto-repeat. The handler for SIGTERM and SIGINT is
 * installed on the first poll or terminate query.
 */
#include "platform/input.h"

#include <csignal>

#include "platform/input_source.h"
#include "platform/sdl_input.h"

namespace {

bool ValidKey(int code) {
    return code >= 0 && code < InputState::kKeyCount;
}
bool ValidButton(int button) {
    // Button 0 is excluded, so buttons are numbered from 1.
    return button > 0 && button < InputState::kButtonCount;
}

// A volatile sig_atomic_t is the type a signal handler may write and the main code read.
volatile std::sig_atomic_t g_terminateSignal = 0;

// The first signal asks the game to end at its next poll; a second one, while
// that request is still unanswered, ends a program that has stopped polling.
extern "C" void OnTerminateSignal(int signal) {
    if (g_terminateSignal != 0) {
        // Restores the default action and raises again, so the program ends as the signal would
        // end it without this handler.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_terminateSignal = 1;
}

InputState& State() {
    static InputState state;
    return state;
}

std::unique_ptr<InputSource>& Source() {
    static std::unique_ptr<InputSource> source = MakeSdlInputSource();
    return source;
}

}  // namespace

void InputState::KeyPressed(int code, bool repeat) {
    // Auto-repeat is ignored, so holding a key counts one hit.
    if (!ValidKey(code) || repeat) return;
    down_[code] = true;
    ++hits_[code];
}

void InputState::KeyReleased(int code) {
    if (ValidKey(code)) down_[code] = false;
}

void InputState::PointerMoved(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
}

void InputState::WheelTurned(int steps) {
    wheel_ += steps;
}

void InputState::ButtonPressed(int button) {
    if (ValidButton(button)) buttons_[button] = true;
}

void InputState::ButtonReleased(int button) {
    if (ValidButton(button)) buttons_[button] = false;
}

int InputState::KeyHit(int code) {
    if (!ValidKey(code)) return 0;
    const int hits = hits_[code];
    // Reading clears the count, so a second call returns 0 until the key is pressed again.
    hits_[code] = 0;
    return hits;
}

int InputState::KeyDown(int code) const {
    return ValidKey(code) && down_[code] ? 1 : 0;
}

void InputState::FlushKeys() {
    hits_.fill(0);
    down_.fill(false);
}

int InputState::MouseZSpeed() {
    // The change since the previous call: wheel_ 5 after a last reading of 2 gives 3.
    const int speed = wheel_ - wheelAtLastSpeed_;
    wheelAtLastSpeed_ = wheel_;
    return speed;
}

int InputState::MouseDown(int button) const {
    return ValidButton(button) && buttons_[button] ? 1 : 0;
}

void InputState::FlushMouse() {
    buttons_.fill(false);
    // The wheel total is reset too, so MouseZ and the next MouseZSpeed start from 0.
    wheel_ = 0;
    wheelAtLastSpeed_ = 0;
}

void InputState::Clear() {
    FlushKeys();
    FlushMouse();
}

void WatchTerminateSignals() {
    // The static's initialiser runs once, even when several threads arrive together; a zeroed
    // sigaction leaves sa_flags at 0.
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = OnTerminateSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        return true;
    }();
    (void)installed;
}

void SetInputSource(std::unique_ptr<InputSource> source) {
    // Passing null goes back to the SDL source.
    Source() = source ? std::move(source) : MakeSdlInputSource();
}

void ClearInput() {
    State().Clear();
}

void PollInput() {
    WatchTerminateSignals();
    Source()->Pump(State());
}

int KeyHit(int code) {
    return State().KeyHit(code);
}
int KeyDown(int code) {
    return State().KeyDown(code);
}
void FlushKeys() {
    State().FlushKeys();
}
int MouseX() {
    return State().MouseX();
}
int MouseY() {
    return State().MouseY();
}
int MouseZ() {
    return State().MouseZ();
}
int MouseZSpeed() {
    return State().MouseZSpeed();
}
int MouseDown(int button) {
    return State().MouseDown(button);
}
void FlushMouse() {
    State().FlushMouse();
}

void MoveMouse(int x, int y) {
    Source()->MovePointer(x, y);
    // The state is updated at once, so MouseX and MouseY reflect the move before any event
    // arrives.
    State().PointerMoved(x, y);
}

bool TerminateRequested() {
    WatchTerminateSignals();
    // True after a caught signal or when the state reports termination.
    return g_terminateSignal != 0 || State().Terminating();
}
